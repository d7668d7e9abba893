// Every level of the default list and the special group, played by the play-through player through the
// pointer alone: each level from its start in its own run of the game binary (headless, fresh data
// folder, simulated ads), finished within its budget and left through the result screen's button back
// to the hangar it was started from. One case per group, so CTest runs the groups side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "game_run.h"
#include "platform/json/json.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "support/temp_dir.h"

namespace {

// Levels the player does not finish yet, and why.
const std::map<std::string, std::string>& KnownFailures() {
    static const std::map<std::string, std::string> known = {};
    return known;
}

std::vector<std::string> GroupLevels(const std::string& key) {
    std::ifstream in("assets/data/LevelsGroup_" + key + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::Json group = engine::Json::parse(text, nullptr, false);
    std::vector<std::string> levels;
    if (group.is_object() && group["levels"].is_array())
        for (const engine::Json& name : group["levels"]) levels.push_back(name.get<std::string>());
    return levels;
}

playthrough_test::GameRun PlayLevel(const std::string& level) {
    testing_support::TempDir data;
    return playthrough_test::RunGame(data, "--script levels --levels " + level);
}

struct LevelsOfGroup : ::testing::TestWithParam<const char*> {};

TEST_P(LevelsOfGroup, ThePlayerFinishesEachLevelAndComesBackToItsHangar) {
    const std::vector<std::string> levels = GroupLevels(GetParam());
    ASSERT_FALSE(levels.empty()) << "no levels in group " << GetParam();
    int finished = 0;
    int64_t frames = 0;
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        const playthrough_test::GameRun run = PlayLevel(level);
        ASSERT_TRUE(run.report.is_object()) << "no report; exit " << run.exitCode;
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << "the run crashed: exit " << run.exitCode;
        ASSERT_TRUE(run.report["levels"].is_array() && run.report["levels"].size() == 1);
        const engine::Json& record = run.report["levels"][0];
        const bool done = record.value("finished", false) && record.value("backInHangar", false);
        const int64_t toFinish = record.value("framesToFinish", int64_t(-1));
        const auto known = KnownFailures().find(level);
        std::printf("%-28s %-9s finished %-3s frames %5lld boxes %3d  %s\n", level.c_str(),
                    record.value("mode", std::string()).c_str(), done ? "yes" : "no", static_cast<long long>(toFinish),
                    record.value("boxesDelivered", 0),
                    known != KnownFailures().end() ? ("known: " + known->second).c_str() : "");
        if (known != KnownFailures().end()) continue;
        EXPECT_TRUE(done) << run.report.value("situation", std::string());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(record.value("hangar", std::string()), "LevelHangar") << "started from the hangar";
        EXPECT_FALSE(record["mechanics"].is_null());
        if (record.value("mode", std::string()) == "timed") {
            EXPECT_GT(record.value("carsFilled", 0), 0) << "a car filled before the clock ran out";
        }
        if (done) {
            ++finished;
            frames += toFinish;
        }
    }
    std::printf("group %s: %d of %zu levels finished in %lld frames\n", GetParam(), finished, levels.size(),
                static_cast<long long>(frames));
}

// A save whose last hangar is the harbor starts there, and a level started from it comes back to it
// through the result screen's buttons, as one started from the first hangar comes back to that.
TEST(LevelReturn, AFinishedLevelComesBackToTheHangarOfTheSave) {
    const struct {
        game::HangarType lastVisited;
        const char* hangar;
    } cases[] = {{game::HangarType::Hangar, "LevelHangar"}, {game::HangarType::Harbor, "LevelHarbor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hangar);
        testing_support::TempDir data;
        engine::PlayerPrefs::Open(data / engine::kPrefsFileName);
        engine::PlayerPrefs::SetInt("LastVisitedHangar", static_cast<int>(c.lastVisited));
        engine::PlayerPrefs::Close();
        const playthrough_test::GameRun run =
            playthrough_test::RunGame(data, "--script levels --levels LevelCollectApple");
        ASSERT_TRUE(run.report.is_object()) << "no report; exit " << run.exitCode;
        EXPECT_EQ(run.exitCode, 0) << run.report.value("situation", std::string());
        ASSERT_TRUE(run.report["levels"].is_array() && run.report["levels"].size() == 1);
        const engine::Json& record = run.report["levels"][0];
        EXPECT_EQ(record.value("hangar", std::string()), c.hangar) << "started from the save's hangar";
        EXPECT_TRUE(record.value("finished", false));
        EXPECT_TRUE(record.value("backInHangar", false)) << "back in " << c.hangar;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, LevelsOfGroup,
                         ::testing::Values("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Special"),
                         [](const auto& info) { return std::string("Group") + info.param; });

}  // namespace
