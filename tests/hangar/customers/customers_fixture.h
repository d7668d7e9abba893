// Shared set-up of the customer tests: the game's box and money data and a hangar data record of
// the test's own on a data hub, the services, and reception desks built in code.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/registrations.h"
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/reception_money_stack.h"
#include "hangar/reception_price_settings.h"
#include "hangar/worker_upgrader.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "support/remote_config.h"
#include "support/test_world.h"

namespace game::customers_test {

constexpr BoxType A = BoxType::UnpackJar;
constexpr BoxType B = BoxType::UnpackKettle;

// Members are destroyed in reverse order of declaration, so the record goes before the world does.
// Tests that need a desk build on DeskTest, which inherits this set-up.
struct CustomersTest : ::testing::Test {
    testing_support::TestWorld world{0.02f};
    std::unique_ptr<HangarData> hangarData;

    void SetUp() override {
        app::RegisterAllComponents();
        engine::Vantro::Configure({});
        // Cleared here and again in TearDown, so that fields one test sent through SetRemote do
        // not reach the next one.
        VantroGameConfig::ResetDelivered();
        ServiceHub::Initialize();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = engine::DataAssets::Get<BoxesData>("BoxesData");
        hub->money = engine::DataAssets::Get<MoneyData>("MoneyData");
        // The hub below gets only the address of this record, so the fixture has to own it for the
        // whole test. Just the two prefab paths are filled in; other fields keep their defaults.
        hangarData = std::make_unique<HangarData>();
        hangarData->customerPopupPath = "Prefabs/Hangar/Customers/CustomerOrderPopup";
        hangarData->FilledReceptionObjectPath = "Prefabs/Hangar/Customers/ReceptionFilled";
        hub->hangar = hangarData.get();
    }
    void TearDown() override {
        ServiceHub::Reset();
        VantroGameConfig::ResetDelivered();
    }

    // Remote fields for VantroGameConfig::Delivered().
    void SetRemote(const engine::Json& fields) {
        // The new fields are configured first and the delivered config is dropped after that, so
        // the next read picks them up. Call it before the code under test reads the config.
        testing_support::ConfigureRemote(world.dataDir(), fields.dump(), false);
        VantroGameConfig::ResetDelivered();
    }

    // A 40 x 40 m walkable floor at y = 0 around the origin.
    static void MakeFloor() {
        engine::NavMeshSurface* surface =
            engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
        engine::GameObject* floor = engine::GameObject::Create("Floor", surface->transform());
        // The box is 1 m high and centred half a metre down, so its top lies at -0.5 + 0.5 = 0.
        // Its 40 m sides reach from -20 to 20 on x and z, which leaves room for the spawn points
        // up to 12 m out.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->SetLayer(engine::Layers::NameToLayer("Ground"));
        floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
    }

    // A collider on layer "Character" of a player character.
    static engine::Collider* PlayerCollider() {
        // The player component sits on the parent and the collider on a child with the layer, so
        // code that gets the collider has to look up the hierarchy to find the player.
        engine::GameObject* character = engine::GameObject::Create("Player");
        character->AddComponent<PlayerCharacter>();
        engine::GameObject* model = engine::GameObject::Create("Model", character->transform());
        model->SetLayer(engine::Layers::NameToLayer("Character"));
        return model->AddComponent<engine::CapsuleCollider>();
    }
};

// A desk of item id "First+Reception_1" with a money stack of 4 columns of `columnHeight` boxes.
struct DeskTest : CustomersTest {
    // The desk gets the address of this object, so a test may fill in the rows after MakeDesk and
    // the desk still sees them.
    ReceptionPriceSettings prices;
    HangarReception* desk = nullptr;
    ReceptionMoneyStack* stack = nullptr;
    // Counts of the desk's filled-state events: true adds to the first, false to the second. They
    // run on through a test and are not reset by MakeDesk.
    int filledShown = 0, filledRemoved = 0;

    // Builds the desk but does not initialize it, so a test can first set a save id or a saved box
    // count for InitializeDesk to restore. A second call points `desk` and `stack` at new objects
    // and leaves the earlier ones in the world.
    HangarReception* MakeDesk(HangarType hangar = HangarType::Hangar, int columnHeight = 10) {
        engine::GameObject* go = engine::GameObject::Create("Reception");
        engine::GameObject* stackObject = engine::GameObject::Create("MoneyStack", go->transform());
        stackObject->transform()->SetLocalPosition({3, 0, 0});
        stackObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
        stack = stackObject->AddComponent<ReceptionMoneyStack>();
        stack->SetBoxHolderType(BoxHolderType::MoneyStack);
        stack->boxesFlightRoot = engine::GameObject::Create("FlightRoot", stackObject->transform())->transform();
        engine::GameObject* zone = engine::GameObject::Create("PlacementZone", stackObject->transform());
        engine::BoxCollider* zoneCollider = zone->AddComponent<engine::BoxCollider>();
        zoneCollider->size = {1.2f, 0.1f, 1.2f};
        zoneCollider->SetEnabled(false);
        stack->placementZone = zoneCollider;
        // The capacity is columns times this height: 4 x 10 = 40 boxes by default, 4 x 1 = 4 for a
        // height of 1.
        stack->preferredColumnHeight = columnHeight;

        desk = go->AddComponent<HangarReception>();
        desk->itemType = UpgradeItemType::Reception;
        desk->SetItemId("First+Reception_1");
        desk->SetHangarId(hangar);
        desk->moneyStack = stack;
        desk->prices = &prices;
        desk->OnFilledStateChanged.Subscribe(
            this, [this](HangarReception*, bool full) { (full ? filledShown : filledRemoved) += 1; });
        return desk;
    }

    void InitializeDesk() { desk->Initialize({}, ZoneInfo{}); }

    // Hires (or re-levels) the receptionist without the worker object.
    void SetReceptionistLevel(int level) {
        // The upgrader is created once and then only its level changes. No upgrade event is
        // raised, so the desk's capacity stays as it was until a test calls the desk's handler
        // itself.
        if (!desk->workerUpgrader) desk->workerUpgrader = std::make_unique<WorkerUpgrader>();
        desk->workerUpgrader->currentUpgradeLevel = level;
    }
    void SetWorkerLimits(const std::vector<int>& limits) {
        desk->hasWorker = true;
        // Earlier steps are replaced, not added to. The first limit belongs to level 1: with
        // {100}, an upgrade to level 1 gives the desk a capacity of 100.
        desk->workerUpgrades.clear();
        for (int limit : limits) {
            ItemUpgradeInfo step;
            auto data = std::make_shared<ReceptionWorkerData>();
            data->receptionLimit = limit;
            step.data = data;
            desk->workerUpgrades.push_back(step);
        }
    }
    static int LiveBoxes(const BoxesHolderBase::BoxList& boxes) {
        int n = 0;
        // Empty references are skipped, so the result can be smaller than the size of the list.
        for (const auto& b : boxes) n += b ? 1 : 0;
        return n;
    }
};

}  // namespace game::customers_test
