// The UI and services the hangar screen's parts run on: the game's UiManager, the service hub and
// the SDK layer with no ads, over an in-memory preference store.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/registrations.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "framework/ui_test_support.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/ui.h"
#include "support/remote_config.h"
#include "support/test_world.h"

namespace game {

struct ScreenFixture : ::testing::Test {
    testing_support::TestWorld world{0.125f};

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        app::RegisterAllComponents();
        ui_test::CreateUiManager();
        BeforeServices();
        ServiceHub::Initialize();
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroGameConfig::ResetDelivered();
    }
    // Preferences and data the services read when they are built.
    virtual void BeforeServices() {}

    void TearDown() override {
        engine::Vantro::Test::SetInterstitialAvailable(false);
        engine::Vantro::Test::SetRewardedAvailable(false);
        engine::Engine::Reset();
    }

    // Starts the SDK layer afresh with these remote fields (a JSON object's members).
    void UseRemote(const std::string& fields) {
        testing_support::ConfigureRemote(world.dataDir(), "{" + fields + "}", true);
        VantroGameConfig::ResetDelivered();
    }

    static EventsService& Events() { return *ServiceHub::EventsService(); }
    static HangarEvents& Hub() { return ServiceHub::EventsService()->HangarEvents(); }
    static engine::Transform* UiRoot() { return UiManager::Instance()->screensRoot.Get(); }
};

}  // namespace game
