// The zone tests' world: services, the scheduler, a data hub with its own hangar data, the SDK's
// analytics log, and small builders of zones, items and their handling units.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game::zones_test {

// An item that records its set-up instead of restoring itself.
class RecordingItem : public UpgradableItem {
public:
    int initialized = 0;
    void Initialize(const ProgressMap&, const ZoneInfo&) override { ++initialized; }
    static void Describe(engine::Fields<RecordingItem>& f) { f.Inherit<UpgradableItem>(); }
};

struct ZonesWorld : ::testing::Test {
    testing_support::TestWorld world{0.05f};
    HangarData hangarData;
    size_t seenAnalytics = 0;

    // The real UiManager (with the world's pointer area), made before the services.
    virtual bool WantsUi() const { return false; }

    void SetUp() override {
        app::RegisterAllComponents();
        engine::ComponentRegistry::Register<RecordingItem>("RecordingItem");
        engine::Vantro::Configure({});
        if (WantsUi()) engine::Instantiate(engine::Resources::Load("Ui/UiManager"));
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->hangar = &hangarData;
        world.ClearLog();
    }
    void TearDown() override {
        if (DataHub* hub = DataHub::instance.Get()) hub->hangar = nullptr;
    }

    EventsService& events() { return *ServiceHub::EventsService(); }
    HangarEvents& hangarEvents() { return events().HangarEvents(); }
    MoneyService& wallet() { return *ServiceHub::MoneyService(); }

    // Plain SDK events since the last look, as "name text1 text2".
    std::vector<std::string> TrackedEvents() {
        std::vector<std::string> out;
        const auto& log = engine::Vantro::analyticsLog();
        for (; seenAnalytics < log.size(); ++seenAnalytics) {
            const engine::Json& line = log[seenAnalytics];
            if (line.value("call", "") != "trackEvent") continue;
            out.push_back(line.value("name", "") + " " + line.value("text1", "") + " " + line.value("text2", ""));
        }
        return out;
    }

    // An item with `steps` paid steps of 10 money each, bought at its first.
    template <typename T = RecordingItem>
    T* MakeItem(const std::string& name, engine::Transform* parent, UpgradeItemType type, int steps = 1) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        T* item = go->AddComponent<T>();
        item->itemType = type;
        item->minLevelToUnlcok = 1;
        for (int i = 0; i < steps; ++i) {
            ItemUpgradeInfo step;
            step.upgradeCosts = {Cost{10, Currency::money}};
            item->upgradeInfos.push_back(step);
        }
        return item;
    }

    // A handling unit (sensor and visual handler) under the item.
    UpgradableItem::DistanceHandlingUnit AddUnit(UpgradableItem* item, const engine::Vector3& position) {
        engine::GameObject* sensorObject = engine::GameObject::Create("Sensor", item->transform());
        engine::GameObject* visualObject = engine::GameObject::Create("Visual", item->transform());
        visualObject->transform()->SetPosition(position);
        UpgradableItem::DistanceHandlingUnit unit;
        unit.distanceHandler = sensorObject->AddComponent<DistanceToCharacterHandler>();
        unit.visualHandler = visualObject->AddComponent<UpgradableItemVisualHandler>();
        item->handlingUnits.push_back(unit);
        return unit;
    }

    HangarZoneController* MakeZone(const std::string& name, HangarZoneType type, int steps = 1) {
        HangarZoneController* zone = MakeItem<HangarZoneController>(name, nullptr, UpgradeItemType::Zone, steps);
        zone->zoneType = type;
        zone->SetHangarId(HangarType::Hangar);
        return zone;
    }
};

}  // namespace game::zones_test
