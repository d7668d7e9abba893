/*
 * Runs customers on a real walkable floor through their whole visit: they spawn, walk to the desk
 * or into its queue, wait with an order, get served and leave. The queue controller is given
 * callbacks for the customer template and the order, so the tests can count or replace what it
 * asks for. One customer at a time holds the desk through the lockedReceptions map, while the
 * others stand in customersQueue and move up when the desk is released. The controller does not
 * send the next customer to a released desk by itself here; a handler of OnReceptionReleased has
 * to call SendCustomer. Time is advanced by hand, so the checks on timers depend on the sum of the
 * steps before them.
 */
#include <string>
#include <vector>

#include "customers_fixture.h"
#include "hangar/customer_queue_controller.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customer.h"

namespace game::customers_test {
namespace {

using State = HangarCustomer::BehaviourState;

// A desk at the origin with three queue places behind its customer point, and a queue controller
// whose zone (no hangar: zone None) spawns at (-10, 0, 10) and leaves by that point or (10, 0, 2).
struct QueueTest : DeskTest {
    CustomerQueueController* queue = nullptr;
    // The places are 1.5 m apart, and the customer point at z = 2 lies in front of the first.
    // Tests compare a customer's target z with these values to tell which place it holds.
    std::vector<engine::Vector3> places{{0, 0, 4}, {0, 0, 5.5f}, {0, 0, 7}};
    engine::Transform* target = nullptr;
    std::vector<HangarReception*> released;
    // Counts calls of the order callback, which tells whether and when the controller asked for a
    // random order.
    int ordersDrawn = 0;

    void SetUp() override {
        // The base set-up registers the components and creates the data hub, so it has to run
        // before the floor and the desk are built.
        DeskTest::SetUp();
        MakeFloor();
        MakeDesk();
        InitializeDesk();
        target = engine::GameObject::Create("CustomerTargetPoint", desk->transform())->transform();
        target->SetPosition({0, 0, 2});
        desk->customerTargetPoint = target;
        for (const engine::Vector3& at : places) {
            engine::Transform* place = engine::GameObject::Create("QueuePoint", desk->transform())->transform();
            place->SetPosition(at);
            desk->queuePoints.emplace_back(place);
        }

        queue = engine::GameObject::Create("Queue")->AddComponent<CustomerQueueController>();
        CustomersSpawnPointsByZone zone;
        zone.zoneType = HangarZoneType::None;
        // Two separate points let the tests tell the way in from the way out. From the customer
        // point (0, 0, 2) the first is about 12.8 m away and the second 10 m, so the second is the
        // nearest exit.
        for (const engine::Vector3& at : {engine::Vector3{-10, 0, 10}, engine::Vector3{10, 0, 2}}) {
            engine::Transform* point = engine::GameObject::Create("SpawnPoint", queue->transform())->transform();
            point->SetPosition(at);
            zone.spawnPoints.emplace_back(point);
        }
        // Filled before Initialize. A test that wants other points later either edits the
        // controller's spawnPoints map or adds to this list and calls Initialize again.
        queue->spawnPointsList = {zone};
        engine::Transform* tutorial = engine::GameObject::Create("TutorialSpawn", queue->transform())->transform();
        tutorial->SetPosition({5, 0, -5});
        queue->tutorialSpawnPoint = tutorial;
        queue->Initialize(
            nullptr,
            [](HangarZoneType) { return engine::Resources::Load("Prefabs/Hangar/Customers/Customer_Capsule"); },
            [this](HangarReception*) {
                ++ordersDrawn;
                return HangarCustomer::Order{{1, A}};
            });
        queue->InitWithZone(nullptr);
        // The desk belongs to no zone here, so its queue places are entered by hand.
        queue->queuePoints[desk] = desk->QueuePoints();
        queue->OnReceptionReleased.Subscribe(this, [this](HangarReception* r) { released.push_back(r); });
    }

