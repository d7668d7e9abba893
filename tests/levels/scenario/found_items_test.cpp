/*
 * Checks how items found in a level are worn, kept pending or reported as new, and how props take
 * their theme's materials. Find sends an item through the events service; the tests then compare
 * the worn hat, the pending JSON in PlayerPrefs and the recorder's NewItems. The remote config
 * decides whether a find is given away, and the item list comes from a static data source that the
 * fixture points at its own data. Both outlive a test, so TearDown restores the source and loads
 * an empty config.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "levels/items_controller_on_level.h"
#include "levels/props_theme_handler.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sdk/vantro.h"
#include "scenario_fixture.h"
#include "support/temp_dir.h"

namespace game::scenario_test {
namespace {

// Only the path is set, so names derive from it: "Prefabs/Items/Hat_Crown" is expected back as
// "Crown".
CharacterItemInfo Info(const std::string& path) {
    CharacterItemInfo info;
    info.modelPath = path;
    return info;
}

// The found-items recorder on a level root; hats Cap (owned) and Crown and Top (not owned).
struct FoundItemsTest : ScenarioTest {
    testing_support::TempDir folder;
    CharacterItemsData data;
    std::function<CharacterItemsData*()> previousSource;
    ItemsControllerOnLevel* recorder = nullptr;
    CharacterItemInfo cap = Info("Prefabs/Items/Hat_Cap");
    CharacterItemInfo crown = Info("Prefabs/Items/Hat_Crown");
    CharacterItemInfo top = Info("Prefabs/Items/Hat_Top");

    void SetUp() override {
        data.items = {{CharacterItemType::Hat, {cap, crown, top}}};
        previousSource = CharacterSkinService::ItemsDataSource();
        // Set before the base SetUp, so services started there already see the test's data. The
        // lambda returns a pointer to the member, so items added later in a test are seen too.
        CharacterSkinService::ItemsDataSource() = [this] { return &data; };
        ScenarioTest::SetUp();
        ServiceHub::CharacterSkin()->availableItems[CharacterItemType::Hat].push_back("Cap");
        recorder = engine::GameObject::Create("Level")->AddComponent<ItemsControllerOnLevel>();
    }
    // The source is put back while data is still alive; left in place, the lambda would point to a
    // destroyed fixture.
    void TearDown() override {
        ScenarioTest::TearDown();
        CharacterSkinService::ItemsDataSource() = previousSource;
        UseRemote("{}");
    }
    void UseRemote(const std::string& json) {
        const auto file = folder.path() / "remote.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // init is called with the new options.
        std::ofstream(file) << json;
        engine::VantroOptions options;
        options.remoteConfigFile = file;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        engine::Vantro::init({});
        VantroGameConfig::ResetDelivered();
    }
    static void Find(CharacterItemInfo& item) { ServiceHub::EventsService()->UseSkinItem(&item); }
    // at throws when the slot has no entry, so a hat has to be worn before this is called.
    static std::string Worn() { return ServiceHub::CharacterSkin()->CurrentItems().at(CharacterItemType::Hat); }
    static std::string Pending() { return engine::PlayerPrefs::GetString("PendingItemsJson", ""); }
};

TEST_F(FoundItemsTest, OwnedItemsAreWornNewOnesPendingOnlyWhenFoundItemsAreGivenAway) {
    struct Case {
        const char* name;
        const char* remote;
        bool owned;
        bool pending;
    };
    // The last row shows that the unlock type is compared with case: "OnLevelFind" does not count
    // as "onLevelFind", so the crown is not made pending.
    const Case cases[] = {
        {"owned", R"({"itemUnlockType": "onLevelFind"})", true, false},
        {"new, given away on finding", R"({"itemUnlockType": "onLevelFind"})", false, true},
        {"new, for a video", R"({"itemUnlockType": "rewarded"})", false, false},
        {"new, the type's case differs", R"({"itemUnlockType": "OnLevelFind"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRemote(c.remote);
        // The rows share one recorder and one set of services. Without clearing these two, a crown
        // from an earlier row would show up in the next.
        engine::PlayerPrefs::DeleteKey("PendingItemsJson");
        recorder->currentItems.clear();
        CharacterItemInfo& item = c.owned ? cap : crown;
        Find(item);
        EXPECT_EQ(Worn() == item.ObjectName(), c.owned);
        // Looks for the name alone, so the test does not depend on the layout of the JSON.
        EXPECT_EQ(Pending().find("Crown") != std::string::npos, c.pending) << Pending();
        const auto found = recorder->NewItems();
        if (c.owned) {
            EXPECT_TRUE(found.empty());
        } else {
            EXPECT_EQ(found, (FoundItems{{CharacterItemType::Hat, "Crown"}})) << "pending items still count as new";
        }
    }
}

TEST_F(FoundItemsTest, NewItemsKeepTheOrderTheyWereFoundIn) {
    UseRemote(R"({"itemUnlockType": "rewarded"})");
    CharacterItemInfo round = Info("Prefabs/Items/Glasses_Round");
    // The data lists Hat before Glasses while the finds come the other way round, so the expected
    // order cannot come from the data.
    data.items.push_back({CharacterItemType::Glasses, {round}});
    Find(round);
    Find(crown);
    EXPECT_EQ(recorder->NewItems(),
              (FoundItems{{CharacterItemType::Glasses, "Round"}, {CharacterItemType::Hat, "Crown"}}));
}

TEST_F(FoundItemsTest, ALaterItemOfTheSameSlotReplacesTheEarlierOne) {
    UseRemote(R"({"itemUnlockType": "rewarded"})");
    Find(crown);
    Find(top);
    EXPECT_EQ(recorder->NewItems(), (FoundItems{{CharacterItemType::Hat, "Top"}}));
    // Owning Top afterwards takes it off the list with no further event.
    ServiceHub::CharacterSkin()->availableItems[CharacterItemType::Hat].push_back("Top");
    EXPECT_TRUE(recorder->NewItems().empty()) << "computed at each read";
    recorder->SetEnabled(false);
    // Crown is still not owned, so had the recorder heard this find, NewItems would return it.
    Find(crown);
    EXPECT_TRUE(recorder->NewItems().empty()) << "not heard while disabled";
}

TEST_F(FoundItemsTest, PropsTakeTheThemesMaterialsFromTheirOwnList) {
    struct Case {
        const char* name;
        bool inside;
        LevelThemeType theme;
        const char* expected;  // first material's name; "" = unchanged
    };
    // Grass is present in the outside list only, so the second row would turn "grass" if the
    // handler fell back to that list. Airport is in both under different names, which tells the
    // third row which list was used.
    const Case cases[] = {
        {"outside, themed", false, LevelThemeType::Grass, "grass"},
        {"inside uses only its own list", true, LevelThemeType::Grass, ""},
        {"inside, themed", true, LevelThemeType::Airport, "inner airport"},
        {"a theme without an entry", false, LevelThemeType::FanBlue, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* prop = engine::GameObject::Create("Prop");
        PropsThemeHandler* handler = prop->AddComponent<PropsThemeHandler>();
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", prop->transform());
        hidden->AddComponent<engine::MeshRenderer>();
        // Created before the shown child, so a search that ignored the active state would pick
        // this one.
        hidden->SetActive(false);
        engine::MeshRenderer* shown =
            engine::GameObject::Create("Shown", prop->transform())->AddComponent<engine::MeshRenderer>();
        // Kept to prove that a theme without an entry leaves the renderer as it was.
        const auto authored = shown->sharedMaterials();
        handler->isInsideField = c.inside;
        engine::MaterialDesc grass, airport, inner;
        grass.name = "grass";
        airport.name = "airport";
        inner.name = "inner airport";
        handler->settings = {{LevelThemeType::Grass, {grass, airport}}, {LevelThemeType::Airport, {airport}}};
        handler->insideFieldSetting = {{LevelThemeType::Airport, {inner}}};
        handler->Initialize(c.theme);
        EXPECT_EQ(handler->render.Get(), shown) << "the first active renderer";
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(shown->sharedMaterials(), authored);
        } else {
            ASSERT_FALSE(shown->sharedMaterials().empty());
            EXPECT_EQ(shown->sharedMaterials()[0]->name, c.expected);
        }
        // The grass entry holds two materials, so the whole list has to be applied, not just its
        // first slot.
        if (c.theme == LevelThemeType::Grass && !c.inside) {
            EXPECT_EQ(shown->sharedMaterials().size(), 2u);
        }
        engine::DestroyImmediate(prop);
    }
}

}  // namespace
}  // namespace game::scenario_test
