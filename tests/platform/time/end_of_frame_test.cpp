/*
 * Checks when a callback queued for the end of a frame runs and what drops it. A component queues
 * one from its update and logs the stages it sees, so the shared log shows the order. The second
 * test destroys the owner or resets the engine, then runs a frame to show that nothing fires.
 */
#include "platform/time/end_of_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/time/engine.h"
#include "support/test_world.h"

using namespace engine;

namespace {

struct Queuer : Component {
    std::vector<std::string>* log = nullptr;
    bool queue = false;
    void Update() override {
        if (!queue) return;
        // Cleared before queuing, so one request from the test gives one callback however many
        // frames follow.
        queue = false;
        log->push_back("Update");
        EndOfFrame::RunAfterFrame(this, [this] { log->push_back("AfterFrame"); });
    }
    void LateUpdate() override { log->push_back("Late"); }
};

struct EndOfFrameTest : ::testing::Test {
    testing_support::TestWorld world;
    std::vector<std::string> log;
    Queuer* Make() {
        Queuer* q = GameObject::Create("Q")->AddComponent<Queuer>();
        q->log = &log;
        return q;
    }
};

TEST_F(EndOfFrameTest, RunsOnceAfterLateUpdateOfTheSameFrame) {
    Queuer* q = Make();
    world.Frame();
    log.clear();
    q->queue = true;
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "Late", "AfterFrame"}));
    log.clear();
    world.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Late", "Late"}));
}

TEST_F(EndOfFrameTest, DestroyedOwnerOrResetDropsTheRoutine) {
    GameObject* owner = GameObject::Create("Owner");
    int runs = 0;
    EndOfFrame::RunAfterFrame(owner->transform(), [&] { ++runs; });
    Destroy(owner);
    world.Frame();
    EXPECT_EQ(runs, 0);

    // A null owner ties the callback to no object, so here the reset has to drop it.
    EndOfFrame::RunAfterFrame(nullptr, [&] { ++runs; });
    Engine::Reset();
    EXPECT_EQ(EndOfFrame::PendingCount(), 0u);
    world.Frame();
    EXPECT_EQ(runs, 0);
}

}  // namespace
