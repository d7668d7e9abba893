// Shared set-up of the offline-income tests: a hangar data record of the test's own on a data hub,
// the preference store seeded before the services start, and a clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "hangar/register.h"
#include "platform/clock/clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game::offline_test {

struct OfflineTest : ::testing::Test {
    testing_support::TestWorld world{0.25f};
    std::unique_ptr<HangarData> data;

    void SetUp() override {
        RegisterFrameworkComponents();
        RegisterHangarServices();
        RegisterHangarRootComponents();
        RegisterOfflineComponents();
        engine::Vantro::Configure({});
        data = std::make_unique<HangarData>();
        data->hangarsUnlockOrder = {HangarType::Hangar, HangarType::Harbor};
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->hangar = data.get();
    }
    void TearDown() override { ServiceHub::Reset(); }

    // The services as at start-up, over the store as the test left it.
    HangarService* Start() {
        ServiceHub::Initialize();
        return ServiceHub::Hangar();
    }
    HangarService* Service() const { return ServiceHub::Hangar(); }

    static engine::DateTime Now() { return engine::Clock::Now(); }
    static std::string Text(const engine::DateTime& moment) { return engine::ToText(moment); }
    static std::string Pref(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
    static void SetPref(const std::string& key, const std::string& value) {
        engine::PlayerPrefs::SetString(key, value);
    }
    static void SetPref(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
    static int IntPref(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }

    // A hangar's saved progress object.
    static void SetProgress(HangarType hangar, const engine::Json& progress) {
        engine::PlayerPrefs::SetString(Hangar::ProgressKey(hangar), progress.dump());
    }

    // The names of the "trackEvent" lines with their first text, "name|text1".
    static std::vector<std::string> PlainEvents() {
        std::vector<std::string> events;
        for (const engine::Json& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackEvent")
                events.push_back(line.value("name", "") + "|" + line.value("text1", ""));
        return events;
    }
};

}  // namespace game::offline_test
