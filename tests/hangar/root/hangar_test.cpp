/*
 * Builds a small hangar by hand and checks how its progress survives between the stored
 * preferences and the live items. Tests call Build, seed the preferences or subscribe to events,
 * and then call Initialize, because that call restores levels and raises the events being watched.
 * From there they compare three views of the same state: the item levels, the hangar's
 * itemsProgress map and the stored JSON. The remaining tests cover zone queries, visit events, the
 * analytics sent on completion and the debug actions. Static events and the data hub outlive a
 * single test body, so the fixture detaches itself from them at teardown.
 */
#include "hangar/hangar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/registrations.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

using Progress = std::map<std::string, std::string>;

// Yields an empty map when the key is missing or its text is not a JSON object, so a comparison
// fails on content and not on parsing. Values are read as strings, the form in which the hangar
// writes levels, such as "1" or "3+2".
Progress Stored(const std::string& key) {
    Progress out;
    engine::Json json = engine::ParseJson(engine::PlayerPrefs::GetString(key, "")).value;
    if (json.is_object())
        for (const auto& [k, v] : json.items()) out[k] = v.get<std::string>();
    return out;
}

// A hangar scene built by hand: the hangar root with zone "First" (a desk with a worker and a shelf)
// and zone "Cabinet", over the started services.
struct HangarTest : ::testing::Test {
    // Declared first, so it is destroyed last, after the hangar data and the temporary folder
    // below it.
    testing_support::TestWorld world{0.05f};
    testing_support::TempDir assets;
    // Owned by the fixture and lent to DataHub as a raw pointer, which TearDown takes back before
    // this member is destroyed.
    HangarData hangarData;
    Hangar* hangar = nullptr;
    HangarZoneController* first = nullptr;
    HangarZoneController* cabinet = nullptr;
    UpgradableItem* desk = nullptr;
    UpgradableItem* shelf = nullptr;
    // Index of the first analytics log entry that TrackedEvents has not yet read.
    size_t seenAnalytics = 0;

    void SetUp() override { app::RegisterAllComponents(); }

    // An empty scene of that name becomes the active scene, then the services and the hangar.
    void Build(const std::string& sceneName = "LevelHangar") {
        std::filesystem::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / (sceneName + ".json")) << R"({"objects": []})";
        engine::World& w = engine::World::Get();
        const std::string realRoot = w.assetsRoot;
        // The asset root points at the temporary folder just long enough to load the generated
        // scene; later asset lookups use the real root again.
        w.assetsRoot = assets.path().string();
        ASSERT_TRUE(w.LoadSceneNow(sceneName));
        w.assetsRoot = realRoot;

        engine::Vantro::Configure({});
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        engine::GameObject::Create("DataHub")->AddComponent<DataHub>()->hangar = &hangarData;

        // A player past the first tutorial: a new player's hangar starts over from cleared progress.
        HangarTutorialDataHolder::SetWasHangarTutorialCompleted(true);
        // The hangar object has to exist before the first Zone call, since a zone is parented to
        // the hangar's transform. Initialize is left to the test, so that it can add zones, saved
        // progress or subscribers beforehand.
        hangar = engine::GameObject::Create(sceneName)->AddComponent<Hangar>();
        first = Zone("First", HangarZoneType::First);
        desk = Item("Desk", first, UpgradeItemType::Reception, 3);
        desk->hasWorker = true;
        // Two worker steps beside the desk's three own steps make "3+2" the desk's highest
        // progress text: own level first, worker level second.
        desk->workerUpgrades.resize(2);
        for (ItemUpgradeInfo& step : desk->workerUpgrades) {
            // Each step gets its own WorkerData object, so no two steps share one.
            step.data = std::make_shared<WorkerUpgrader::WorkerData>();
            step.upgradeCosts = {Cost{10, Currency::money}};
        }
        shelf = Item("Shelf", first, UpgradeItemType::Shelf, 2);
        cabinet = Zone("Cabinet", HangarZoneType::Cabinet);
        // Drops whatever was logged while building, so a later LoggedError check can match only
        // messages from the test's own steps.
        world.ClearLog();
    }
    void TearDown() override {
        // The subscriptions are keyed by this fixture and sit in static events, so without these
        // calls the handlers would remain after the fixture is gone.
        Hangar::OnHangarVisited.UnsubscribeAll(this);
        Hangar::OnHangarLeft.UnsubscribeAll(this);
        // The hub is absent when a test ends before the services were built, hence the check.
        if (DataHub* hub = DataHub::instance.Get()) hub->hangar = nullptr;
    }

    // A zone is itself an item with a single step, so level 1 means that it is bought. Passing no
    // parent zone hangs it directly under the hangar.
    HangarZoneController* Zone(const std::string& name, HangarZoneType type) {
        auto* zone = Item<HangarZoneController>(name, nullptr, UpgradeItemType::Zone, 1);
        zone->zoneType = type;
        return zone;
    }
    // An item bought at its first of `steps` steps of 10 money each.
    template <typename T = UpgradableItem>
    T* Item(const std::string& name, HangarZoneController* zone, UpgradeItemType type, int steps) {
        engine::GameObject* go = engine::GameObject::Create(name, zone ? zone->transform() : hangar->transform());
        T* item = go->AddComponent<T>();
        item->itemType = type;
        item->minLevelToUnlcok = 1;
        item->upgradeInfos.resize(steps);
        for (ItemUpgradeInfo& step : item->upgradeInfos) step.upgradeCosts = {Cost{10, Currency::money}};
        if (zone) zone->upgradableItems.emplace_back(item);
        return item;
    }

    // Returns only the events logged since the previous call, each as name, space and first text,
    // for example "hangar_finished hangar". Calling it and ignoring the result therefore discards
    // everything sent so far.
    std::vector<std::string> TrackedEvents() {
        std::vector<std::string> out;
        const auto& log = engine::Vantro::analyticsLog();
        for (; seenAnalytics < log.size(); ++seenAnalytics) {
            const engine::Json& line = log[seenAnalytics];
            if (line.value("call", "") == "trackEvent")
                out.push_back(line.value("name", "") + " " + line.value("text1", ""));
        }
        return out;
    }
};

