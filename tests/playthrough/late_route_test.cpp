// The late part of the route, each flow played by the play-through player through the pointer alone
// from a save this fixture writes: the game binary runs headless from that data folder with
// simulated ads, starts the route at the flow's first milestone, and must reach the flow's
// milestones in the route's order, each within its budget.
#include "playthrough/late_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "playthrough/player.h"
#include "support/temp_dir.h"

namespace {

using playthrough_test::GameRun;

// A save of the first hangar: the production zones named open, each with its bay, machines, desk
// and shelf bought and staffed; the tutorials before the late route done; money in hand.
struct Save {
    std::vector<std::string> openZones;
    int money = 0;
    std::vector<std::string> doneTutorials;
    std::map<std::string, std::string> progress;  // more item levels, by item key
    std::map<std::string, std::string> texts;     // more stored texts
    std::map<std::string, int> numbers;           // more stored numbers
    bool machineWorkers = true;                   // the machines staffed too
    bool inHarbor = false;                        // the harbor unlocked and entered last, still as built
};

const std::vector<std::string> kProductionZones = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"};
// The zones in the hangar's unlock order (the first is open from the start).
const std::vector<std::string> kUnlockOrder = {"Second", "Cabinet", "Third", "Laboratory",
                                               "Fourth", "Fifth",   "Sixth", "Seventh"};
const std::vector<std::string> kEarlyTutorials = {"WasHangarTutorialCompleted", "WasSecondTutorialCompleted",
                                                  "WasCabinetTutorialCompleted", "WasLaboratoryTutorialCompleted",
                                                  "WasVehicleCraftTutorialCompleted"};

void WriteSave(const testing_support::TempDir& data, const Save& save) {
    engine::PlayerPrefs::Open(data / engine::kPrefsFileName);
    std::string progress = "{";
    auto item = [&](const std::string& key, const std::string& level) {
        progress += (progress.size() > 1 ? "," : "") + ("\"" + key + "\":\"" + level + "\"");
    };
    int nextZone = 0;
    for (const std::string& zone : save.openZones) {
        item(zone, "1");
        engine::PlayerPrefs::SetInt("WasDropItemRaised_" + zone, 1);  // its key card was picked up
        for (size_t k = 0; k < kUnlockOrder.size(); ++k)
            if (kUnlockOrder[k] == zone) nextZone = std::max(nextZone, int(k) + 2);
        if (std::find(kProductionZones.begin(), kProductionZones.end(), zone) == kProductionZones.end()) continue;
        item(zone + "+UnloadingArea", "1");
        item(zone + "+Transformator", save.machineWorkers ? "2+1" : "2");
        item(zone + "+Transformator2", save.machineWorkers ? "1+1" : "1");
        item(zone + "+Reception", "1+1");
        item(zone + "+Shelf", "1");
    }
    for (const auto& [key, level] : save.progress) item(key, level);
    engine::PlayerPrefs::SetString("1Progress", progress + "}");
    engine::PlayerPrefs::SetInt("NextUnlockZoneIndex", nextZone);
    engine::PlayerPrefs::SetInt("money", save.money);
    engine::PlayerPrefs::SetString("UnlockedHangars", save.inHarbor ? "[1,2]" : "[1]");
    engine::PlayerPrefs::SetInt("LastVisitedHangar", save.inHarbor ? 2 : 1);
    engine::PlayerPrefs::SetInt("WasIntroductionComicsShown", 1);
    for (const std::string& flag : kEarlyTutorials) engine::PlayerPrefs::SetInt(flag, 1);
    for (const std::string& flag : save.doneTutorials) engine::PlayerPrefs::SetInt(flag, 1);
    for (const auto& [key, text] : save.texts) engine::PlayerPrefs::SetString(key, text);
    for (const auto& [key, number] : save.numbers) engine::PlayerPrefs::SetInt(key, number);
    engine::PlayerPrefs::Close();
}

// Plays the route from `first` through `last` and checks each milestone came in order within its
// budget; returns the run for more checks.
GameRun PlayFlow(const testing_support::TempDir& data, const std::string& first, const std::string& last,
                 const std::string& more = "") {
    const std::vector<playthrough::Milestone> route = playthrough::RouteFrom(playthrough::HangarRoute(), first, last);
    std::vector<std::string> names;
    int64_t frames = 0;
    for (const playthrough::Milestone& m : route) {
        names.push_back(m.name);
        frames += m.budgetFrames;
    }
    EXPECT_FALSE(names.empty()) << "no part of the route from " << first << " to " << last;
    const GameRun run = playthrough_test::RunGame(data, "--script player --route-from " + first + " --route-to " +
                                                            last + " --frames " + std::to_string(frames) + " " + more);
    EXPECT_TRUE(run.report.is_object()) << "no report; exit " << run.exitCode;
    if (!run.report.is_object()) return run;
    const std::string situation = run.report.value("situation", std::string());
    const engine::Json& reached = run.report["milestones"];
    EXPECT_TRUE(reached.is_array());
    int64_t previous = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (i >= reached.size()) {
            ADD_FAILURE() << "not reached; " << situation;
            break;
        }
        EXPECT_EQ(reached[i].value("name", std::string()), names[i]);
        const int64_t frame = reached[i].value("frame", int64_t(0));
        EXPECT_LE(frame - previous, route[i].budgetFrames);
        std::printf("%s: frame %lld (%lld after the one before)\n", names[i].c_str(), static_cast<long long>(frame),
                    static_cast<long long>(frame - previous));
        previous = frame;
    }
    EXPECT_NE(run.exitCode, 3) << "stalled: " << situation;
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3 || run.exitCode == 4)
        << "the run crashed: exit " << run.exitCode;
    return run;
}

