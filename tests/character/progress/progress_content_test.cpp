/*
 * Checks that the authored assets agree with each other and with the code that reads them. The
 * first two tests walk the character and item data and follow each reference to its record, image,
 * template or component, naming the offending entry on failure. The last test wires the same
 * assets into a DataHub, spawns the character from its template, dresses it from stored
 * preferences and swaps it to a vehicle.
 */
#include <gtest/gtest.h>

#include "app/registrations.h"
#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/character_skin_controller.h"
#include "character/character_skin_switcher.h"
#include "character/characters_data.h"
#include "character/in_zone_skin_controller.h"
#include "character/player_character.h"
#include "character/skin_item.h"
#include "framework/data_hub.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "support/test_world.h"

namespace game {
namespace {

// The authored characters and items as the game loads them.
struct ProgressContentTest : ::testing::Test {
    testing_support::TestWorld world;
    CharactersData* characters = nullptr;
    CharacterItemsData* items = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        characters = engine::DataAssets::Get<CharactersData>("CharactersData");
        items = engine::DataAssets::Get<CharacterItemsData>("CharacterItemsData");
        // A fatal failure in SetUp makes the test framework skip the test body, which is why the
        // tests use both pointers without checking them again.
        ASSERT_NE(characters, nullptr);
        ASSERT_NE(items, nullptr);
    }
};

TEST_F(ProgressContentTest, EveryCraftableAndDebugTypeHasItsRecordAndTemplate) {
    // A copy, so the types appended below do not alter the loaded asset. A type that is both
    // available and craftable is simply checked twice.
    std::vector<CharacterType> types = characters->AvailableChars();
    for (const auto& order : characters->itemsCraftOrder) {
        EXPECT_FALSE(order.characters.empty()) << engine::EnumName(order.hangar);
        for (CharacterType type : order.characters) {
            const CharactersData::CharacterInfo* info = characters->GetInfoByType(type);
            // ASSERT leaves the whole test at the first missing record, because the lines below
            // dereference it. The EXPECT checks carry on and can report several faulty types in
            // one run.
            ASSERT_NE(info, nullptr) << engine::EnumName(type);
            EXPECT_GT(info->rechargeableInfo.craftTime, 0) << engine::EnumName(type);
            EXPECT_GT(info->characterData.maxBoxesCount, 0) << engine::EnumName(type);
            // Filled by position, so the order of the members matters here. Passing the record's
            // own visual path makes LoadVisualInfo resolve the reference that was authored for
            // this type.
            CharactersData::CharacterProgressData bar{type, 1, info->visualInfoPath};
            const CharacterVisualInfo* visual = bar.LoadVisualInfo();
            ASSERT_NE(visual, nullptr) << engine::EnumName(type);
            EXPECT_NE(engine::Sprites::Get(visual->ProgressImage()), nullptr) << engine::EnumName(type);
            EXPECT_NE(engine::Sprites::Get(visual->ProgressImageFaded()), nullptr) << engine::EnumName(type);
            types.push_back(type);
        }
    }
    EXPECT_NE(characters->ItemsCraftOrderByHangar(HangarType::Hangar).size(), 0u);
    EXPECT_NE(characters->ItemsCraftOrderByHangar(HangarType::Harbor).size(), 0u);
    // Added by hand so that its path and record are checked even if neither list names it; the
    // last test spawns this type.
    types.push_back(CharacterType::Character);
    for (CharacterType type : types) {
        const std::string path = characters->GetCharacterPathByType(type);
        EXPECT_TRUE(engine::Resources::Exists(path)) << engine::EnumName(type) << " at '" << path << "'";
        EXPECT_NE(characters->GetInfoByType(type), nullptr) << engine::EnumName(type);
    }
    EXPECT_TRUE(engine::Resources::Exists(InZoneSkinController::SkinChangeVfxPath));
}

TEST_F(ProgressContentTest, EveryItemTemplateIsNamedForItsSlotAndName) {
    ASSERT_FALSE(items->ItemsNames().empty());
    for (auto& slot : items->items) {
        for (CharacterItemInfo& info : slot.itemsInfos) {
            EXPECT_EQ(info.ObjectType(), slot.itemType) << info.modelPath;
            engine::GameObject* copy = engine::Instantiate(engine::Resources::Load(info.modelPath));
            ASSERT_NE(copy, nullptr) << info.modelPath;
            const SkinItem* item = copy->GetComponent<SkinItem>();
            ASSERT_NE(item, nullptr) << info.modelPath;
            EXPECT_EQ(item->ItemType(), slot.itemType) << info.modelPath;
            // The slot and name are held twice, in the path and in the template's component, and
            // must match. For a path ending in Hat_Crown the component has to report Hat and
            // "Crown".
            EXPECT_EQ(item->ItemName(), info.ObjectName()) << info.modelPath;
            EXPECT_NE(item->SizeCollider(), nullptr) << info.modelPath;
            EXPECT_NE(item->EffectRoot(), nullptr) << info.modelPath;
        }
    }
    // ItemsInfosByType skips names that no item has, so a shorter result than the shop's list
    // reveals a shop name without an item.
    for (const auto& store : items->StoreItems())
        EXPECT_EQ(items->ItemsInfosByType(store.itemType).size(), store.itemsNames.size())
            << engine::EnumName(store.itemType);
    EXPECT_GT(items->ItemFlightDuration(), 0);
    EXPECT_GT(items->DropForce(), 0);
}

TEST_F(ProgressContentTest, TheCharacterWearsItsItemsAndSwapsToACraftedVehicle) {
    ServiceHub::Initialize();
    // The component has to exist before DataHub::instance is read on the next line, and the hub
    // needs both assets before the player is initialised.
    engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
    DataHub* hub = DataHub::instance.Get();
    ASSERT_NE(hub, nullptr);
    hub->characters = characters;
    hub->items = items;
    // Stored before Init so that the character is dressed from it. One item in each of two slots
    // is why two instantiated items are expected below.
    engine::PlayerPrefs::SetString("CurrentItemsJson", R"({"Hat":"Crown","Glasses":"Sun"})");

    engine::GameObject* spawned =
        engine::Instantiate(engine::Resources::Load(characters->GetCharacterPathByType(CharacterType::Character)));
    ASSERT_NE(spawned, nullptr);
    PlayerCharacter* player = spawned->GetComponent<PlayerCharacter>();
    ASSERT_NE(player, nullptr);
    player->Init();
    ASSERT_NE(player->Skin(), nullptr);
    EXPECT_EQ(player->Skin()->instantiatedItems.size(), 2u);

    // front() requires a non-empty Hangar order, which the first test checks separately.
    const CharacterType vehicle = characters->ItemsCraftOrderByHangar(HangarType::Hangar).front();
    CharacterSkinSwitcher::SwitchCharSkin(spawned, player, vehicle,
                                          engine::Resources::Load(InZoneSkinController::SkinChangeVfxPath),
                                          characters->GetCharacterPathByType(vehicle));
    world.Step(0.5f);
    EXPECT_EQ(player->CharType(), vehicle);
    // One child means that the old body and the new one do not remain side by side under the
    // spawned object.
    EXPECT_EQ(spawned->transform()->childCount(), 1u);
    ASSERT_NE(player->Roots(), nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

}  // namespace
}  // namespace game