    size_t QueueLength() const {
        const auto* q = queue->customersQueue.Find(desk);
        // A desk that nobody has queued for may have no entry yet, which counts as a length of 0.
        return q ? q->size() : 0;
    }
    // Needs an existing queue with more than `i` customers, so check QueueLength first.
    HangarCustomer* Queued(size_t i) const { return (*queue->customersQueue.Find(desk))[i].Get(); }
    HangarCustomer* Locked() const {
        // The map goes from customer to desk, so finding the desk's customer means searching by
        // value. Null means that nobody holds the desk.
        for (const auto& [customer, reception] : queue->lockedReceptions)
            if (reception == desk) return customer.Get();
        return nullptr;
    }
    bool StepUntil(HangarCustomer* customer, State state, float seconds = 10) {
        // A frame runs before the state is compared, so at least one passes even if the customer
        // is already in that state. On success the world stands at the first frame where the state
        // was seen.
        for (int i = 0; i < int(seconds / world.frameLength()); ++i) {
            world.Frame();
            if (customer->CurrentState() == state) return true;
        }
        return false;
    }
    void Serve(HangarCustomer* customer) {
        // Raises the events of a delivery by hand, the box before the completed order, without
        // moving a real box. The kind passed is A whatever the customer ordered.
        customer->customerBoxesTarget->OnBoxAdded.Raise(A);
        customer->customerBoxesTarget->OnOrderFullfilled.Raise();
    }
};

TEST_F(QueueTest, TheQueueGrowsEveryFewSecondsUpToItsPlaces) {
    HangarCustomer* first = queue->SendCustomer(desk);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrentState(), State::Enter);
    EXPECT_EQ(first->transform()->parent(), target);
    EXPECT_EQ(Locked(), first);
    EXPECT_EQ(ordersDrawn, 0) << "the order is drawn when the customer arrives";
    EXPECT_EQ(queue->GetMaxCharactersInQueue(desk), 3);

    const struct {
        float at;
        size_t queued;
    } timeline[] = {{2.9f, 0}, {3.1f, 1}, {5.9f, 1}, {6.1f, 2}, {9.1f, 3}, {20, 3}};
    // The moments are counted from the send, and each step covers just the difference: from 2.9 to
    // 3.1 it is 0.2 s. The pairs around 3 and 6 s pin the interval of 3 s, and 20 s shows that the
    // queue stops at its three places.
    float now = 0;
    for (const auto& moment : timeline) {
        SCOPED_TRACE(moment.at);
        world.Step(moment.at - now);
        now = moment.at;
        EXPECT_EQ(QueueLength(), moment.queued);
    }
    // Four customers exist by now but only the one at the desk has an order, so waiting in the
    // queue draws none.
    EXPECT_EQ(ordersDrawn, 1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Queued(i)->CurrentState(), State::InQueue);
        EXPECT_NEAR(Queued(i)->targetPos.z, places[i].z, 1e-4f);
        EXPECT_EQ(Queued(i)->transform()->parent(), queue->transform());
    }
}