// Fires come once the fire tutorial is done: the player stands in a burning fire until it is out.
TEST(RouteLate, AFireIsPutOut) {
    testing_support::TempDir data;
    Save save;
    save.openZones = {"First", "Second", "Cabinet"};
    save.money = 500;
    save.doneTutorials = {"WasFireTutorialCompleted"};
    WriteSave(data, save);
    PlayFlow(data, "fire_out", "fire_out");
}

// VIPs come once their tutorial is done: the player carries a VIP's order to it before it gives up.
TEST(RouteLate, AVipIsServed) {
    testing_support::TempDir data;
    Save save;
    save.openZones = {"First", "Second", "Cabinet", "Third"};
    save.money = 500;
    save.doneTutorials = {"WasFireTutorialCompleted", "WasVipCustomerTutorialCompleted"};
    WriteSave(data, save);
    PlayFlow(data, "vip_served", "vip_served");
}

// The quest chain from its start: the player works toward each running quest in turn.
TEST(RouteLate, FiveQuestsAreCompletedInARow) {
    testing_support::TempDir data;
    Save save;
    save.openZones = {"First", "Second", "Cabinet"};
    save.money = 500;
    save.doneTutorials = {"WasReceptionLimit1TutorialCompleted", "WasReceptionLimit2TutorialCompleted"};
    save.machineWorkers = false;  // the unpacker quest counts the player's own loads
    WriteSave(data, save);
    PlayFlow(data, "quests_in_a_row", "quests_in_a_row");
}

// The first hangar with every zone open and every tutorial there done.
Save EveryZoneOpen() {
    Save save;
    save.openZones = kUnlockOrder;
    save.openZones.insert(save.openZones.begin(), "First");
    save.doneTutorials = {"WasFireTutorialCompleted", "WasVipCustomerTutorialCompleted",
                          "WasReceptionLimit1TutorialCompleted", "WasReceptionLimit2TutorialCompleted",
                          "WasVehicleCraftedTutorialCompleted"};
    return save;
}

// The transport's last order carried from the first zone to the last, then the walk up to it opens the
// map, where the player enters the harbor.
TEST(RouteLate, TheTransportIsFilledAndTheHarborReachedThroughTheMap) {
    testing_support::TempDir data;
    Save save = EveryZoneOpen();
    save.money = 500;
    save.progress = {{"Seventh+BetweenZonesTransport", "2"}};
    save.texts = {{"CollectedItems_Seventh+BetweenZonesTransport_1", R"([{"count":27,"itemType":22}])"}};
    WriteSave(data, save);
    PlayFlow(data, "transport_filled", "harbor_reached");
}

// The harbor entered for the first time, the first hangar behind: its tutorials (the oil pump, the
// exchange) and then every zone, bought with oil.
TEST(RouteLate, TheHarborsTutorialsAreCompletedAndEveryZoneBought) {
    testing_support::TempDir data;
    Save save = EveryZoneOpen();
    save.progress = {{"Seventh+BetweenZonesTransport", "3"}};
    save.inHarbor = true;
    save.money = 5000;
    WriteSave(data, save);
    PlayFlow(data, "harbor_tutorials", "harbor_zones_bought");
}

// A first run leaves the hangar with its desks staffed; the game is started again an hour later by
// its clock, and the money the desks earned meanwhile waits on their stacks for the player.
TEST(RouteLate, OfflineIncomeIsCollectedAfterARestartWithTheClockMovedOn) {
    testing_support::TempDir data;
    Save save;
    save.openZones = {"First", "Second", "Cabinet", "Third"};
    save.money = 500;
    save.doneTutorials = {"WasReceptionLimit1TutorialCompleted", "WasReceptionLimit2TutorialCompleted"};
    WriteSave(data, save);
    const GameRun first = playthrough_test::RunGame(data, "--script player --route-from offline_income --frames 600");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.report["milestones"].size(), 0u) << "nothing was earned away yet";
    PlayFlow(data, "offline_income", "offline_income", "--away 3600");
}

}  // namespace
