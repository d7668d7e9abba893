/*
 * Steps an engine world by hand and checks when three kinds of calls arrive: scheduler tasks bound
 * to an owner, subscriptions to frame and physics ticks, and one-shot timers. Callbacks append to
 * a list or raise a counter, so both the order and the number of calls can be compared. New tasks,
 * removals and destroyed objects take effect at set points of a frame, which is why the number of
 * frames stepped between two checks matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scheduler.h"
#include "framework/time_service.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace game {
namespace {

struct Owner : engine::Component {};

// Frames of 0.25 s keep the sums exact.
struct SchedulerTest : ::testing::Test {
    // 0.25 and 0.5 are exact binary fractions, so 0.5 - 0.25 - 0.25 is exactly 0 and rounding
    // can't move a task to another frame.
    testing_support::TestWorld world{0.25f};
    Scheduler* scheduler = nullptr;
    Owner* owner = nullptr;
    std::vector<std::string> ran;

    void SetUp() override {
        scheduler = engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    }
    // The returned action keeps its own copy of the name and appends it to ran, so ran shows both
    // order and repeats.
    std::function<void()> Record(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(SchedulerTest, ATaskJoinsAfterTheStepAndFiresWhenItsDelayIsReached) {
    scheduler->ScheduleMethod(owner, Record("a"), 0.5f);
    world.Frame();  // joins at the end of this step
    world.Frame();  // 0.25 left
    EXPECT_TRUE(ran.empty());
    world.Frame();  // 0 left: fires
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    // Four more frames show that a fired task doesn't repeat, and that its owner's entry goes
    // along with its last task.
    world.Frames(4);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(scheduler->LiveTaskCount(owner), 0u);
    EXPECT_FALSE(scheduler->HasOwnerEntry(owner->GetId()));
}

TEST_F(SchedulerTest, DelayZeroRunsAtTimeScaleZeroAndAPositiveDelayNever) {
    engine::Time::SetTimeScale(0);
    scheduler->ScheduleMethod(owner, Record("zero"), 0);
    // At time scale 0 no frame takes anything off a delay: 0 is already due once the task has
    // joined, while 0.1 stays 0.1 through all the frames below.
    scheduler->ScheduleMethod(owner, Record("later"), 0.1f);
    world.Frame();
    EXPECT_TRUE(ran.empty());
    world.Frames(50);
    EXPECT_EQ(ran, std::vector<std::string>{"zero"});
}

TEST_F(SchedulerTest, TasksDueTogetherRunInScheduleOrderAndANullActionIsSkipped) {
    scheduler->ScheduleMethod(owner, Record("first"), 0.25f);
    // The null action takes its own place between the two; it must neither stop the task after it
    // nor stay behind as a live one.
    scheduler->ScheduleMethod(owner, nullptr, 0.25f);
    scheduler->ScheduleMethod(owner, Record("second"), 0.25f);
    world.Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    world.Frame();
    EXPECT_EQ(scheduler->LiveTaskCount(owner), 0u);
}

TEST_F(SchedulerTest, ATaskDiesWithItsOwnerButNotWithADisabledOne) {
    Owner* disabled = engine::GameObject::Create("Disabled")->AddComponent<Owner>();
    scheduler->ScheduleMethod(owner, Record("gone"), 0.5f);
    scheduler->ScheduleMethod(disabled, Record("kept"), 0.5f);
    world.Frame();
    // Read now, since the owner can't be asked for its id once it is destroyed.
    const engine::ObjectId id = owner->GetId();
    engine::Destroy(owner->gameObject());
    disabled->gameObject()->SetActive(false);
    world.Frame();  // counts down (0.25 left); the owner is destroyed at the end of the frame
    world.Frame();  // owner gone: its tasks are queued for removal, none runs
    EXPECT_TRUE(scheduler->HasOwnerEntry(id));
    world.Frame();
    EXPECT_FALSE(scheduler->HasOwnerEntry(id));
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

TEST_F(SchedulerTest, ATaskScheduledByATaskCountsDownFromTheNextFrame) {
    // A delay of 0 doesn't make the inner task run in the step that scheduled it: it joins only
    // when that step is over, so it fires in the third frame.
    scheduler->ScheduleMethod(
        owner,
        [this] {
            ran.push_back("outer");
            scheduler->ScheduleMethod(owner, Record("inner"), 0);
        },
        0);
    world.Frame();
    world.Frame();  // outer fires; inner joins at the end of this step
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    world.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerTest, UnscheduleAllDropsLiveTasksOnly) {
    scheduler->UnscheduleAllMethodsOnTarget(owner);  // no live entry: nothing
    scheduler->ScheduleMethod(owner, Record("a"), 0.5f);
    // Lets the task join, since unscheduling acts on live tasks; 0.5 s is still to go when it is
    // dropped.
    world.Frame();
    scheduler->UnscheduleAllMethodsOnTarget(owner);
    world.Frames(4);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(scheduler->HasOwnerEntry(owner->GetId()));
}

TEST_F(SchedulerTest, ASecondSchedulerDestroysItsObject) {
    Scheduler* second = engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    world.Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Scheduler::Instance(), scheduler);
    EXPECT_EQ(scheduler->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

struct Ticker {
    std::vector<float> steps;
    void Tick(float dt) { steps.push_back(dt); }
    void Other(float) {}
};

struct TimeServiceTest : ::testing::Test {
    // One frame of 0.04 holds two physics steps of 0.02, so a tick of the wrong kind shows in both
    // size and count.
    testing_support::TestWorld world{0.04f};
    TimeService time;
    Ticker ticker;
    using UT = TimeService::UpdateType;
};

TEST_F(TimeServiceTest, TicksCarryTheFrameAndPhysicsSteps) {
    time.SubscribeOnUpdate(&ticker, &Ticker::Tick, UT::Default);
    Ticker fixed;
    time.SubscribeOnUpdate(&fixed, &Ticker::Tick, UT::Fixed);
    time.SubscribeOnUpdate(&ticker, &Ticker::Other, UT::None);
    world.Frame();
    EXPECT_EQ(ticker.steps, std::vector<float>{0.04f});
    EXPECT_EQ(fixed.steps, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(time.SubscriptionCount(UT::None), 0u);
    ASSERT_NE(time.timerComponent(), nullptr);
    EXPECT_EQ(time.timerComponent()->gameObject()->name(), "Timer");
    EXPECT_EQ(time.timerComponent()->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

TEST_F(TimeServiceTest, SubscriptionCountsAsATable) {
    struct Step {
        bool subscribe;
        Ticker* target;
    };
    Ticker other;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t callsNextTick;
    };
    // Each subscribe adds one call per tick, and an unsubscribe takes away one that has the same
    // target and method: on, on, off leaves 2 - 1 = 1.
    const std::vector<Case> cases = {
        {"twice runs twice", {{true, &ticker}, {true, &ticker}}, 2},
        {"twice, once off", {{true, &ticker}, {true, &ticker}, {false, &ticker}}, 1},
        {"off then on again", {{true, &ticker}, {false, &ticker}, {true, &ticker}}, 1},
        {"off what is not on", {{true, &ticker}, {false, &other}}, 1},
        {"on then off", {{true, &ticker}, {false, &ticker}}, 0},
    };
    for (const Case& c : cases) {
        TimeService service;
        ticker.steps.clear();
        for (const Step& s : c.steps) {
            if (s.subscribe) service.SubscribeOnUpdate(s.target, &Ticker::Tick, UT::Default);
            else service.UnsubscribeFromUpdate(s.target, &Ticker::Tick, UT::Default);
        }
        world.Frame();
        EXPECT_EQ(ticker.steps.size(), c.callsNextTick) << c.name;
        ticker.steps.clear();
        // A second tick shows that the count holds and a queued removal isn't applied twice.
        world.Frame();
        EXPECT_EQ(ticker.steps.size(), c.callsNextTick) << c.name;
    }
}

TEST_F(TimeServiceTest, RemovalWaitsForTheStartOfTheNextTick) {
    time.SubscribeOnUpdate(&ticker, &Ticker::Tick, UT::Default);
    time.UnsubscribeFromUpdate(&ticker, &Ticker::Tick, UT::Default);
    // The unsubscribe only queues the removal, so the count is still 1; the next tick applies it
    // before making its calls, so no step is recorded.
    EXPECT_EQ(time.SubscriptionCount(UT::Default), 1u);
    world.Frame();
    EXPECT_EQ(time.SubscriptionCount(UT::Default), 0u);
    EXPECT_TRUE(ticker.steps.empty());
}

TEST(TimerComponentTest, FiresOnceInUnscaledTimeAndRemovesItself) {
    testing_support::TestWorld world;
    engine::Time::SetTimeScale(0);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    int fired = 0;
    TimerComponent* timer = TimerComponent::Create(holder, 0, [&] { ++fired; });
    engine::Ref<TimerComponent> ref = timer;
    engine::Engine::Step(0);  // no time passes: 0 < 0 is false
    EXPECT_EQ(fired, 0);
    // Any time above 0 makes 0 < elapsed true; the time scale of 0 doesn't matter, as the timer
    // counts unscaled time.
    engine::Engine::Step(1.0f / 60);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(ref);
    world.Frames(3);
    EXPECT_EQ(fired, 1);
}

TEST(TimerComponentTest, AutonomousTimerDestroysItsObjectFirst) {
    testing_support::TestWorld world{0.1f};
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    bool objectGoneQueued = false;
    // The timer's object is only queued for destruction when the callback runs, so it can still be
    // reached as the parent's child 0.
    TimerComponent* timer = TimerComponent::CreateAutonom(parent->transform(), 0.15f, [&] {
        objectGoneQueued = parent->transform()->GetChild(0)->gameObject()->IsDestroyQueued();
    });
    EXPECT_EQ(timer->gameObject()->name(), "Timer");
    world.Frames(4);
    EXPECT_TRUE(objectGoneQueued);
    EXPECT_EQ(parent->transform()->childCount(), 0u);
}

}  // namespace
}  // namespace game
