/*
 * Exercises how HangarCustomersService picks the desks that get a customer and fills their orders.
 * The fixture builds a zone, its desks and a CustomerQueueController, and joins service and queue
 * through Initialize. Most tests then call InitializeWithNewZone and raise zone or queue events by
 * hand, which is what makes the service look at its desks again. Results are read from two lists
 * of the same name: the queue's lockedReceptions pairs customers with desks, while the service's
 * lockedReceptions holds the desks it counts as taken.
 */
#include <vector>

#include "customers_fixture.h"
#include "hangar/customer_queue_controller.h"
#include "hangar/hangar_customers_service.h"
#include "hangar/zone_items_drop_settings.h"

namespace game::customers_test {
namespace {

// A zone of two desks, the first bought and the second not, with a queue controller whose customers
// come from the authored template.
struct ServiceTest : CustomersTest {
    ZoneItemsDropSettings drops;
    ReceptionPriceSettings prices;
    HangarZoneController* zone = nullptr;
    HangarReception* bought = nullptr;
    HangarReception* locked = nullptr;
    UpgradableItem* transformator = nullptr;
    CustomerQueueController* queue = nullptr;
    HangarCustomersService service;

    // A level above 0 makes the desk a bought one. Both desks point at the fixture's single price
    // settings, and customers walk to the desk's own transform.
    HangarReception* Desk(const std::string& id, int level) {
        engine::GameObject* go = engine::GameObject::Create(id, zone->transform());
        engine::GameObject* stackObject = engine::GameObject::Create("MoneyStack", go->transform());
        ReceptionMoneyStack* stack = stackObject->AddComponent<ReceptionMoneyStack>();
        HangarReception* desk = go->AddComponent<HangarReception>();
        desk->itemType = UpgradeItemType::Reception;
        desk->SetItemId(id);
        desk->minLevelToUnlcok = 1;
        desk->upgradeLevel = level;
        desk->moneyStack = stack;
        desk->prices = &prices;
        desk->customerTargetPoint = go->transform();
        return desk;
    }

    void SetUp() override {
        CustomersTest::SetUp();
        MakeFloor();
        // A is the one item given a weight here and later the one item in the pool, so the order
        // expected from FillOrder is fixed: two of A, matching maxItemsCountInOrder.
        drops.SetItemsDropWeight({{A, 2, 1}});
        zone = engine::GameObject::Create("First")->AddComponent<HangarZoneController>();
        zone->zoneType = HangarZoneType::First;
        zone->zoneInfo.dropSettings = &drops;
        zone->zoneInfo.maxItemsCountInOrder = 2;
        bought = Desk("First+Reception_1", 1);
        locked = Desk("First+Reception_2", 0);
        // Its upgradeLevel is left alone in these tests. They stand in for its purchase by filling
        // possibleOrdersPool and raising OnChildItemUnlocked.
        transformator = engine::GameObject::Create("Unpacker", zone->transform())->AddComponent<UpgradableItem>();
        transformator->itemType = UpgradeItemType::Transformator;
        zone->upgradableItems = {bought, locked, transformator};

        queue = engine::GameObject::Create("Queue")->AddComponent<CustomerQueueController>();
        CustomersSpawnPointsByZone points;
        points.zoneType = HangarZoneType::None;  // no hangar: every desk is in zone None
        points.spawnPoints = {engine::GameObject::Create("Spawn", queue->transform())->transform()};
        points.spawnPoints[0]->SetPosition({0, 0, 10});
        queue->spawnPointsList = {points};
        service.Initialize(queue, nullptr);
        // Assigned after Initialize, so this lookup is the one in place when a test starts,
        // whatever Initialize put there.
        queue->getTemplateFunc = [](HangarZoneType) {
            return engine::Resources::Load("Prefabs/Hangar/Customers/Customer_Capsule");
        };
    }