TEST_F(QueueTest, ServingPaysReleasesAndTheQueueMovesUpStaggered) {
    HangarCustomer* first = queue->SendCustomer(desk);
    // Long enough for three intervals of 3 s to fill the queue and for the first customer to reach
    // the desk.
    world.Step(9.1f);
    ASSERT_EQ(QueueLength(), 3u);
    ASSERT_EQ(first->CurrentState(), State::Wait);
    HangarCustomer* second = Queued(0);
    HangarCustomer* third = Queued(1);
    HangarCustomer* fourth = Queued(2);

    // The service's part: the next customer is sent when the desk is released.
    int paidBeforeRelease = -1;
    // Subscribed in addition to the fixture's handler, which still records the release. The
    // starting value of -1 tells a handler that never ran from one that found no boxes.
    queue->OnReceptionReleased.Subscribe(this, [&](HangarReception* r) {
        paidBeforeRelease = stack->CurrentBoxesCount();
        queue->SendCustomer(r);
    });
    Serve(first);
    EXPECT_EQ(released, std::vector<HangarReception*>{desk});
    EXPECT_EQ(paidBeforeRelease, 1) << "the payment box is on its way before the desk is released";
    EXPECT_EQ(desk->MoneyCount(), 1);
    EXPECT_NEAR(first->targetPos.x, 10, 1e-4f) << "the nearest exit point, not where it came from";

    // The desk goes to the customer at the head of the queue, not to a newly spawned one, so the
    // queue shrinks from 3 to 2.
    EXPECT_EQ(Locked(), second);
    EXPECT_EQ(second->CurrentState(), State::Enter);
    EXPECT_NEAR(second->targetPos.z, 2, 1e-4f);
    ASSERT_EQ(QueueLength(), 2u);
    EXPECT_EQ(Queued(0), third);
    world.Frame();
    EXPECT_NEAR(third->targetPos.z, places[0].z, 1e-4f) << "place 0 moves in the same frame";
    EXPECT_NEAR(fourth->targetPos.z, places[2].z, 1e-4f);
    // This is 0.08 s and one frame after the release, still short of the 0.15 s delay. The next
    // 0.1 s goes past it.
    world.Step(0.08f);
    EXPECT_NEAR(fourth->targetPos.z, places[2].z, 1e-4f);
    world.Step(0.1f);
    EXPECT_NEAR(fourth->targetPos.z, places[1].z, 1e-4f) << "place 1 moves after 0.15 s";

    // The queue refills from the timer restarted at the send.
    world.Step(2.6f);
    // One frame and 0.08 + 0.1 + 2.6 = 2.78 s have passed since the send, less than the interval
    // of 3 s. The 0.3 s that follow bring it to 3.08 s and the third customer joins.
    EXPECT_EQ(QueueLength(), 2u);
    world.Step(0.3f);
    EXPECT_EQ(QueueLength(), 3u);

    // The served customer is destroyed at its exit point.
    const engine::Ref<HangarCustomer> leaving(first);
    world.Step(8);
    EXPECT_FALSE(leaving);
}

TEST_F(QueueTest, TutorialSendsTheLastFreeCustomerWithItsOneLineOrder) {
    // The position is where the customer walks to, not where it appears: both start at the
    // tutorial spawn point (5, 0, -5).
    queue->SendCustomerOnPosition({3, 0, 3}, true, desk);
    queue->SendCustomerOnPosition({-3, 0, 3}, true, desk);
    ASSERT_EQ(queue->freeCustomers.size(), 2u);
    HangarCustomer* earlier = queue->freeCustomers[0].Get();
    HangarCustomer* later = queue->freeCustomers[1].Get();
    EXPECT_EQ(later->CurrentState(), State::PositionApproach);
    EXPECT_NEAR(later->transform()->position().x, 5, 0.5f) << "placed at the tutorial spawn point";
    ASSERT_TRUE(StepUntil(later, State::MoneyDance));

    // The order is handed over directly, so the order callback is not asked and ordersDrawn stays
    // at 0. The customer added last goes first.
    queue->ForceSendCustomer(desk, {2, B});
    EXPECT_EQ(queue->freeCustomers.size(), 1u);
    EXPECT_EQ(queue->freeCustomers[0].Get(), earlier);
    EXPECT_EQ(Locked(), later);
    EXPECT_FALSE(later->itemsInHands.has_value()) << "the dance ends when it walks on";
    ASSERT_TRUE(StepUntil(later, State::Wait));
    EXPECT_EQ(later->CurrentOrder(), (HangarCustomer::Order{{2, B}}));
    EXPECT_EQ(ordersDrawn, 0);

    // Without free customers a new one comes from the tutorial spawn point.
    queue->freeCustomers.clear();
    // Locked() returns a customer that holds the desk, so the old entry has to go before it can
    // find the new one.
    queue->lockedReceptions.clear();
    queue->ForceSendCustomer(desk, {1, A});
    HangarCustomer* fresh = Locked();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, later);
    // The zone's own first point is at x = -10, so an x near 5 shows that the tutorial point was
    // used.
    EXPECT_NEAR(fresh->transform()->position().x, 5, 0.5f);
}

