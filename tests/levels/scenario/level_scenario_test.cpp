/*
 * Follows level scenarios from the trigger through the start delay, the launch and the completion
 * condition to the end and the delayed finish. Tests set timings and a mode first, then let Level
 * build a root, because the scenario is created during that build. They advance the world by
 * frames or seconds and report filled cars by hand with Reach. What happened is read from the
 * fixture's events, times and completed, which tests with several rounds clear between them.
 */
#include <string>
#include <vector>

#include "levels/basketball_level_scenario.h"
#include "levels/level_scenario_controller.h"
#include "levels/timing_level_scenario.h"
#include "platform/time/time.h"
#include "scenario_fixture.h"

namespace game::scenario_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ScenarioTest, CarryLevelTriggersLaunchesEndsOnceAndFinishesAfterTheEndDelay) {
    // The start delay is 0.5 and the end delay 0.3, which the steps below straddle: 0.4 then 0.1
    // for the launch, 0.26 then 0.06 for the finish.
    SetTimings(LevelModeType::FixedTargetsAmount, 0.5f, 0.3f);
    SetMode(LevelModeType::FixedTargetsAmount);
    BoxesTarget* first = nullptr;
    LevelController* level = Level([&](engine::GameObject* root, LevelController*) {
        first = AddCar(root->transform(), BoxType::Blue, 3, "A");
        AddCar(root->transform(), BoxType::Pink, 3, "B");
    });
    ASSERT_TRUE(level->scenarioController);
    EXPECT_TRUE(events.empty()) << "the trigger is delayed";
    world.Frame();
    EXPECT_EQ(events, Strings{"triggered FixedTargetsAmount"});

