// Shared set-up of the mission desk and emergency tests: the game's UiManager, the services, the
// box and money data with a hangar data record of the test's own (this area's templates), a
// scheduler, the SDK layer with no ads, and helpers for the remote fields and the video reward.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/registrations.h"
#include "character/boxes_data.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "framework/ui_test_support.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_data.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "support/remote_config.h"
#include "support/test_world.h"

namespace game::emergencies_test {

inline const std::string kPrefabs = "Prefabs/Facilities/Emergencies/";

struct EmergenciesTest : ::testing::Test {
    testing_support::TestWorld world{0.1f};
    std::unique_ptr<HangarData> hangarData;

    void SetUp() override {
        app::RegisterAllComponents();
        ui_test::CreateUiManager();
        ServiceHub::Initialize();
        UseRemote("");
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = engine::DataAssets::Get<BoxesData>("BoxesData");
        hub->money = engine::DataAssets::Get<MoneyData>("MoneyData");
        hangarData = std::make_unique<HangarData>();
        hangarData->cabinetIndicator = engine::Resources::Load(kPrefabs + "CabinetIndicator");
        hangarData->atmIndicator = engine::Resources::Load(kPrefabs + "AtmIndicator");
        hangarData->boothIndicator = engine::Resources::Load(kPrefabs + "BoothIndicator");
        hangarData->customerPopupPath = "Prefabs/Hangar/Customers/CustomerOrderPopup";
        hangarData->customerTemplatePaths.push_back({CustomerType::VIP, kPrefabs + "VipCustomer"});
        hangarData->vipDronePath = kPrefabs + "VipDrone";
        hangarData->fireDronePath = kPrefabs + "FireDrone";
        hangarData->firezonePath = kPrefabs + "FireZone";
        hub->hangar = hangarData.get();
    }
    void TearDown() override {
        engine::Vantro::Test::SetInterstitialAvailable(false);
        engine::Vantro::Test::SetRewardedAvailable(false);
        engine::Engine::Reset();
        VantroGameConfig::ResetDelivered();
    }

    // Starts the SDK layer afresh with these remote fields (a JSON object's members).
    void UseRemote(const std::string& fields) {
        testing_support::ConfigureRemote(world.dataDir(), "{" + fields + "}", true);
        VantroGameConfig::ResetDelivered();
    }

    // The current video reward of the first hangar's first zone.
    void SetVideoReward(int amount) {
        HangarData::RwSettingsByRoom row;
        row.hangarType = HangarType::Hangar;
        row.zoneType = HangarZoneType::First;
        row.settings.push_back({0, amount});
        hangarData->rwRewardsByUpgradesCount = {row};
    }

    template <typename T>
    T* Spawn(const std::string& templateName, const std::string& name) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(kPrefabs + templateName));
        if (!go) return nullptr;
        go->SetName(name);
        return go->GetComponent<T>();
    }

    static EventsService& Events() { return *ServiceHub::EventsService(); }
    static HangarEvents& Hub() { return ServiceHub::EventsService()->HangarEvents(); }
    static int Money() { return ServiceHub::MoneyService()->GetValue(Currency::money); }
};

}  // namespace game::emergencies_test