TEST_F(QueueTest, MissingSpawnPointsOrTemplatesSendNobody) {
    const struct {
        const char* name;
        bool withTemplate;
        bool withPoints;
        const char* logged;
    } cases[] = {
        {"no spawn points", true, false, "No customer spawn points for zone None"},
        {"no template", false, true, "No customer template for zone None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.ClearLog();
        if (!c.withPoints) queue->spawnPoints.clear();
        if (!c.withTemplate) queue->getTemplateFunc = [](HangarZoneType) { return engine::Template{}; };
        EXPECT_EQ(queue->SendCustomer(desk), nullptr);
        // Longer than the 3 s interval of the queue, so the timer's own attempt to add a customer
        // is covered too.
        world.Step(4);
        EXPECT_EQ(QueueLength(), 0u);
        EXPECT_TRUE(world.LoggedError(c.logged));
    }
}

TEST_F(QueueTest, AZoneWithOnePointSpawnsThere) {
    // Keeps the first point, (-10, 0, 10), which then has to serve alone.
    queue->spawnPoints[HangarZoneType::None].resize(1);
    HangarCustomer* customer = queue->SendCustomer(desk);
    ASSERT_NE(customer, nullptr);
    EXPECT_NEAR(customer->transform()->position().x, -10, 0.5f);
    EXPECT_NEAR(customer->transform()->position().z, 10, 0.5f);
}

TEST_F(QueueTest, CustomersComeFromTheSpawnPointsOfTheirDesksZone) {
    Hangar* hangar = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
    for (const HangarZoneType type : {HangarZoneType::First, HangarZoneType::Second}) {
        HangarZoneController* zone =
            engine::GameObject::Create(engine::EnumName(type))->AddComponent<HangarZoneController>();
        zone->zoneType = type;
        // A zone claims a desk by listing it among its items. The desk is in the second zone only,
        // so its customers must use that zone's points and template.
        if (type == HangarZoneType::Second) zone->upgradableItems = {desk};
        hangar->zones.push_back(zone);
    }
    CustomersSpawnPointsByZone second;
    second.zoneType = HangarZoneType::Second;
    for (const engine::Vector3& at : {engine::Vector3{12, 0, 12}, engine::Vector3{-12, 0, -12}}) {
        engine::Transform* point = engine::GameObject::Create("SpawnPoint", queue->transform())->transform();
        point->SetPosition(at);
        second.spawnPoints.emplace_back(point);
    }
    queue->spawnPointsList.push_back(second);
    std::vector<HangarZoneType> asked;
    // Run again because the list of points has changed and the controller now gets a hangar in
    // which to look up the desk's zone.
    queue->Initialize(
        hangar,
        [&asked](HangarZoneType zone) {
            asked.push_back(zone);
            return engine::Resources::Load("Prefabs/Hangar/Customers/Customer_Capsule");
        },
        [](HangarReception*) {
            return HangarCustomer::Order{{1, A}};
        });

    HangarCustomer* customer = queue->SendCustomer(desk);
    ASSERT_NE(customer, nullptr);
    // One entry means that the template was requested once for this send, and for the desk's zone
    // rather than None.
    EXPECT_EQ(asked, std::vector<HangarZoneType>{HangarZoneType::Second});
    EXPECT_NEAR(customer->transform()->position().x, 12, 0.5f);
    ASSERT_TRUE(StepUntil(customer, State::Wait));
    Serve(customer);
    // From the desk's customer point, (12, 0, 12) is about 15.6 m away and (-12, 0, -12) about
    // 18.4 m. The point (10, 0, 2) would be nearer still, but it belongs to zone None.
    EXPECT_NEAR(customer->targetPos.x, 12, 1e-4f) << "it leaves by its zone's nearest point";
}

}  // namespace
}  // namespace game::customers_test
