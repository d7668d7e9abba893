// Shared set-up of the income tests: the services over the in-memory store, the game's box data, a
// hangar data record of the test's own, and desks, pumps and stacks built in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/registrations.h"
#include "character/boxes_data.h"
#include "facilities/office_workplace.h"
#include "facilities/oil_derrick.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/reception_money_stack.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "support/remote_config.h"
#include "support/test_world.h"

namespace game::income_test {

using Costs = std::vector<Cost>;

// Base of the income fixtures. A fixture with its own SetUp has to call this one first, because it
// creates the services, the data hub and the hangar data that the helpers and tests use.
struct IncomeTest : ::testing::Test {
    testing_support::TestWorld world{0.1f};
    // Owned here, while the data hub keeps only a raw pointer to it. Tests may change the record
    // after SetUp through this member.
    std::unique_ptr<HangarData> hangarData;
    // The collected stacks in order, each with its item type and whether the stack was full.
    std::vector<std::pair<UpgradeItemType, bool>> collected;

    void SetUp() override {
        // Components are registered before the first one is added, and the services are
        // initialized before anything subscribes to their events.
        app::RegisterAllComponents();
        engine::Vantro::Configure({});
        // Drops remote values left by an earlier test in the same process; TearDown does the same
        // for the next one.
        VantroGameConfig::ResetDelivered();
        ServiceHub::Initialize();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = engine::DataAssets::Get<BoxesData>("BoxesData");
        hub->money = engine::DataAssets::Get<MoneyData>("MoneyData");
        hangarData = std::make_unique<HangarData>();
        hangarData->FilledReceptionObjectPath = "Prefabs/Hangar/Customers/ReceptionFilled";
        hangarData->FilledOilDerrickObjectPath = "Prefabs/Hangar/Customers/ReceptionFilled";
        hangarData->customerPopupPath = "Prefabs/Hangar/Customers/CustomerOrderPopup";
        hub->hangar = hangarData.get();
        ServiceHub::EventsService()->HangarEvents().OnMoneyInStackCollected.Subscribe(
            this, [this](UpgradeItemType type, bool wasFull) { collected.emplace_back(type, wasFull); });
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the services are gone before hangarData and
        // world are.
        ServiceHub::Reset();
        VantroGameConfig::ResetDelivered();
    }

    // Remote fields for VantroGameConfig::Delivered().
    void SetRemote(const engine::Json& fields) {
        testing_support::ConfigureRemote(world.dataDir(), fields.dump(), false);
        // Forgets the values already delivered, so that the next read takes up the new fields.
        VantroGameConfig::ResetDelivered();
    }

    // A money stack of 4 columns of 10 boxes under `owner`.
    static ReceptionMoneyStack* MakeStack(engine::GameObject* owner) {
        engine::GameObject* go = engine::GameObject::Create("MoneyStack", owner->transform());
        go->transform()->SetLocalPosition({2, 0, 0});
        // The trigger on the stack object itself is separate from the placement zone's collider
        // below.
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        auto* stack = go->AddComponent<ReceptionMoneyStack>();
        stack->SetBoxHolderType(BoxHolderType::MoneyStack);
        stack->boxesFlightRoot = engine::GameObject::Create("FlightRoot", go->transform())->transform();
        engine::GameObject* zone = engine::GameObject::Create("PlacementZone", go->transform());
        auto* zoneCollider = zone->AddComponent<engine::BoxCollider>();
        zoneCollider->size = {1.2f, 0.1f, 1.2f};
        // The collider only describes the area for the boxes, 1.2 by 1.2; disabled, it takes no
        // part in physics.
        zoneCollider->SetEnabled(false);
        stack->placementZone = zoneCollider;
        stack->preferredColumnHeight = 10;
        return stack;
    }

    // A desk "Cabinet+Desk" with one buy step of 10 money carrying the record, and the three
    // authored factors 1, 1.25 and 1.75.
    OfficeWorkplace* MakeDesk(const OfficeWorkplace::OfficeWorkerData& data, HangarType hangar = HangarType::Hangar,
                              const std::string& name = "Desk") {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* desk = go->AddComponent<OfficeWorkplace>();
        // The id follows the zone id plus item name pattern, and Initialize below looks up the
        // saved level by it.
        desk->SetItemId("Cabinet+" + name);
        desk->SetHangarId(hangar);
        desk->minLevelToUnlcok = 1;
        ItemUpgradeInfo step;
        step.upgradeCosts = {Cost{10, Currency::money}};
        // Each desk gets its own copy of the record, so changing one desk's data leaves the others
        // alone.
        step.data = std::make_shared<OfficeWorkplace::OfficeWorkerData>(data);
        desk->upgradeInfos = {step};
        desk->moneyStack = MakeStack(go);
        using S = HappyStatusPopup::Status;
        // The entries stand in the order Sadness, Indifference, Happy; keep it, as code may read
        // them by index.
        desk->rewardFactorByStatus = {{S::Sadness, 1.0f}, {S::Indifference, 1.25f}, {S::Happy, 1.75f}};
        return desk;
    }

    // Restores the item as bought (level 1) or leaves it closed.
    static void Initialize(UpgradableItem* item, bool open) {
        UpgradableItem::ProgressMap progress;
        // The key is the item's current id, so the id has to be set before this call. With an
        // empty map the item starts closed.
        if (open) progress[item->ItemId()] = "1";
        item->Initialize(progress, ZoneInfo{});
    }

    // The analytics lines of the event `name`, each as its fields after the name joined by blanks.
    static std::vector<std::string> Tracked(const std::string& name) {
        std::vector<std::string> out;
        for (const engine::Json& line : engine::Vantro::analyticsLog()) {
            // The test for the key comes first, so that the name is read only from lines that have
            // one.
            if (!line.contains("name") || line["name"] != name) continue;
            std::string text;
            // Fields ahead of the name are left out, which relies on items() keeping the order
            // they were written in. A line with a=1, name=x, b="hangar", c=3 becomes "hangar 3".
            bool afterName = false;
            for (const auto& [key, value] : line.items()) {
                if (key == "name") {
                    afterName = true;
                    continue;
                }
                if (!afterName) continue;
                if (!text.empty()) text += " ";
                // Strings are taken as they are because dump() would put quotes around them;
                // numbers and other values are dumped.
                text += value.is_string() ? value.get<std::string>() : value.dump();
            }
            out.push_back(text);
        }
        return out;
    }

    // A key that was never stored reads as 0.
    static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }
    // Writes the stored balances directly and raises no money event, so event lists recorded by a
    // test stay free of set-up entries. Leaving out oil sets it to 0 and does not keep the old
    // amount.
    static void SetBalance(int money, int oil = 0) {
        engine::PlayerPrefs::SetInt("money", money);
        engine::PlayerPrefs::SetInt("oil", oil);
    }
};

}  // namespace game::income_test
