// The game booted from the Loading scene into the hangar, with the tutorial flags of a test set
// before the boot, and (optionally) fake steps in place of the real ones.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/start_up.h"
#include "hangar/hangar.h"
#include "platform/scene/scene.h"
#include "tutorial_fixture.h"

namespace game::tutorial_test {

struct BootedTutorial : ::testing::Test {
    testing_support::TestWorld world;
    std::vector<std::string> tutorialEvents;
    bool subscribed = false;

    void TearDown() override {
        engine::Engine::Reset();
        Log() = StepLog{};
    }

    // Boots with `prepare` run on the empty store first.
    void Boot(const std::function<void()>& prepare, bool fakeSteps) {
        app::RegisterAllComponents();
        if (fakeSteps) RegisterFakeSteps();
        Log() = StepLog{};
        if (prepare) prepare();
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroApp::init();
        VantroGameConfig::ResetDelivered();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        for (int i = 0; i < 400 && !Ready(); ++i) {
            Listen();
            world.Frame();
        }
        ASSERT_TRUE(Ready());
    }

    void Listen() {
        if (subscribed || !ServiceHub::EventsService()) return;
        ServiceHub::EventsService()->OnTutorialStateChanged.Subscribe(this, [this](bool started, TutorialType t) {
            tutorialEvents.push_back((started ? "start " : "end ") + engine::EnumName(t));
        });
        subscribed = true;
    }

    static bool Ready() {
        GameManager* manager = GameManager::Instance();
        return manager && manager->IsGameInitialized() && ActiveHangar();
    }
    static Hangar* ActiveHangar() {
        const LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        if (!level || !level->IsInitialized()) return nullptr;
        return level->gameObject()->GetComponent<Hangar>();
    }
};

}  // namespace game::tutorial_test
