/*
 * Runs the character skin service over three stored maps: items owned, items worn and finds still
 * pending. A find stays pending by slot until it is applied, which makes it owned, whereas wearing
 * an item makes it owned at once. Boot rebuilds the services over the same store, so tests seed
 * preferences before it and can call it again to see what persists. Items are resolved by name
 * through the fixture's data, which replaces the shared data source until TearDown.
 */
#include <gtest/gtest.h>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_world.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetString;
using engine::PlayerPrefs::SetString;

// The unnamed namespace keeps this helper local to the file, so a function of the same name in
// another test file does not clash at link time.
CharacterItemInfo Info(const std::string& path) {
    CharacterItemInfo info;
    info.modelPath = path;
    return info;
}

// The skin service over the store, with two hats and one pair of glasses.
struct SkinServiceTest : ::testing::Test {
    testing_support::TestWorld world;
    CharacterItemsData data;
    std::function<CharacterItemsData*()> previousSource;
    CharacterSkinService* skin = nullptr;
    std::vector<std::string> unlockReports;

    void SetUp() override {
        RegisterFrameworkComponents();
        RegisterCharacterServices();
        data.items = {{CharacterItemType::Hat, {Info("Prefabs/Items/Hat_Cap"), Info("Prefabs/Items/Hat_Crown")}},
                      {CharacterItemType::Glasses, {Info("Prefabs/Items/Glasses_Sun")}}};
        // The source is static and outlives the fixture, while the lambda set next captures this,
        // so the former source must be restored.
        previousSource = CharacterSkinService::ItemsDataSource();
        CharacterSkinService::ItemsDataSource() = [this] { return &data; };
    }
    void TearDown() override { CharacterSkinService::ItemsDataSource() = previousSource; }

    // The stored preferences are kept and the skin pointer is renewed. unlockReports is not
    // cleared, so after a second Boot it would still hold the reports of the first run.
    void Boot() {
        ServiceHub::Reset();
        ServiceHub::Initialize();
        skin = ServiceHub::CharacterSkin();
        ServiceHub::EventsService()->AnalyticsEvents().OnLevelItemUnlocked.Subscribe(
            this, [this](const std::string& type, const std::string& tag, SourceType source) {
                unlockReports.push_back(type + "/" + tag + "/" + engine::EnumName(source));
            });
    }
    // The name must exist in data, since the lookup gives null otherwise and is dereferenced here.
    // The reference is to the record in data itself.
    CharacterItemInfo& Item(const std::string& name) { return *data.GetItemInfoByName(name); }
};

TEST_F(SkinServiceTest, FreshInstallOwnsAndWearsNoHat) {
    Boot();
    EXPECT_EQ(GetString("AvailableItemsJson"), R"({"Hat":["None"]})");
    // Must be checked before CurrentItems is called, because that first read fills in the default
    // and stores it. The owned map, in contrast, is already stored after Boot.
    EXPECT_EQ(GetString("CurrentItemsJson"), "") << "written on the first read only";
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Hat, "None"));
    EXPECT_EQ(skin->CurrentItems().at(CharacterItemType::Hat), "None");
    EXPECT_EQ(GetString("CurrentItemsJson"), R"({"Hat":"None"})");
    EXPECT_FALSE(skin->WasUnlockItemsScreenShown());
}

TEST_F(SkinServiceTest, WearingAnItemOwnsItAndClearsItsPendingFind) {
    Boot();
    skin->AddItemToPending(Item("Crown"));
    skin->UpdateCurrentItem(Item("Crown"));
    EXPECT_EQ(GetString("CurrentItemsJson"), R"({"Hat":"Crown"})");
    // Wearing Crown appends it to the owned names behind "None", with no separate call to own it,
    // and empties the slot's pending entry so that the find is not applied again.
    EXPECT_EQ(GetString("AvailableItemsJson"), R"({"Hat":["None","Crown"]})");
    EXPECT_EQ(GetString("PendingItemsJson"), "{}");
    skin->UpdateCurrentItem(Item("Sun"));
    EXPECT_EQ(GetString("CurrentItemsJson"), R"({"Hat":"Crown","Glasses":"Sun"})");
    Boot();
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Glasses, "Sun"));
    EXPECT_EQ(skin->CurrentItems().at(CharacterItemType::Glasses), "Sun");
}

TEST_F(SkinServiceTest, LaterFindReplacesThePendingItemOfItsSlotUntilTheNextLoad) {
    Boot();
    skin->AddItemToPending(Item("Cap"));
    skin->AddItemToPending(Item("Crown"));
    skin->AddItemToPending(Item("Sun"));
    // The pending map holds one name per slot, so Crown overwrites Cap while Sun has its own
    // entry. All three finds are still reported, because the report is made when an item is added.
    // Cap is never owned as a result.
    EXPECT_EQ(GetString("PendingItemsJson"), R"({"Hat":"Crown","Glasses":"Sun"})");
    EXPECT_EQ(unlockReports, (std::vector<std::string>{"Hat/Cap/Free", "Hat/Crown/Free", "Glasses/Sun/Free"}));
    EXPECT_FALSE(skin->IsItemAvailable(CharacterItemType::Hat, "Crown"));

    skin->ApplyPendingItems();
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Hat, "Crown"));
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Glasses, "Sun"));
    EXPECT_FALSE(skin->IsItemAvailable(CharacterItemType::Hat, "Cap"));
    EXPECT_EQ(GetString("PendingItemsJson"), "{}");
    EXPECT_EQ(skin->CurrentItems().at(CharacterItemType::Hat), "None") << "owned, not worn";
}