TEST_F(HangarTest, RestoresTheSavedLevelsAndRecordsEveryLaterStep) {
    Build();
    engine::PlayerPrefs::SetString("1Progress", R"({"First": "1", "First+Desk": "3+2", "First+Shelf": "1"})");
    std::vector<std::string> announced;
    // Subscribed before Initialize because restoring raises this event too, with isForce set.
    hangar->OnItemUpgraded.Subscribe(this, [&](UpgradableItem* item, bool isForce) {
        // Saved before the announcement.
        const std::string key = item == first ? "First" : item->ItemId();
        EXPECT_EQ(Stored("1Progress")[key], hangar->itemsProgress[key]);
        announced.push_back(key + "=" + hangar->itemsProgress[key] + (isForce ? " forced" : ""));
    });
    hangar->Initialize();

    EXPECT_EQ(hangar->HangarId(), HangarType::Hangar);
    EXPECT_EQ(first->UpgradeLevel(), 1);
    EXPECT_EQ(desk->UpgradeLevel(), 3);
    EXPECT_EQ(desk->WorkerUpgradeLevel(), 2);
    EXPECT_EQ(shelf->UpgradeLevel(), 1);
    const Progress expected{{"First", "1"}, {"First+Desk", "3+2"}, {"First+Shelf", "1"}};
    EXPECT_EQ(hangar->itemsProgress, expected);
    // Restoring replays the steps and saves each one, so the stored desk text passes through "0+1"
    // and "2+2". It has to end exactly where it began.
    EXPECT_EQ(Stored("1Progress"), expected);
    // The zone's step opens it and restores its children before the zone announces itself.
    EXPECT_EQ(announced, (std::vector<std::string>{"First+Desk=0+1 forced", "First+Desk=0+2 forced",
                                                   "First+Desk=1+2 forced", "First+Desk=2+2 forced",
                                                   "First+Desk=3+2 forced", "First+Shelf=1 forced", "First=1 forced"}));

    announced.clear();
    // The shelf's next step costs 10 money, and unlike a restored step this one is bought by the
    // player, so it is announced without "forced".
    ServiceHub::MoneyService()->ChangeMoneyCount(100, Currency::money);
    shelf->Upgrade(false, false);
    EXPECT_EQ(announced, (std::vector<std::string>{"First+Shelf=2"}));
    EXPECT_EQ(Stored("1Progress")["First+Shelf"], "2");
    EXPECT_EQ(Stored("1Progress")["First+Desk"], "3+2");
}

TEST_F(HangarTest, NewProgressStartsEmptyAndIsSavedAtOnce) {
    Build("LevelHarbor");
    hangar->Initialize();
    EXPECT_EQ(hangar->HangarId(), HangarType::Harbor);
    // The fallback "-" would appear if nothing had been saved, so this proves that the empty
    // object was really written.
    EXPECT_EQ(engine::PlayerPrefs::GetString("2Progress", "-"), "{}");
    EXPECT_EQ(first->UpgradeLevel(), 0);
    EXPECT_EQ(hangar->upgradesCountToComplete, 1);  // the cabinet does not count
}

