// The whole route, played by the play-through player through the pointer alone: the game binary runs
// headless from a fresh data folder with simulated ads, and its report must list the milestones in
// the route's order, each reached within its budget.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/json/json.h"
#include "playthrough/player.h"
#include "support/temp_dir.h"

namespace {

// The milestones the route reaches today, from its start: both tutorials, the second zone, the office
// with its first mission played and its tutorial, the third zone, the laboratory with its tutorial
// (a vehicle crafted and ridden), then the fourth to the seventh zone and with them every zone (frame
// 95803). The debug build plays the same frames about ten times slower, so it carries the route up to
// the fifth zone (frame 76613). A run that stops short must still come in order and report where it
// stopped.
#ifdef NDEBUG
constexpr size_t kMilestonesCarried = 14;
#else
constexpr size_t kMilestonesCarried = 11;
#endif

using playthrough_test::GameRun;

// The run ends at the last carried milestone, or is cut where their budgets end: what comes later is
// not required yet.
GameRun PlayRoute(const testing_support::TempDir& data, const std::string& last, int64_t frames) {
    return playthrough_test::RunGame(data,
                                     "--script player --route-to " + last + " --frames " + std::to_string(frames));
}

TEST(Route, ThePlayerReachesTheMilestonesInOrderThroughThePointerAlone) {
    const std::vector<playthrough::Milestone> route = playthrough::HangarRoute();
    ASSERT_LE(kMilestonesCarried, route.size());
    int64_t frames = 0;
    for (size_t i = 0; i < kMilestonesCarried; ++i) frames += route[i].budgetFrames;
    testing_support::TempDir data;
    const GameRun run = PlayRoute(data, route[kMilestonesCarried - 1].name, frames);
    ASSERT_TRUE(run.report.is_object()) << "no report; exit " << run.exitCode;
    const std::string situation = run.report.value("situation", std::string());
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << "the run crashed: exit " << run.exitCode;

    const engine::Json& reached = run.report["milestones"];
    ASSERT_TRUE(reached.is_array());
    ASSERT_LE(reached.size(), route.size());
    int64_t previous = 0;
    for (size_t i = 0; i < reached.size(); ++i) {
        SCOPED_TRACE(route[i].name);
        EXPECT_EQ(reached[i].value("name", std::string()), route[i].name);
        const int64_t frame = reached[i].value("frame", int64_t(0));
        EXPECT_GE(frame, previous);
        EXPECT_LE(frame - previous, route[i].budgetFrames);
        previous = frame;
    }
    EXPECT_GE(reached.size(), kMilestonesCarried) << "stalled: " << situation;
    // Finished at the last carried milestone: exit 0. Stalled: exit 3 with the situation. Cut where the
    // budgets end: exit 0, all frames played.
    const bool finished = run.report.value("finished", false), stalled = run.report.value("stalled", false);
    EXPECT_EQ(finished, reached.size() == kMilestonesCarried);
    if (stalled) {
        EXPECT_EQ(run.exitCode, 3) << "a stall is reported as one";
    } else {
        EXPECT_EQ(run.exitCode, 0);
    }
    if (!finished && !stalled) {
        EXPECT_EQ(run.report.value("frames", int64_t(0)), frames);
    }
    std::printf("route: %zu of %zu milestones in %lld frames; %s\n", reached.size(), route.size(),
                static_cast<long long>(run.report.value("frames", int64_t(0))), situation.c_str());
}

}  // namespace