    // A desk with two customers on their way counts 2, so an expected 1 also catches a double
    // send.
    int SentTo(const HangarReception* desk) const {
        int n = 0;
        for (const auto& [customer, reception] : queue->lockedReceptions) n += reception == desk ? 1 : 0;
        return n;
    }
};

TEST_F(ServiceTest, DesksWaitForTheirZoneToOrderSomething) {
    service.InitializeWithNewZone(zone);
    // Both desks are listed although one is locked; the transformator, also a child of the zone,
    // is left out.
    ASSERT_EQ(service.Receptions().size(), 2u);
    EXPECT_EQ(bought->MoneyStack()->Placement(), "first_reception");
    EXPECT_EQ(SentTo(bought), 0) << "no transformator bought yet";
    EXPECT_TRUE(service.lockedReceptions.empty());

    zone->zoneInfo.possibleOrdersPool = {A};
    zone->OnChildItemUnlocked.Raise(zone, transformator);
    EXPECT_EQ(SentTo(bought), 1);
    EXPECT_EQ(SentTo(locked), 0) << "a desk not bought gets nobody";
    const HangarCustomer::Order order = service.FillOrder(bought);
    EXPECT_EQ(order, (HangarCustomer::Order{{2, A}})) << "orders follow the zone's new pool";

    zone->OnChildItemUnlocked.Raise(zone, transformator);
    EXPECT_EQ(SentTo(bought), 1) << "a desk with a customer on its way is not sent another";

    // Raising the event does not upgrade anything, so the level has to be set first for the
    // service to find the desk bought.
    locked->upgradeLevel = 1;
    zone->OnChildItemUnlocked.Raise(zone, locked);
    EXPECT_EQ(SentTo(locked), 1);
}

TEST_F(ServiceTest, AnOpenZoneWithOrdersSendsAtOnceAndAgainOnRelease) {
    zone->zoneInfo.possibleOrdersPool = {A};
    service.InitializeWithNewZone(zone);
    EXPECT_EQ(SentTo(bought), 1);
    EXPECT_EQ(service.lockedReceptions.size(), 1u);

    // Emptying the queue's pairs by hand plays the customer leaving; the event then tells the
    // service that the desk is free.
    queue->lockedReceptions.clear();
    queue->OnReceptionReleased.Raise(bought);
    EXPECT_EQ(SentTo(bought), 1);
    // Still one entry after the second send: the desk must not pile up in the list.
    ASSERT_EQ(service.lockedReceptions.size(), 1u);
    EXPECT_EQ(service.lockedReceptions[0], bought);
}

TEST_F(ServiceTest, ADeskWhoseCustomerCouldNotBeMadeIsTriedAgain) {
    const auto customers = queue->getTemplateFunc;
    queue->getTemplateFunc = [](HangarZoneType) { return engine::Template{}; };
    zone->zoneInfo.possibleOrdersPool = {A};
    service.InitializeWithNewZone(zone);
    EXPECT_EQ(SentTo(bought), 0);
    // A failed send must not mark the desk as taken, or the event raised below would pass it over.
    EXPECT_TRUE(service.lockedReceptions.empty());

    queue->getTemplateFunc = customers;
    zone->OnChildItemUnlocked.Raise(zone, transformator);
    EXPECT_EQ(SentTo(bought), 1);
}

TEST(ServiceLifetime, AQueueOutlivingItsServiceTakesNoNewCustomers) {
    testing_support::TestWorld world{0.02f};
    app::RegisterAllComponents();
    CustomerQueueController* queue = engine::GameObject::Create("Queue")->AddComponent<CustomerQueueController>();
    engine::GameObject* deskObject = engine::GameObject::Create("Desk");
    HangarReception* desk = deskObject->AddComponent<HangarReception>();
    {
        // The inner scope destroys the service while the queue lives on with a timer pending for
        // the desk. Both callbacks must be empty afterwards, since one still bound to the service
        // would call into a destroyed object.
        HangarCustomersService service;
        service.Initialize(queue, nullptr);
        queue->newCustomerTimerByReception[desk] = 0.1f;
    }
    EXPECT_FALSE(queue->getTemplateFunc);
    EXPECT_FALSE(queue->getOrderAction);
    world.Step(4);
    EXPECT_TRUE(queue->customersQueue.empty());
}

TEST_F(ServiceTest, MissingZoneDataGivesNoTemplateAndNoOrder) {
    world.ClearLog();
    // InitializeWithNewZone is not called here, so the service knows no zone. Both calls answer
    // with an empty result and a logged error. GetTemplate is asked directly and does not pass
    // through the lookup that SetUp gave the queue.
    EXPECT_FALSE(service.GetTemplate(HangarZoneType::Second));
    EXPECT_TRUE(world.LoggedError("Zone Second has no customers"));
    EXPECT_TRUE(service.FillOrder(bought).empty());
    EXPECT_TRUE(world.LoggedError("Reception without a zone asked for an order"));
}

}  // namespace
}  // namespace game::customers_test
