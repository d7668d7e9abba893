// A hangar item under test: the services of a started game over the in-memory store, an item with
// one object per step, and a log of what it announces, pays and reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/register.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game::items_test {

using Costs = std::vector<Cost>;

// Gives a list with one entry even for 0, which differs from an empty cost list: tests use {} for
// a step without any cost.
inline Costs Money(int value) { return {Cost{value, Currency::money}}; }
inline Costs Oil(int value) { return {Cost{value, Currency::oil}}; }

// SetUp subscribes to the shared hubs and MakeItem to the item's own events; the handlers turn
// what they hear into text that tests compare as whole lists. A derived fixture calls this SetUp
// before its own work and this TearDown after it. The world is declared first, so it is built
// before the other members and destroyed after them.
struct ItemFixture : ::testing::Test {
    testing_support::TestWorld world;
    engine::GameObject* root = nullptr;
    ZoneInfo zoneInfo;
    // What the item and its upgrader told the outside world, as text, in order.
    std::vector<std::string> announced;
    // Three sources write here, marked "track", "balance" and "fly", so a test can check their
    // order relative to one another.
    std::vector<std::string> money;
    std::vector<std::string> upgradeReports;
    std::vector<std::string> unlockReports;

    // The data hub with a hangar data asset of the test's own (no templates unless a test adds them).
    std::unique_ptr<HangarData> hangarData;
    // Call it after SetUp, which registers the DataHub component. The hub gets a plain pointer
    // while the fixture keeps ownership, so a second call would free the data that the first hub
    // still points at.
    HangarData* InstallHangarData() {
        hangarData = std::make_unique<HangarData>();
        DataHub* hub = engine::GameObject::Create("GameManager")->AddComponent<DataHub>();
        hub->hangar = hangarData.get();
        return hangarData.get();
    }

    // The order matters: types are registered, then the services start, and the subscriptions come
    // last because they reach their events through ServiceHub.
    void SetUp() override {
        RegisterFrameworkComponents();
        RegisterHangarServices();
        RegisterHangarItemComponents();
        engine::Vantro::Configure({});
        ServiceHub::Initialize();
        root = engine::GameObject::Create("Zone");
        AnalyticsEvents& analytics = ServiceHub::EventsService()->AnalyticsEvents();
        analytics.OnMoneyWillChange.Subscribe(this, [this](int amount, Currency currency, const std::string& place) {
            money.push_back("track " + std::to_string(amount) + " " + engine::EnumName(currency) + " " + place);
        });
        ServiceHub::MoneyService()->OnMoneyUpdated.Subscribe(this, [this](int balance, Currency currency) {
            money.push_back("balance " + std::to_string(balance) + " " + engine::EnumName(currency));
        });
        ServiceHub::EventsService()->OnMoneyCountUpdated.Subscribe(
            this, [this](const engine::Vector3& at, int amount, Currency currency, engine::Canvas*) {
                // The position is reduced to whether it is exactly zero, so tests need not spell
                // out coordinates. An amount of 5 at (0, 0, 0) ends in " origin", at any other
                // point in " elsewhere".
                const bool origin = at == engine::Vector3(0, 0, 0);
                money.push_back("fly " + std::to_string(amount) + " " + engine::EnumName(currency) +
                                (origin ? " origin" : " elsewhere"));
            });
        // The two reports have similar sources: OnHangarItemUpgradedNew feeds upgradeReports,
        // while OnHangarItemUpgraded feeds unlockReports.
        analytics.OnHangarItemUpgradedNew.Subscribe(
            this, [this](const std::string& hangar, const std::string& payload, int number) {
                upgradeReports.push_back(hangar + " " + payload + " " + std::to_string(number));
            });
        // A flag adds its word just when it is true, so a report with all three unset is the type
        // and tag alone.
        analytics.OnHangarItemUpgraded.Subscribe(
            this, [this](const std::string& type, const std::string& tag, bool isRw, bool wasUnlocked, bool force) {
                unlockReports.push_back(type + " " + tag + (isRw ? " rw" : "") + (wasUnlocked ? " unlocked" : "") +
                                        (force ? " force" : ""));
            });
    }

    // The handlers capture this fixture, so they must be gone before it is. A subscription added
    // to a hub in SetUp needs its counterpart here.
    void TearDown() override {
        ServiceHub::EventsService()->AnalyticsEvents().OnMoneyWillChange.UnsubscribeAll(this);
        ServiceHub::EventsService()->AnalyticsEvents().OnHangarItemUpgradedNew.UnsubscribeAll(this);
        ServiceHub::EventsService()->AnalyticsEvents().OnHangarItemUpgraded.UnsubscribeAll(this);
        ServiceHub::EventsService()->OnMoneyCountUpdated.UnsubscribeAll(this);
        ServiceHub::MoneyService()->OnMoneyUpdated.UnsubscribeAll(this);
    }

