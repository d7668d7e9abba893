/*
 * Dresses a character model with items and checks the three ways this happens: showing the saved
 * items, picking one up from the level and refreshing after the saved choice changed. The fixture
 * writes item templates and a model with a hat anchor to a temporary folder, and
 * CharacterSkinController hangs items under that anchor and records them by slot in
 * instantiatedItems. Saved items come from a player preference, while the index of known items
 * comes from a data source that the fixture replaces and later restores. Hat_Gone is indexed but
 * never written, which gives the tests an item that is known yet cannot be loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/registrations.h"
#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/character_skin_controller.h"
#include "character/skin_item.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

// The object name matters, because SkinItem derives its slot and name from it. There are two
// BoxColliders, a solid one on the item itself and a trigger on a child, and SkinItem refers to
// each by id and component, so ids and refs must be changed together.
std::string ItemTemplate(const std::string& name) {
    return R"({"objects": [
      {"id": 1, "name": ")" +
           name + R"(", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"},
        {"type": "SkinItem", "triggerCollider": {"ref": 2, "component": "BoxCollider"},
         "physicCollider": {"ref": 1, "component": "BoxCollider"}, "effectRoot": {"ref": 3}}]},
      {"id": 2, "name": "Trigger", "parent": 1, "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"id": 3, "name": "EffectRoot", "parent": 1}
    ]})";
}

// Only the path is filled in. Looking up "Crown" still finds this entry, so an item's name comes
// from its path.
CharacterItemInfo Info(const std::string& path) {
    CharacterItemInfo info;
    info.modelPath = path;
    return info;
}

// A character model with a hat anchor and no glasses anchor; hats Cap and Crown, glasses Sun, and an
// indexed hat whose template is gone.
struct WornItemsTest : ::testing::Test {
    testing_support::TestWorld world{1.0f / 20};
    testing_support::TempDir assets;
    std::string previousRoot;
    CharacterItemsData data;
    std::function<CharacterItemsData*()> previousSource;
    engine::GameObject* model = nullptr;
    engine::Transform* hatRoot = nullptr;
    CharacterSkinController* skin = nullptr;
    // Holds the addresses passed with the event, which can be compared with the entries that
    // GetItemInfoByName returns from data.
    std::vector<CharacterItemInfo*> used;

    void SetUp() override {
        for (const char* name : {"Hat_Cap", "Hat_Crown", "Glasses_Sun"})
            Write("Prefabs/Items/" + std::string(name), ItemTemplate(name));
        previousRoot = engine::World::Get().assetsRoot;
        engine::World::Get().assetsRoot = assets.path().string();
        app::RegisterAllComponents();
        data.items = {
            {CharacterItemType::Hat,
             {Info("Prefabs/Items/Hat_Cap"), Info("Prefabs/Items/Hat_Crown"), Info("Prefabs/Items/Hat_Gone")}},
            {CharacterItemType::Glasses, {Info("Prefabs/Items/Glasses_Sun")}}};
        data.itemFlightDuration = 0.5f;
        data.dropForce = 4;
        previousSource = CharacterSkinService::ItemsDataSource();
        CharacterSkinService::ItemsDataSource() = [this] { return &data; };
        ServiceHub::Initialize();
        ServiceHub::EventsService()->OnSkinItemUsed.Subscribe(
            this, [this](CharacterItemInfo* info) { used.push_back(info); });

        // HatRoot stands two units above the model's origin, so a local position of zero means on
        // the anchor and not merely at the model. Glasses have no entry in itemsRoots, which is
        // what makes that slot unable to hold anything.
        const std::string modelJson = R"({"objects": [
          {"id": 1, "name": "Model", "components": [
            {"type": "CharacterRoots", "itemsRoots": [{"itemType": "Hat", "rootForItem": {"ref": 2}}]},
            {"type": "CharacterSkinController"}]},
          {"id": 2, "name": "HatRoot", "parent": 1, "transform": {"position": [0, 2, 0]}}
        ]})";
        Write("Model", modelJson);
        model = engine::Instantiate(engine::Resources::Load("Model"));
        ASSERT_NE(model, nullptr);
        hatRoot = model->transform()->Find("HatRoot");
        skin = model->GetComponent<CharacterSkinController>();
    }
    void TearDown() override {
        CharacterSkinService::ItemsDataSource() = previousSource;
        engine::World::Get().assetsRoot = previousRoot;
    }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Wear(const std::string& json) { engine::PlayerPrefs::SetString("CurrentItemsJson", json); }
    // Takes the full object name, such as "Hat_Crown", where the saved items and the lookups use
    // just "Crown". The copy has no parent and lies four units from the origin, so being worn
    // shows both in its parent and in its position.
    SkinItem* Lying(const std::string& name) {
        engine::GameObject* copy = engine::Instantiate(engine::Resources::Load("Prefabs/Items/" + name));
        copy->transform()->SetPosition({4, 0, 0});
        return copy->GetComponent<SkinItem>();
    }
    // Null stands for an empty anchor and also for more than one item on it, so a test that
    // expects a certain hat also proves that the previous one has left.
    SkinItem* OnHat() const {
        return hatRoot->childCount() == 1 ? hatRoot->GetChild(0)->gameObject()->GetComponent<SkinItem>() : nullptr;
    }
};

TEST_F(WornItemsTest, ItemNameAndSlotComeFromTheObjectName) {
    struct Case {
        const char* objectName;
        CharacterItemType type;
        const char* name;
    };
    // The name is the last part after an underscore, with spaces trimmed, and the slot needs
    // exactly two parts with a known first one. "Hat_Big_Cap" has three parts and so gives None
    // with the name "Cap"; "Scarf_Wool" has an unknown slot but keeps the name "Wool".
    const Case cases[] = {{"Hat_Cap", CharacterItemType::Hat, "Cap"},
                          {"Glasses_Sun ", CharacterItemType::Glasses, "Sun"},
                          {"Hat_Big_Cap", CharacterItemType::None, "Cap"},
                          {"Cap", CharacterItemType::None, "Cap"},
                          {"Scarf_Wool", CharacterItemType::None, "Wool"}};
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create(c.objectName);
        SkinItem* item = go->AddComponent<SkinItem>();
        EXPECT_EQ(item->ItemType(), c.type) << c.objectName;
        EXPECT_EQ(item->ItemName(), c.name) << c.objectName;
    }
}

TEST_F(WornItemsTest, InitializeShowsTheWornItemsThatCanBeShown) {
    struct Case {
        const char* worn;
        const char* onHat;  // empty: nothing on the anchor
    };
    const Case cases[] = {{R"({"Hat":"Cap","Glasses":"Sun"})", "Hat_Cap"},
                          {R"({"Hat":"None"})", ""},
                          {R"({"Hat":"Gone"})", ""},
                          {R"({"Hat":"../Model"})", ""}};
    for (const Case& c : cases) {
        Wear(c.worn);
        // The services are rebuilt after each change of the preference, so no case sees worn items
        // remembered from the one before.
        ServiceHub::Reset();
        ServiceHub::Initialize();
        engine::GameObject* copy = engine::Instantiate(engine::Resources::Load("Model"));
        CharacterSkinController* controller = copy->GetComponent<CharacterSkinController>();
        controller->Initialize();
        engine::Transform* root = copy->transform()->Find("HatRoot");
        ASSERT_EQ(root->childCount(), std::string(c.onHat).empty() ? 0u : 1u) << c.worn;
        // Nothing shown may leave either no entry in the map or an entry with an empty reference;
        // both are accepted here.
        if (root->childCount() == 0) {
            EXPECT_TRUE(controller->instantiatedItems.empty() || !controller->instantiatedItems.begin()->second)
                << c.worn;
            continue;
        }
        engine::Transform* item = root->GetChild(0);
        EXPECT_EQ(item->gameObject()->name(), c.onHat);
        // No frame has run since Initialize, so saved items are placed on the anchor at once and
        // do not fly to it.
        EXPECT_EQ(item->localPosition(), engine::Vector3(0));
        EXPECT_TRUE(item->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_EQ(controller->instantiatedItems.size(), 1u) << "no anchor, no glasses";
    }
}

TEST_F(WornItemsTest, TakingAHatThrowsTheOldOneOutUntakeableForASecond) {
    Wear(R"({"Hat":"Cap"})");
    skin->Initialize();
    SkinItem* cap = OnHat();
    ASSERT_NE(cap, nullptr);
    SkinItem* crown = Lying("Hat_Crown");

    EXPECT_TRUE(skin->TryAddItemOnLevel(crown));
    EXPECT_EQ(crown->transform()->parent(), hatRoot);
    EXPECT_EQ(cap->transform()->parent(), nullptr) << "handed to the level";
    EXPECT_FALSE(cap->rb->isKinematic);
    EXPECT_TRUE(cap->physicCollider->enabled());
    EXPECT_FALSE(cap->triggerCollider->enabled());
    // One event for the whole test: showing the saved Cap raised none, only taking the Crown did.
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], data.GetItemInfoByName("Crown"));
    EXPECT_FALSE(crown->triggerCollider->enabled());
    EXPECT_FALSE(crown->physicCollider->enabled());

    // At 0.9 s the Crown's flight of 0.5 s is over while the Cap's trigger is still off; at 1.1 s
    // the trigger is back. The two steps thus bracket the one second during which the thrown hat
    // cannot be taken, which keeps the wearer from getting it straight back.
    world.Step(0.9f);
    EXPECT_FALSE(cap->triggerCollider->enabled());
    EXPECT_LT(glm::length(crown->transform()->localPosition()), 1e-4f) << "flown onto the anchor";
    world.Step(0.2f);
    EXPECT_TRUE(cap->triggerCollider->enabled()) << "takeable again after a second";
    EXPECT_EQ(skin->instantiatedItems.at(CharacterItemType::Hat).Get(), crown);
}

TEST_F(WornItemsTest, OnlyTheBoxHoldersContactLayerTakesAnItem) {
    skin->Initialize();
    SkinItem* crown = Lying("Hat_Crown");
    // The contact has no controller of its own and hangs under the model, so the controller must
    // be found through its parents. The trigger is called by hand with the same collider twice,
    // and only the layer differs.
    engine::GameObject* contact = engine::GameObject::Create("Contact", model->transform());
    engine::BoxCollider* collider = contact->AddComponent<engine::BoxCollider>();

    contact->SetLayer(engine::Layers::NameToLayer("Character"));
    crown->OnTriggerEnter(collider);
    EXPECT_EQ(OnHat(), nullptr);

    contact->SetLayer(engine::Layers::NameToLayer("PileCollidable"));
    crown->OnTriggerEnter(collider);
    EXPECT_EQ(OnHat(), crown);
}

TEST_F(WornItemsTest, SlotWithoutAnAnchorRefusesItems) {
    skin->Initialize();
    SkinItem* sun = Lying("Glasses_Sun");
    // All three ways in must refuse before changing anything: the item keeps having no parent, no
    // event is raised and the map gets no entry.
    EXPECT_FALSE(skin->TryAddItemOnLevel(sun));
    EXPECT_FALSE(skin->TryAddItem(sun));
    EXPECT_FALSE(skin->TryAddItem("Sun"));
    EXPECT_EQ(sun->transform()->parent(), nullptr);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(skin->instantiatedItems.empty());
}

TEST_F(WornItemsTest, RefreshShowsTheWornItemsAndClearsWhatCannotBeShown) {
    Wear(R"({"Hat":"Cap"})");
    skin->Initialize();
    ServiceHub::CharacterSkin()->UpdateCurrentItem(*data.GetItemInfoByName("Crown"));
    skin->RefreshItems();
    // The frame lets pending destruction take effect. Until then the old Cap could still be
    // counted as a child of the anchor and the new copy could still have its Rigidbody.
    world.Frame();
    ASSERT_NE(OnHat(), nullptr);
    EXPECT_EQ(OnHat()->gameObject()->name(), "Hat_Crown");
    EXPECT_EQ(OnHat()->rb.Get(), nullptr) << "physics off on a worn copy";

    ServiceHub::CharacterSkin()->UpdateCurrentItem(*data.GetItemInfoByName("Gone"));
    skin->RefreshItems();
    world.Frame();
    EXPECT_EQ(hatRoot->childCount(), 0u);
    // The slot's entry is erased and not just emptied, a stricter result than the one accepted
    // after Initialize.
    EXPECT_TRUE(skin->instantiatedItems.find(CharacterItemType::Hat) == skin->instantiatedItems.end());
}

}  // namespace
}  // namespace game
