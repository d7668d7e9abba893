/*
 * Checks the order of a frame's stages, how many fixed steps a frame yields and what the time
 * scale touches. A recorder component and named engine systems push into one log, which is
 * compared after a single step; the clock tests count the recorder's fixed steps instead.
 */
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "support/test_world.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log;
    int fixedSteps = 0;
    float fixedDeltaSeen = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltaSeen = Time::deltaTime();
        log->push_back("Fixed");
    }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("Late"); }
};

struct FrameLoopTest : ::testing::Test {
    testing_support::TestWorld world;
    std::vector<std::string> log;
    std::vector<int> systems;
    Recorder* AddRecorder() {
        GameObject* go = GameObject::Create("R");
        // Inactive while it is built: log has no default value, so it must be set before
        // activation lets a callback push through it.
        go->SetActive(false);
        Recorder* r = go->AddComponent<Recorder>();
        r->log = &log;
        go->SetActive(true);
        return r;
    }
    void AddSystem(Stage stage, const std::string& name) {
        systems.push_back(Engine::AddSystem(stage, 0, name, [this, name](float) { log.push_back(name); }));
    }
    // The systems capture this fixture, so they are removed from the engine before it is
    // destroyed.
    void TearDown() override {
        for (int h : systems) Engine::RemoveSystem(h);
    }
};

TEST_F(FrameLoopTest, StagesRunInOrder) {
    AddRecorder();
    AddSystem(Stage::FrameBegin, "Input");
    AddSystem(Stage::FixedStep, "Physics");
    AddSystem(Stage::AfterUpdate, "Tweens");
    AddSystem(Stage::AfterLate, "AfterLate");
    AddSystem(Stage::EndOfFrame, "End");
    AddSystem(Stage::Render, "Render");
    world.Frame();  // Start runs; no fixed step yet at 1/60 s
    log.clear();
    // With 1/60 s carried over, 0.0367 s holds one fixed step of 0.02 s, hence a single Fixed
    // entry.
    Engine::Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "Fixed", "Physics", "Update", "Tweens", "Late", "AfterLate",
                                             "End", "Render"}));
}

TEST_F(FrameLoopTest, FixedStepsAccumulateAndAreCapped) {
    Recorder* r = AddRecorder();
    struct Case {
        float frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 60, 50},  // one second: 50 steps of 0.02 s
        {0.02f, 10, 10},
        {0.1f, 3, 15},
        {5.0f, 1, 16},  // capped at maximumDeltaTime (1/3 s)
    };
    for (const Case& c : cases) {
        // Clears time left over from the previous row. The capped row then gives 0.333 / 0.02,
        // which is 16 whole steps.
        Time::Reset();
        r->fixedSteps = 0;
        for (int i = 0; i < c.frames; ++i) Engine::Step(c.frame);
        EXPECT_EQ(r->fixedSteps, c.expectedSteps) << c.frame;
    }
    EXPECT_FLOAT_EQ(r->fixedDeltaSeen, 0.02f);
}

TEST_F(FrameLoopTest, TimeScaleAffectsScaledClocksOnly) {
    Recorder* r = AddRecorder();
    Time::SetTimeScale(0);
    r->fixedSteps = 0;
    world.Step(1.0f);
    EXPECT_EQ(r->fixedSteps, 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-4);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(2);
    // 0.5 s at scale 2 is one scaled second, so 50 fixed steps. The frame count ignores the scale:
    // 60 + 30 frames of 1/60 s.
    world.Step(0.5f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    EXPECT_EQ(r->fixedSteps, 50);
    EXPECT_EQ(Time::frameCount(), 90);
}

}  // namespace