    Reach(first);  // before the launch: not heard
    world.Step(0.4f);
    // The completion controller does not exist before the launch, which is why the reach above has
    // nothing to count it.
    EXPECT_FALSE(level->scenarioController->completionController);
    world.Step(0.1f);
    auto* condition =
        dynamic_cast<AllTargetsCompletionController*>(level->scenarioController->completionController.get());
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->targetsOnLevelCount, 2);

    Reach(first);
    EXPECT_EQ(events.size(), 1u);
    Reach(first);  // any target counts
    EXPECT_EQ(events, (Strings{"triggered FixedTargetsAmount", "ended"}));
    // A reach after the end must not end the level again; the exact event list below would show a
    // second "ended".
    Reach(first);
    world.Step(0.26f);
    EXPECT_EQ(completed, 0);
    world.Step(0.06f);
    EXPECT_EQ(events, (Strings{"triggered FixedTargetsAmount", "ended", "completed"}));
    // Long past the end delay, to show that the level does not finish twice.
    world.Step(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(ScenarioTest, TheAllTargetsTotalCountsActiveCarsStillWaitingAtLaunch) {
    struct Case {
        const char* name;
        int active, inactive, filledBeforeLaunch;
        int reachesToEnd;  // -1: never ends
    };
    // The total is taken at launch from active cars that are not finished. In the third row two
    // cars minus one filled leaves 1, so a single reach ends the level.
    const Case cases[] = {
        {"no targets (a hangar)", 0, 0, 0, -1},
        {"an inactive car is not waited for", 1, 1, 0, 1},
        {"a car filled in the start delay is not waited for", 2, 0, 1, 1},
        {"two waiting cars", 2, 0, 0, 2},
    };
    SetTimings(LevelModeType::FixedTargetsAmount, 0.1f, 0);
    SetMode(LevelModeType::FixedTargetsAmount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        std::vector<BoxesTarget*> cars;
        LevelController* level = Level([&](engine::GameObject* root, LevelController*) {
            for (int i = 0; i < c.active; ++i) cars.push_back(AddCar(root->transform(), BoxType::Blue, 3));
            for (int i = 0; i < c.inactive; ++i)
                AddCar(root->transform(), BoxType::Blue, 3)->gameObject()->SetActive(false);
        });
        // Set after the build but before the launch, inside the 0.1 start delay. There must be at
        // least as many active cars as filled ones.
        for (int i = 0; i < c.filledBeforeLaunch; ++i) cars[size_t(i)]->isFinished = true;
        world.Step(0.2f);
        for (int i = 0; i < 3; ++i) {
            const bool ended = std::find(events.begin(), events.end(), "ended") != events.end();
            // i is the number of reaches sent so far, checked before the next one. With two
            // waiting cars the expectation is false at 0 and 1 and true at 2. The first test keeps
            // -1 from counting as already reached.
            EXPECT_EQ(ended, c.reachesToEnd >= 0 && i >= c.reachesToEnd) << "after " << i << " reaches";
            Reach(nullptr);
        }
        // Destroy takes effect later, so the frame after it removes this root before the next row
        // builds its own.
        engine::Destroy(level->gameObject());
        world.Frame();
    }
}

TEST_F(ScenarioTest, ANonPositiveStartDelayLaunchesRightAfterTheTrigger) {
    for (const float startDelay : {0.0f, -2.0f}) {
        SCOPED_TRACE(startDelay);
        // Drops the previous round's delay for the same mode, so the lookup can find nothing but
        // the new one.
        levels->scenariosInfo.clear();
        SetTimings(LevelModeType::FixedTargetsAmount, startDelay, 0);
        SetMode(LevelModeType::FixedTargetsAmount);
        events.clear();
        LevelController* level = Level(nullptr);
        // Even with no delay the launch does not happen inside the build; one frame then brings
        // both the trigger and the launch.
        EXPECT_FALSE(level->scenarioController->completionController);
        world.Frame();
        EXPECT_EQ(events, Strings{"triggered FixedTargetsAmount"});
        EXPECT_TRUE(level->scenarioController->completionController);
        engine::Destroy(level->gameObject());
        world.Frame();
    }
}

TEST_F(ScenarioTest, AModeWithoutTimingsIsLoggedAndRunsWithZeroDelays) {
    // The timings belong to another mode. Were they used as a fallback, the launch would take 3
    // seconds instead of the single frame below.
    SetTimings(LevelModeType::None, 3, 3);
    SetMode(LevelModeType::FixedTargetsAmount);
    LevelController* level =
        Level([&](engine::GameObject* root, LevelController*) { AddCar(root->transform(), BoxType::Blue, 1); });
    EXPECT_TRUE(world.LoggedError("no scenario timings for mode FixedTargetsAmount"));
    world.Frame();
    ASSERT_TRUE(level->scenarioController->completionController);
    Reach(nullptr);
    // A zero end delay still defers the finish to the next frame, so code that reports a target
    // never sees the level finish under it.
    EXPECT_EQ(completed, 0) << "never inside the call";
    world.Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(ScenarioTest, TimeLimitCountsDownAfterTheStartDelayInScaledTimeAndEndsOnce) {
    // The end delay of 5 outlasts the whole test, so the scenario is still there for the last
    // check.
    SetTimings(LevelModeType::TimeLimit, 0.1f, 5);
    SetMode(LevelModeType::TimeLimit);
    LevelController* level = Level([&](engine::GameObject* root, LevelController* controller) {
        auto* setup = root->AddComponent<TimingLevelScenarioSetup>();
        setup->levelTimer = 0.05f;
        // Assigned inside the callback, before the scenario is created, because the whole time is
        // announced during the build.
        controller->setup = setup;
    });
    EXPECT_EQ(times, std::vector<float>{0.05f}) << "the timed scenario announces the whole time";
    world.Step(0.1f);
    EXPECT_EQ(times.size(), 1u) << "no countdown before the launch";
    world.Step(0.2f);
    // Frames last 0.02, so 0.05 goes to 0.03, 0.01 and about -0.01: the announcement plus three
    // updates. The remaining frames of the step add nothing once the limit has ended.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[1], 0.03f, 1e-4f);
    EXPECT_NEAR(times[2], 0.01f, 1e-4f);
    EXPECT_LT(times[3], 0) << "the last value overshoots";
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 1);
    world.Step(0.5f);
    EXPECT_EQ(times.size(), 4u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 1);
    EXPECT_TRUE(level->scenarioController);
}

TEST_F(ScenarioTest, TimeLimitStandsStillWithoutTimeOrAtScaleZeroWhileTheDelaysRun) {
    struct Case {
        const char* name;
        float levelTimer;
        float timeScale;
    };
    for (const Case c : {Case{"no time", 0, 1}, Case{"negative time", -3, 1}, Case{"time scale 0", 5, 0}}) {
        SCOPED_TRACE(c.name);
        levels->scenariosInfo.clear();
        SetTimings(LevelModeType::TimeLimit, 0.1f, 0);
        SetMode(LevelModeType::TimeLimit);
        times.clear();
        events.clear();
        // Set before the build so that no frame runs at normal speed. It is global and is put back
        // to 1 before the next row.
        engine::Time::SetTimeScale(c.timeScale);
        LevelController* level = Level([&](engine::GameObject* root, LevelController* controller) {
            auto* setup = root->AddComponent<TimingLevelScenarioSetup>();
            setup->levelTimer = c.levelTimer;
            controller->setup = setup;
        });
        world.Step(1);
        EXPECT_TRUE(level->scenarioController->completionController) << "the launch runs in unscaled time";
        ASSERT_FALSE(times.empty());
        // At scale 0 updates may keep coming, but with the full 5 each time; without time there is
        // just the announcement.
        for (float t : times) EXPECT_EQ(t, c.levelTimer) << "the limit stands still";
        if (c.levelTimer <= 0) {
            EXPECT_EQ(times.size(), 1u) << "no time: no updates";
        }
        EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 0);
        engine::Time::SetTimeScale(1);
        engine::Destroy(level->gameObject());
        world.Frame();
    }
}

