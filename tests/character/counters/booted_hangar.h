// The game booted from the Loading scene into the hangar, with its spawned player character.
#pragma once

#include <gtest/gtest.h>

#include "app/registrations.h"
#include "character/player_character.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game {

struct BootedHangar : ::testing::Test {
    testing_support::TestWorld world;
    PlayerCharacter* player = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroApp::init();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        for (int i = 0; i < 300 && !Level(); ++i) world.Frame();
        ASSERT_NE(Level(), nullptr);
        player = Level()->PlayerCharacter();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { engine::Engine::Reset(); }

    // The active level once it is initialised with its character.
    static LevelController* Level() {
        const game::LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        return level && level->IsInitialized() && level->PlayerCharacter() ? level : nullptr;
    }
};

}  // namespace game
