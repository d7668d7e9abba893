// The levels-mode screens on the game's UiManager and services, over an in-memory preference store,
// the SDK layer with no ads and the game's cosmetic-items data.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/registrations.h"
#include "character/character_items_data.h"
#include "character/character_services.h"
#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "framework/ui_test_support.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "support/remote_config.h"
#include "support/test_world.h"

namespace game::items_test {

struct ScreensFixture : ::testing::Test {
    testing_support::TestWorld world{0.05f};
    std::function<CharacterItemsData*()> savedItemsSource;

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        app::RegisterAllComponents();
        ui_test::CreateUiManager();
        savedItemsSource = CharacterSkinService::ItemsDataSource();
        CharacterSkinService::ItemsDataSource() = [] {
            return engine::DataAssets::Get<CharacterItemsData>("CharacterItemsData");
        };
        ServiceHub::Initialize();
        UseRemote("");
    }
    void TearDown() override {
        engine::Vantro::Test::SetInterstitialAvailable(false);
        engine::Vantro::Test::SetRewardedAvailable(false);
        CharacterSkinService::ItemsDataSource() = savedItemsSource;
        engine::Engine::Reset();
    }

    // Starts the SDK layer afresh with these remote fields (a JSON object's members).
    void UseRemote(const std::string& fields) {
        testing_support::ConfigureRemote(world.dataDir(), "{" + fields + "}", true);
        VantroGameConfig::ResetDelivered();
    }
    // Shows a screen from its template as the caller would (the registry row is not needed).
    template <typename T>
    T* Show(const std::string& path) {
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load(path), UiManager::Instance()->screensRoot.Get());
        return go ? go->GetComponent<T>() : nullptr;
    }
    static EventsService& Events() { return *ServiceHub::EventsService(); }
    static CharacterSkinService& Skin() { return *ServiceHub::CharacterSkin(); }
    static CharacterItemsData& Items() { return *CharacterSkinService::ItemsDataSource()(); }
};

}  // namespace game::items_test
