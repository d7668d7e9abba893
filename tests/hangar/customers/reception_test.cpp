/*
 * Follows a payment through the reception desk: an order fixes a price, the paying customer turns
 * that price into reward and one money box, and the player on the stack collects the lot. Reward
 * and box count are kept apart, the first being the amount to credit and the second what the stack
 * shows, and both are restored from the player prefs. The tests set prices, capacity and reward
 * directly on the desk and then call the same methods the game code would. Boxes take time to fly,
 * so many checks depend on stepping the world until they have landed. The collection tests also
 * record the order of the money events, and the last test repeats a payment on the authored
 * prefab.
 */
#include <string>
#include <vector>

#include "customers_fixture.h"
#include "framework/event_hubs.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/prefs/player_prefs.h"

namespace game::customers_test {
namespace {

using Order = HangarCustomer::Order;
using Prices = ReceptionPriceSettings::ReceptionPrices;

TEST_F(DeskTest, OrderPriceAddsEveryEntryMatchingATotalExactly) {
    MakeDesk();
    // Row 0 pays 10 + 5 = 15 for two A and one B. Under row 1 the same order pays 100, as B has no
    // entry there. Lines of one and two A are summed first and match the entry for three, 20,
    // rather than the one for two.
    prices.prices = {Prices{0, {{A, 2, 10}, {B, 1, 5}, {A, 3, 20}}}, Prices{1, {{A, 1, 7}, {A, 2, 100}}}};
    const struct {
        const char* name;
        int receptionist;
        Order order;
        int price;
    } cases[] = {
        {"two lines matching two entries", 0, {{2, A}, {1, B}}, 15},
        {"a count without an entry", 0, {{1, A}}, 0},
        {"counts summed per kind", 0, {{1, A}, {2, A}}, 20},
        {"first receptionist prices from its own row", 1, {{2, A}, {1, B}}, 100},
        {"a level without a row pays nothing", 2, {{2, A}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.ClearLog();
        SetReceptionistLevel(c.receptionist);
        // SetOrder adds to this amount, so it has to start from zero in each case.
        desk->precalculatedReward = 0;
        desk->SetOrder(c.order);
        EXPECT_EQ(desk->precalculatedReward, c.price);
        ASSERT_TRUE(desk->CurrentOrder().has_value());
        EXPECT_EQ(*desk->CurrentOrder(), c.order);
        // A missing row is logged as an error, but a count without an entry just pays nothing and
        // is not logged.
        EXPECT_EQ(world.LoggedError("has no price row"), c.receptionist == 2);
    }
    // The fulfilled order is cleared without touching the price still to be paid.
    desk->precalculatedReward = 15;
    desk->SetOrder(std::nullopt);
    EXPECT_FALSE(desk->CurrentOrder().has_value());
    EXPECT_EQ(desk->precalculatedReward, 15);
}

TEST_F(DeskTest, HiringChangesThePriceOfTheNextOrderOnly) {
    MakeDesk();
    SetWorkerLimits({100});
    prices.prices = {Prices{5, {{A, 1, 10}}}, Prices{1, {{A, 1, 30}}}};
    desk->SetOrder(Order{{1, A}});  // no receptionist: the list's first row, whatever its level
    EXPECT_EQ(desk->precalculatedReward, 10);
    // Setting the level raises no event, so the desk's handler is called by hand on the next line.
    // It takes the capacity from the limits above but leaves the price already fixed at 10.
    SetReceptionistLevel(1);
    desk->WorkerUpgrader_OnWorkerUpgraded(1, true);
    EXPECT_EQ(desk->currentCapacity, 100);
    EXPECT_EQ(desk->precalculatedReward, 10);
    desk->SetOrder(Order{{1, A}});
    // The first order has not been paid yet, so the new price is added to it: 10 + 30 = 40.
    EXPECT_EQ(desk->precalculatedReward, 40);
}

TEST_F(DeskTest, FullOnlyWithTheRemoteLimitAndAReceptionist) {
    // The limit is inclusive: a reward of 100 fills a capacity of 100 and 99 does not. A capacity
    // of 0 stands for no receptionist and not for a desk that is full at once, so even 5000 leaves
    // it open. The forced flag overrides the other conditions.
    const struct {
        const char* name;
        int receptionsLimit;
        int capacity;
        int reward;
        bool forced;
        bool full;
    } cases[] = {
        {"reward reached the limit", 1, 100, 100, false, true}, {"reward below the limit", 1, 100, 99, false, false},
        {"no receptionist", 1, 0, 5000, false, false},          {"remote limit off", 0, 100, 5000, false, false},
        {"forced by the tutorial", 0, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRemote({{"receptionsLimit", c.receptionsLimit}});
        MakeDesk();
        InitializeDesk();
        desk->currentCapacity = c.capacity;
        desk->SetMoneyReward(c.reward);
        desk->isForcelyFilled = c.forced;
        EXPECT_EQ(desk->IsMaxCapacityReached(), c.full);
        // The desks of all cases share one item id, so saved values would otherwise be restored
        // into the next desk.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(DeskTest, PaymentCreditsThePriceAndShowsTheFullStateOnce) {
    MakeDesk();
    InitializeDesk();
    // Lets the desk's check at start pass while it is still below its limit, so the event counted
    // below comes from the payment.
    world.Frames(2);
    desk->currentCapacity = 100;
    desk->SetMoneyReward(80);
    desk->precalculatedReward = 30;

    // The payment moves the whole fixed price into the reward, 80 + 30 = 110, and sets the price
    // back to 0. It adds one box whatever the amount. As 110 is above the capacity of 100, the
    // filled indicator appears.
    desk->AddMoneyFromCustomer({0, 1, 2});
    EXPECT_EQ(desk->MoneyReward(), 110);
    EXPECT_EQ(desk->precalculatedReward, 0);
    EXPECT_EQ(desk->MoneyCount(), 1);
    EXPECT_EQ(stack->CurrentBoxesCount(), 1);
    EXPECT_EQ(filledShown, 1);
    ASSERT_TRUE(desk->filledObject);
    EXPECT_EQ(desk->filledObject->transform()->parent(), desk->transform());  // no indicator root: the desk

    world.Step(2);  // the box lands
    desk->precalculatedReward = 5;
    desk->AddMoneyFromCustomer({0, 1, 2});
    EXPECT_EQ(desk->MoneyReward(), 115);
    EXPECT_EQ(desk->MoneyCount(), 2);
    EXPECT_EQ(filledShown, 1) << "an indicator already shown is not shown again";
}

TEST_F(DeskTest, ADeskRestoredFullShowsItsIndicatorAtStart) {
    MakeDesk();
    desk->SetMoneyReward(0);
    InitializeDesk();
    // Set after InitializeDesk but before the first frame. The full state is noticed when that
    // frame runs, without any payment.
    desk->currentCapacity = 50;
    desk->SetMoneyReward(60);
    world.Frame();
    EXPECT_EQ(filledShown, 1);
    world.Frames(3);
    EXPECT_EQ(filledShown, 1);
}

TEST_F(DeskTest, RestoreFliesTwentyBoxesAndPlacesTheRestAfterwards) {
    // At most MaxRestoreFlights boxes, 20 in these cases, are flown and the rest wait in
    // pendingBoxes: 35 leaves 15 waiting. A saved count of 55 is first cut to the capacity of 40,
    // which leaves 20.
    const struct {
        const char* name;
        int saved;
        int restored;
    } cases[] = {
        {"35 boxes", 35, 35},
        {"above the capacity of 40", 55, 40},
        {"a few", 3, 3},
        {"none", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDesk();
        // Set by hand before the count is stored, so the count is saved under the key that
        // InitializeDesk will read: the item id followed by the number of the hangar.
        desk->prefsId = "First+Reception_1_1";
        desk->SetMoneyCount(c.saved);
        InitializeDesk();
        EXPECT_EQ(desk->MoneyCount(), c.restored);
        EXPECT_EQ(LiveBoxes(desk->pendingBoxes), std::max(0, c.restored - HangarReception::MaxRestoreFlights));
        world.Frame();
        // The flights may be spread over several frames, so one frame in there is only an upper
        // bound.
        EXPECT_LE(stack->CurrentBoxesCount(), std::min(c.restored, HangarReception::MaxRestoreFlights));
        world.Step(30);
        EXPECT_TRUE(desk->pendingBoxes.empty());
        EXPECT_EQ(stack->CurrentBoxesCount(), c.restored);
        EXPECT_EQ(stack->BoxesInTransitionCount(), 0);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(DeskTest, APaymentDuringTheRestoreRunWaitsInsteadOfBeingLost) {
    MakeDesk();
    desk->prefsId = "First+Reception_1_1";
    // Of 25 saved boxes, 20 fly and 5 wait, so the payment's box is the sixth in the waiting list.
    desk->SetMoneyCount(25);
    InitializeDesk();
    world.Frame();
    // The case needs a stack that is still taking in restored boxes; on an idle one the payment
    // would not have to wait.
    ASSERT_TRUE(stack->IsBusy());

    desk->precalculatedReward = 40;
    desk->AddMoneyFromCustomer({0, 1, 2});
    // The reward is credited at once although the box is still waiting, so the amount does not
    // depend on when the box is placed.
    EXPECT_EQ(desk->MoneyReward(), 40);
    EXPECT_EQ(LiveBoxes(desk->pendingBoxes), 6);
    EXPECT_EQ(desk->MoneyCount(), 26) << "the waiting payment box is part of the picture";

    world.Step(30);
    EXPECT_EQ(stack->CurrentBoxesCount(), 26);
    EXPECT_TRUE(desk->pendingBoxes.empty());
}

TEST_F(DeskTest, ObsoleteKeysMoveIntoTheFirstHangarOnly) {
    for (const HangarType hangar : {HangarType::Hangar, HangarType::Harbor}) {
        SCOPED_TRACE(engine::EnumName(hangar));
        // The obsolete keys lack the hangar number at the end. They are written again for each
        // hangar, since the first pass removes them.
        engine::PlayerPrefs::SetInt("MoneyOnReception_First+Reception_1", 7);
        engine::PlayerPrefs::SetInt("RewardOnReception_First+Reception_1", 70);
        MakeDesk(hangar);
        InitializeDesk();
        const std::string number = std::to_string(int(hangar));
        EXPECT_EQ(desk->prefsId, "First+Reception_1_" + number);
        const bool moved = hangar == HangarType::Hangar;
        // The first hangar takes over 7 and 70 and deletes the old keys. The other one must leave
        // the old keys alone and start from 0, or one saved amount would be paid out in two
        // hangars.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("MoneyOnReception_First+Reception_1_" + number), moved ? 7 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardOnReception_First+Reception_1_" + number), moved ? 70 : 0);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("MoneyOnReception_First+Reception_1"), !moved);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("RewardOnReception_First+Reception_1"), !moved);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(DeskTest, PlacementIsTheZonePartOfTheItemId) {
    MakeDesk();
    // The part before the plus sign is used in lower case and the number at the end is dropped.
    // The placement is set by InitWithZoneInfo, so the id has to be in place before that call.
    desk->SetItemId("Second+Reception_2");
    desk->InitWithZoneInfo(ZoneInfo{});
    EXPECT_EQ(stack->Placement(), "second_reception");
}

struct CollectionTest : DeskTest {
    // Three separate events write into this one list, so their order relative to each other can be
    // compared, not just their values.
    std::vector<std::string> steps;
    std::vector<std::pair<UpgradeItemType, bool>> collected;

    void SetUp() override {
        DeskTest::SetUp();
        EventsService* events = ServiceHub::EventsService();
        events->AnalyticsEvents().OnMoneyWillChange.Subscribe(this, [this](int amount, Currency, const std::string& p) {
            steps.push_back("track " + std::to_string(amount) + " " + p);
        });
        ServiceHub::MoneyService()->OnMoneyUpdated.Subscribe(
            this, [this](int balance, Currency) { steps.push_back("wallet " + std::to_string(balance)); });
        events->OnMoneyCountUpdated.Subscribe(this,
                                              [this](const engine::Vector3&, int amount, Currency, engine::Canvas*) {
                                                  steps.push_back("fly " + std::to_string(amount));
                                              });
        events->HangarEvents().OnMoneyInStackCollected.Subscribe(
            this, [this](UpgradeItemType type, bool wasFull) { collected.emplace_back(type, wasFull); });
        MakeDesk();
        InitializeDesk();
        // Sets the placement that the tracking event reports, "first_reception" for this desk.
        desk->InitWithZoneInfo(ZoneInfo{});
        world.Frame();
    }
};

TEST_F(CollectionTest, PlayerOnTheStackCollectsInTheMoneyOrderOnceTheBoxLanded) {
    // The sum of 90 and 20 passes the capacity of 100, so the desk is full when the player
    // collects.
    desk->currentCapacity = 100;
    desk->SetMoneyReward(90);
    desk->precalculatedReward = 20;
    desk->AddMoneyFromCustomer({0, 1, 2});
    ASSERT_EQ(filledShown, 1);
    engine::Collider* player = PlayerCollider();
    // The trigger is raised by hand and only marks the player as present. The collecting is done
    // by later steps, which is why the player can arrive before the box has landed.
    stack->OnTriggerEnter(player);

    world.Frame();
    EXPECT_TRUE(steps.empty()) << "nothing is collected while the box is in the air";
    world.Step(2);
    // Tracking comes before the wallet changes and the flying money comes last. Swapping the first
    // two would make the tracking event report on a balance that already includes the amount.
    EXPECT_EQ(steps, (std::vector<std::string>{"track 110 first_reception", "wallet 110", "fly 110"}));
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 110);
    EXPECT_EQ(stack->CurrentBoxesCount(), 0);
    EXPECT_EQ(desk->MoneyReward(), 0);
    EXPECT_EQ(desk->MoneyCount(), 0);
    EXPECT_EQ(filledRemoved, 1);
    EXPECT_FALSE(desk->filledObject);
    // The flag tells that the desk was full before the collection, although its indicator is gone
    // by now.
    EXPECT_EQ(collected, (std::vector<std::pair<UpgradeItemType, bool>>{{UpgradeItemType::Reception, true}}));

    // Standing on an empty stack collects nothing more.
    world.Step(1);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(CollectionTest, OnlyThePlayerCharacterCollects) {
    desk->precalculatedReward = 5;
    desk->AddMoneyFromCustomer({0, 1, 2});
    world.Step(2);

    // Right layer but no player component. The next collider is the reverse, a player on layer 0.
    // Neither may collect, so both conditions are needed.
    engine::GameObject* stranger = engine::GameObject::Create("Worker");
    stranger->SetLayer(engine::Layers::NameToLayer("Character"));
    stack->OnTriggerEnter(stranger->AddComponent<engine::CapsuleCollider>());
    engine::Collider* playerOnDefault = PlayerCollider();
    playerOnDefault->gameObject()->SetLayer(0);
    stack->OnTriggerEnter(playerOnDefault);
    world.Step(1);
    EXPECT_TRUE(steps.empty());

    engine::Collider* player = PlayerCollider();
    stack->OnTriggerEnter(player);
    // Entering and leaving happen without a step in between, so there is no moment at which the
    // stack could be collected.
    stack->OnTriggerExit(player);
    world.Step(1);
    EXPECT_TRUE(steps.empty()) << "the player left before the next step";
}

TEST_F(CollectionTest, NothingToCreditStillClearsTheStack) {
    desk->AddMoneyFromCustomer({0, 1, 2});  // no price fixed
    world.Step(2);
    stack->OnTriggerEnter(PlayerCollider());
    world.Frame();
    // The tracking and the flight are still sent with an amount of 0, but the balance does not
    // change and no wallet entry appears. The stack is emptied all the same.
    EXPECT_EQ(steps, (std::vector<std::string>{"track 0 first_reception", "fly 0"}));
    EXPECT_EQ(stack->CurrentBoxesCount(), 0);
    EXPECT_EQ(collected, (std::vector<std::pair<UpgradeItemType, bool>>{{UpgradeItemType::Reception, false}}));
}

TEST_F(CollectionTest, ForceDestroyMoneyEmptiesTheDeskWithoutCredit) {
    desk->precalculatedReward = 50;
    desk->AddMoneyFromCustomer({0, 1, 2});
    desk->ForceSetFilled();
    EXPECT_EQ(filledShown, 1);
    // Forcing a desk that is already filled must not raise the event a second time.
    desk->ForceSetFilled();
    EXPECT_EQ(filledShown, 1);

    desk->ForceDestroyMoney();
    world.Frame();
    // No tracking, wallet or flight event may appear, as the money is thrown away. The collected
    // event below is still raised, with its flag true because the desk had been forced full.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(stack->CurrentBoxesCount(), 0);
    EXPECT_EQ(desk->MoneyReward(), 0);
    EXPECT_FALSE(desk->isForcelyFilled);
    EXPECT_EQ(filledRemoved, 1);
    EXPECT_EQ(collected, (std::vector<std::pair<UpgradeItemType, bool>>{{UpgradeItemType::Reception, true}}));
}

TEST_F(DeskTest, StackKeepsOneBoxAboveItsCapacity) {
    MakeDesk(HangarType::Hangar, 1);  // 4 columns of 1
    InitializeDesk();
    world.Frame();
    // Eight payments are more than the stack can show. The count settles at 4 + 1 = 5, and the
    // surplus payments add no further boxes.
    for (int i = 0; i < 8; ++i) {
        desk->AddMoneyFromCustomer({0, 1, 2});
        world.Step(2);
    }
    EXPECT_EQ(stack->MaxBoxesCount(), 4);
    EXPECT_EQ(stack->CurrentBoxesCount(), 5);
    EXPECT_TRUE(stack->IsFull());
}

TEST(ReceptionPriceSettingsTest, InfoGroupsEntriesByKindAndCount) {
    ReceptionPriceSettings settings;
    settings.prices = {Prices{0, {{A, 1, 10}, {A, 2, 20}}}, Prices{1, {{A, 1, 12}, {B, 1, 5}}}};
    const auto info = settings.GetInfo();
    // The result goes from kind to count to a list of pairs of receptionist level and price, in
    // the order of the rows. One A costs 10 at level 0 and 12 at level 1. A missing kind or count
    // makes at() throw, which fails the test.
    EXPECT_EQ(info.at(A).at(1), (std::vector<std::pair<int, int>>{{0, 10}, {1, 12}}));
    EXPECT_EQ(info.at(A).at(2), (std::vector<std::pair<int, int>>{{0, 20}}));
    EXPECT_EQ(info.at(B).at(1), (std::vector<std::pair<int, int>>{{1, 5}}));
}

}  // namespace
}  // namespace game::customers_test

namespace game::customers_test {
namespace {

TEST_F(CustomersTest, AuthoredReceptionTakesPaymentsOnItsStack) {
    engine::GameObject* object = engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Customers/Reception"));
    // The assertions stop the test before a null object or component is used; the plain
    // expectations let it go on.
    ASSERT_NE(object, nullptr);
    HangarReception* desk = object->GetComponent<HangarReception>();
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(desk->MoneyStack(), nullptr);
    ASSERT_NE(desk->Prices(), nullptr);
    EXPECT_FALSE(desk->Prices()->Prices().empty());
    EXPECT_EQ(desk->QueuePoints().size(), 3u);
    EXPECT_NE(desk->CustomerTargetPoint(), nullptr);
    EXPECT_NE(desk->WorkerTargetPoint(), nullptr);
    ASSERT_EQ(desk->WorkerUpgrades().size(), 3u);
    EXPECT_NE(desk->WorkerUpgrades()[0].DataAs<ReceptionWorkerData>(), nullptr);

    desk->SetItemId("First+Reception_1");
    desk->SetHangarId(HangarType::Hangar);
    desk->minLevelToUnlcok = 0;
    desk->Initialize({}, ZoneInfo{});
    world.Frame();
    desk->SetOrder(HangarCustomer::Order{{2, BoxType::UnpackJar}});
    // The price of two jars comes from the prefab's own settings, so changing that data means
    // changing this number and the reward expected at the end.
    EXPECT_EQ(desk->precalculatedReward, 20);
    desk->AddMoneyFromCustomer(desk->CustomerTargetPoint()->position() + engine::Vector3{0, 1, 0});
    world.Step(2);
    EXPECT_EQ(desk->MoneyStack()->CurrentBoxesCount(), 1);
    EXPECT_EQ(desk->MoneyStack()->BoxesInTransitionCount(), 0);
    EXPECT_EQ(desk->MoneyStack()->MaxBoxesCount(), 40);
    EXPECT_EQ(desk->MoneyReward(), 20);
}

}  // namespace
}  // namespace game::customers_test