    // Makes one step per price, each with a single object under the owner. Two prices with the
    // prefix "step" give step0 and step1.
    static std::vector<ItemUpgradeInfo> Steps(engine::GameObject* owner, const std::vector<Costs>& prices,
                                              const std::string& prefix) {
        std::vector<ItemUpgradeInfo> steps;
        for (size_t i = 0; i < prices.size(); ++i) {
            ItemUpgradeInfo step;
            step.upgradeCosts = prices[i];
            step.upgradeObjects.push_back(engine::GameObject::Create(prefix + std::to_string(i), owner->transform()));
            steps.push_back(std::move(step));
        }
        return steps;
    }

    // Worker steps carrying WorkerData{speed, boxes}.
    static void GiveWorker(UpgradableItem* item, const std::vector<Costs>& prices,
                           const std::vector<std::pair<float, int>>& data = {}) {
        // Replaces any worker steps the item had. `data` may be shorter than `prices`: with three
        // prices and one pair, steps 1 and 2 have no record. Surplus pairs are ignored. No
        // WorkerUpgrader is made here; a test that needs one attaches it.
        item->hasWorker = true;
        item->workerUpgrades = Steps(item->gameObject(), prices, "worker");
        for (size_t i = 0; i < data.size() && i < item->workerUpgrades.size(); ++i) {
            auto record = std::make_shared<WorkerUpgrader::WorkerData>();
            record->speed = data[i].first;
            record->maxBoxesCount = data[i].second;
            item->workerUpgrades[i].data = record;
        }
    }

    // T has to derive from UpgradableItem, since the item is handed to Listen. That happens last,
    // so nothing announced during the setup reaches the log. The default id is the same for every
    // call, so tests with several items should pass their own.
    template <typename T = UpgradableItem>
    T* MakeItem(const std::string& name, UpgradeItemType type, const std::vector<Costs>& prices, int minLevel,
                const std::string& id = "First+Shelf2") {
        engine::GameObject* go = engine::GameObject::Create(name, root->transform());
        T* item = go->AddComponent<T>();
        item->itemType = type;
        item->minLevelToUnlcok = minLevel;
        item->upgradeInfos = Steps(go, prices, "step");
        item->SetItemId(id);
        item->SetHangarId(HangarType::Hangar);
        Listen(item);
        return item;
    }

    // The log keeps the event but not the item, so entries of several items cannot be told apart.
    // A forced automatic completion reads "full force auto".
    void Listen(UpgradableItem* item) {
        item->OnItemUpgraded.Subscribe(this, [this](UpgradableItem*, const std::string& text, bool force) {
            announced.push_back(text + (force ? " force" : ""));
        });
        item->OnItemUnlocked.Subscribe(this, [this](UpgradableItem*) { announced.push_back("unlocked"); });
        item->OnFullyUpgraded.Subscribe(this, [this](UpgradableItem*, bool force, bool isAuto) {
            announced.push_back(std::string("full") + (force ? " force" : "") + (isAuto ? " auto" : ""));
        });
    }

    // A sensor and visual handler as the item's handling unit.
    UpgradableItem::DistanceHandlingUnit AddUnit(UpgradableItem* item, const std::string& name = "unit") {
        // Sensor, visual handler and popup root share one object. The caller gets a copy of the
        // unit: changes made through its pointers reach the item's unit, but replacing a pointer
        // in the copy does not.
        engine::GameObject* go = engine::GameObject::Create(name, item->transform());
        UpgradableItem::DistanceHandlingUnit unit;
        unit.distanceHandler = go->AddComponent<DistanceToCharacterHandler>();
        unit.visualHandler = go->AddComponent<UpgradableItemVisualHandler>();
        unit.visualHandler->popupRoot = go->transform();
        item->handlingUnits.push_back(unit);
        return unit;
    }

    // Relies on the step having at least one object, as those from Steps do; front() on an empty
    // list is undefined.
    static bool Shown(const ItemUpgradeInfo& step) { return step.upgradeObjects.front()->activeSelf(); }

    // Writes the stored values directly instead of earning or spending through MoneyService.
    // Leaving out the second argument also resets oil to 0.
    static void SetBalance(int moneyValue, int oilValue = 0) {
        engine::PlayerPrefs::SetInt("money", moneyValue);
        engine::PlayerPrefs::SetInt("oil", oilValue);
    }
};

}  // namespace game::items_test