TEST_F(ScenarioTest, ATimeLimitLevelWithoutItsSetupIsLoggedAndNeverEnds) {
    SetTimings(LevelModeType::TimeLimit, 0, 0);
    SetMode(LevelModeType::TimeLimit);
    // No callback means no setup is assigned. The launch still creates its completion controller,
    // but no time is announced and the level stays open.
    LevelController* level = Level(nullptr);
    world.Step(1);
    EXPECT_TRUE(world.LoggedError("not a TimingLevelScenarioSetup"));
    EXPECT_TRUE(level->scenarioController->completionController);
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 0);
}

TEST_F(ScenarioTest, AScenarioDroppedOrARootDestroyedBeforeTheLaunchNeverLaunches) {
    SetTimings(LevelModeType::FixedTargetsAmount, 0.5f, 0);
    SetMode(LevelModeType::FixedTargetsAmount);
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "root destroyed" : "root disabled");
        events.clear();
        LevelController* level = Level(nullptr);
        engine::GameObject* root = level->gameObject();
        // After this the level pointer is dead, so the checks on it below run for the disabled
        // root alone.
        if (destroy) engine::DestroyImmediate(root);
        else root->SetActive(false);
        world.Step(1);
        EXPECT_TRUE(events.empty());
        if (!destroy) {
            EXPECT_FALSE(level->scenarioController) << "the root forgets a deinitialised scenario";
            engine::Destroy(root);
            world.Frame();
        }
    }
}

TEST_F(ScenarioTest, TheFactoryBuildsTheModesScenario) {
    struct Case {
        LevelModeType mode;
        const char* expected;
    };
    for (const Case c : {Case{LevelModeType::None, "base"}, Case{LevelModeType::FixedTargetsAmount, "base"},
                         Case{LevelModeType::TimeLimit, "timed"}, Case{LevelModeType::Basketball, "basketball"}}) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        // Gives the mode under test its own timings, so None and Basketball do not depend on the
        // fixture's defaults.
        levels->scenariosInfo = {{c.mode, 1, 1}};
        SetMode(c.mode);
        LevelController* level = Level(nullptr);
        const LevelScenarioController* scenario = level->scenarioController.get();
        // A cast to the base class would succeed for the derived scenarios too, so "base" is what
        // remains when neither cast matches.
        std::string kind = "base";
        if (dynamic_cast<const TimingLevelScenarioController*>(scenario)) kind = "timed";
        if (dynamic_cast<const BasketballLevelScenarioController*>(scenario)) kind = "basketball";
        EXPECT_EQ(kind, c.expected);
        engine::Destroy(level->gameObject());
        world.Frame();
    }
}

}  // namespace
}  // namespace game::scenario_test