TEST_F(HangarTest, TheOldProgressKeyMovesIntoTheFirstHangarOnly) {
    struct Case {
        const char* scene;
        const char* progressKey;
        bool moves;
    } cases[] = {{"LevelHangar", "1Progress", true}, {"LevelHarbor", "2Progress", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case starts from a fresh engine and empty preferences; Build then replaces the
        // fixture's pointers, which referred to the previous scene.
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        Build(c.scene);
        const std::string old = R"({"First": "1", "First+Shelf": "2"})";
        engine::PlayerPrefs::SetString("HangarProgress", old);
        // Both keys hold progress, and the old one must win: the shelf reaches level 2 although
        // this text does not mention it.
        engine::PlayerPrefs::SetString("1Progress", R"({"First": "1"})");
        hangar->Initialize();
        EXPECT_EQ(engine::PlayerPrefs::HasKey("HangarProgress"), !c.moves);
        EXPECT_EQ(shelf->UpgradeLevel(), c.moves ? 2 : 0);
        if (c.moves) EXPECT_EQ(Stored(c.progressKey), (Progress{{"First", "1"}, {"First+Shelf", "2"}}));
        else EXPECT_EQ(engine::PlayerPrefs::GetString("HangarProgress", ""), old);
    }
}

TEST_F(HangarTest, DamagedProgressIsKeptAsideAndTheHangarStartsEmpty) {
    // The first text is cut off and does not parse; the other two are valid JSON but not objects.
    // All three must be treated alike.
    for (const char* damaged : {R"({"First": "1", "First+Shelf)", "[1, 2]", "42"}) {
        SCOPED_TRACE(damaged);
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        Build();
        engine::PlayerPrefs::SetString("1Progress", damaged);
        hangar->Initialize();
        EXPECT_TRUE(world.LoggedError("1ProgressDamaged"));
        EXPECT_EQ(engine::PlayerPrefs::GetString("1ProgressDamaged", ""), damaged);
        EXPECT_EQ(engine::PlayerPrefs::GetString("1Progress", ""), "{}");
        EXPECT_EQ(first->UpgradeLevel(), 0);
    }
}

TEST_F(HangarTest, EachDamagedTextIsKeptOnceAndNoneIsOverwritten) {
    Build();
    engine::PlayerPrefs::SetString("1Progress", "{broken");
    // The offline-income queries read the progress before the scene restores it.
    EXPECT_TRUE(Hangar::ReadProgress(HangarType::Hangar).empty());
    hangar->Initialize();
    EXPECT_EQ(engine::PlayerPrefs::GetString("1ProgressDamaged", ""), "{broken");
    // The damaged text was met by the query and then by Initialize, yet only one copy may exist.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("1ProgressDamaged2"));

    engine::PlayerPrefs::SetString("1Progress", "{broken again");
    EXPECT_TRUE(Hangar::ReadProgress(HangarType::Hangar).empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("1ProgressDamaged", ""), "{broken");
    // A different damaged text gets the next numbered key, leaving the first copy untouched.
    EXPECT_EQ(engine::PlayerPrefs::GetString("1ProgressDamaged2", ""), "{broken again");
}

TEST_F(HangarTest, LevelsStoredAsNumbersAreRead) {
    Build();
    // One unusable entry costs only that item its level. The number 1 and the string "2" are both
    // accepted, while the array leaves the desk at 0 and logs its id.
    engine::PlayerPrefs::SetString("1Progress", R"({"First": 1, "First+Shelf": "2", "First+Desk": [3]})");
    hangar->Initialize();
    EXPECT_EQ(first->UpgradeLevel(), 1);
    EXPECT_EQ(shelf->UpgradeLevel(), 2);
    EXPECT_EQ(desk->UpgradeLevel(), 0);
    EXPECT_TRUE(world.LoggedError("First+Desk"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("1ProgressDamaged"));
}

TEST_F(HangarTest, ClearedProgressRestartsFromAnEmptyObject) {
    Build();
    engine::PlayerPrefs::SetString("1Progress", R"({"First": "1"})");
    hangar->Initialize();
    hangar->ClearProgress();
    EXPECT_EQ(engine::PlayerPrefs::GetString("1Progress", "-"), "");
    // A read after clearing gives no entries, so First is no longer recorded at level 1.
    EXPECT_TRUE(Hangar::ReadProgress(HangarType::Hangar).empty());
}

TEST_F(HangarTest, HangarFinishedIsSentByThePlayersOwnCompletingStep) {
    Build();
    // Added before Initialize so that it is included in the number of zones to complete: First and
    // Second give 2, Cabinet adds none.
    HangarZoneController* second = Zone("Second", HangarZoneType::Second);
    hangar->Initialize();
    ASSERT_EQ(hangar->upgradesCountToComplete, 2);
    // Discards the events sent during Initialize, so the loop sees only its own.
    TrackedEvents();

    struct Report {
        UpgradableItem* zone;
        bool isForce;
        bool isAuto;
        bool sent;
    } reports[] = {
        {first, true, false, false},     // restored: counted, not sent
        {cabinet, false, false, false},  // not counted
        {second, false, true, false},    // automatic: counted (two now), not sent
        {second, false, false, true},    // a player's step with the count reached
    };
    for (const Report& r : reports) {
        // The event is raised directly, without upgrading anything, so each row controls its two
        // flags exactly. The rows build on one another and their order matters.
        r.zone->OnFullyUpgraded.Raise(r.zone, r.isForce, r.isAuto);
        const std::vector<std::string> sent = TrackedEvents();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "hangar_finished hangar"), r.sent ? 1 : 0)
            << r.zone->gameObject()->name();
    }
    // Second was reported twice but is held once, and Cabinet is held although it does not count
    // towards completion: four reports, three zones.
    EXPECT_EQ(hangar->fullyUpgradedZones.size(), 3u);
}