TEST_F(SkinServiceTest, LevelLoadHookOwnsThePendingItem) {
    Boot();
    skin->AddItemToPending(Item("Sun"));
    // The level service reaches the skin service through this hook. It is asserted first because
    // the next line calls it.
    ASSERT_TRUE(LevelService::hooks().applyPendingItems);
    LevelService::hooks().applyPendingItems(skin);
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Glasses, "Sun"));
    EXPECT_EQ(GetString("PendingItemsJson"), "{}");
}

TEST_F(SkinServiceTest, PendingNameThatNoItemHasIsDroppedAndTheOthersApplied) {
    // The slot is valid but no item has the name. Its entry is logged and removed while Sun is
    // still applied, so one retired item does not block the others.
    SetString("PendingItemsJson", R"({"Hat":"RetiredHat","Glasses":"Sun"})");
    Boot();
    skin->ApplyPendingItems();
    EXPECT_TRUE(world.LoggedError("RetiredHat"));
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Glasses, "Sun"));
    EXPECT_FALSE(skin->IsItemAvailable(CharacterItemType::Hat, "RetiredHat"));
    EXPECT_EQ(GetString("PendingItemsJson"), "{}");
    // The log is cleared so that the second call is judged alone: silence shows that the bad entry
    // is no longer in the store.
    world.ClearLog();
    skin->ApplyPendingItems();
    EXPECT_TRUE(world.errors().empty()) << "dropped for good";
}

TEST_F(SkinServiceTest, OwningByNameResolvesThroughTheIndexOnly) {
    Boot();
    skin->OpenItemByName("Sun");
    EXPECT_EQ(GetString("AvailableItemsJson"), R"({"Hat":["None"],"Glasses":["Sun"]})");
    // Owning the same item twice leaves one entry in the list.
    skin->OpenItemByName("Sun");
    EXPECT_EQ(skin->AvailableItems().at(CharacterItemType::Glasses).size(), 1u);
    // The text is only a key for the index and is not used as a path, so it finds no item although
    // Hat_Cap exists. The owned map keeps its two slots, Hat and Glasses.
    skin->OpenItemByName("../Hat_Cap");
    EXPECT_TRUE(world.LoggedError("../Hat_Cap"));
    EXPECT_EQ(skin->AvailableItems().size(), 2u);
}

TEST_F(SkinServiceTest, CorruptItemMapsFallBackWithoutLosingPendingFinds) {
    SetString("AvailableItemsJson", "{\"Hat\":[\"None\",");
    SetString("CurrentItemsJson", "not json");
    SetString("PendingItemsJson", R"({"Hat":"Cap"})");
    // Replaces the fixture's source before Boot, so no item name can be resolved. TearDown puts
    // the original source back in this case too.
    CharacterSkinService::ItemsDataSource() = [] { return nullptr; };
    Boot();
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Hat, "None"));
    EXPECT_EQ(skin->CurrentItems().at(CharacterItemType::Hat), "None");
    EXPECT_TRUE(world.LoggedError("AvailableItemsJson"));
    EXPECT_TRUE(world.LoggedError("CurrentItemsJson"));
    skin->ApplyPendingItems();
    // A null data source differs from an unknown name: here the find could still be valid, so it
    // stays pending for a later load.
    EXPECT_EQ(GetString("PendingItemsJson"), R"({"Hat":"Cap"})") << "kept while there is no items data";
}

TEST_F(SkinServiceTest, UnknownSlotInTheStoreIsSkippedAndTheRestKept) {
    // The unknown slot comes first here and last in the next text, so reading must go on past it
    // to reach Hat.
    SetString("CurrentItemsJson", R"({"Scarf":"Wool","Hat":"Crown"})");
    SetString("AvailableItemsJson", R"({"Hat":["None","Crown"],"Scarf":["Wool"]})");
    Boot();
    EXPECT_EQ(skin->CurrentItems().at(CharacterItemType::Hat), "Crown");
    EXPECT_TRUE(skin->IsItemAvailable(CharacterItemType::Hat, "Crown"));
    EXPECT_TRUE(world.LoggedError("Scarf"));
}

TEST_F(SkinServiceTest, UnlockScreenFlagCountsAnyNonZeroValue) {
    Boot();
    engine::PlayerPrefs::SetInt("WasUnlockItemsScreenShown", 2);
    EXPECT_TRUE(skin->WasUnlockItemsScreenShown());
    skin->SetWasUnlockItemsScreenShown(false);
    // The default of -1 tells a stored 0 from a missing key: setting the flag to false writes a
    // value and does not delete the key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WasUnlockItemsScreenShown", -1), 0);
}

}  // namespace
}  // namespace game