TEST_F(HangarTest, ZoneQueriesAndZoneOpening) {
    Build();
    std::vector<HangarZoneController*> opened;
    hangar->OnZoneUnlock.Subscribe(this, [&](HangarZoneController* zone) { opened.push_back(zone); });
    engine::PlayerPrefs::SetString("1Progress", R"({"First": "1"})");
    hangar->Initialize();

    EXPECT_EQ(hangar->Zones(), (std::vector<HangarZoneController*>{first, cabinet}));
    EXPECT_EQ(hangar->GetItemZone(shelf), HangarZoneType::First);
    // A zone belongs to no other zone, so asking for its zone gives None.
    EXPECT_EQ(hangar->GetItemZone(cabinet), HangarZoneType::None);
    EXPECT_EQ(hangar->GetZoneByType(HangarZoneType::Cabinet), cabinet);
    EXPECT_EQ(hangar->GetZoneByType(HangarZoneType::Seventh), nullptr);
    // Only First has saved progress, so restoring opens it and leaves Cabinet closed.
    EXPECT_EQ(opened, (std::vector<HangarZoneController*>{first}));

    // Each zone is handled once per scene.
    first->OnItemUnlocked.Raise(first);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HangarTest, VisitAndLeaveAreAnnouncedOnceAroundTheScene) {
    Build("LevelHarbor");
    std::vector<std::string> heard;
    Hangar::OnHangarVisited.Subscribe(
        this, [&](Hangar* h) { heard.push_back("visited " + engine::EnumName(h->HangarId())); });
    Hangar::OnHangarLeft.Subscribe(this, [&](Hangar* h) {
        // The " live" suffix would reveal a hangar still marked initialized when it announces
        // leaving; the expected text has none, so the flag is cleared first.
        heard.push_back("left " + engine::EnumName(h->HangarId()) + (h->wasInitialized ? " live" : ""));
    });
    hangar->Initialize();
    EXPECT_EQ(heard, (std::vector<std::string>{"visited Harbor"}));
    engine::Destroy(hangar->gameObject());
    // The announcement is checked only after a frame has run, giving the requested destruction
    // time to take place.
    world.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"visited Harbor", "left Harbor"}));
}

TEST_F(HangarTest, DebugActionsCompleteZonesWithoutChangingTheBalance) {
    Build();
    hangar->Initialize();
    MoneyService& wallet = *ServiceHub::MoneyService();
    const int before = wallet.GetValue(Currency::money);

    // One call buys the zone itself and then finishes everything in it: three desk steps, two
    // worker steps and the shelf.
    hangar->CompleteNextZone();
    EXPECT_EQ(first->UpgradeLevel(), 1);
    EXPECT_TRUE(desk->IsFullyUpgraded());
    EXPECT_TRUE(desk->WorkerUpgrader()->IsFullyUpgraded());
    EXPECT_TRUE(shelf->IsFullyUpgraded());
    EXPECT_EQ(wallet.GetValue(Currency::money), before);
    EXPECT_EQ(Stored("1Progress")["First+Desk"], "3+2");

    hangar->ForceFullUpgrade();
    EXPECT_TRUE(cabinet->IsUnlocked());
    EXPECT_EQ(wallet.GetValue(Currency::money), before);
}

}  // namespace
}  // namespace game
