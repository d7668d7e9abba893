/*
 * Follows a hangar customer through its states: walking to the desk, ordering, receiving boxes,
 * paying and leaving, with the blocked desk, the unseen bubble and the money dance as side paths.
 * The fixture adds a customer of the real template to the desk of DeskTest and records what it
 * reports. Tests move it with SendToDesk and StepUntil, then raise the events of its box spot by
 * hand in place of real deliveries. The customer, its spot, its bubble and the desk each hold part
 * of the same order, so most checks compare several of them after one step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "character/animation_controller.h"
#include "character/box_targets.h"
#include "customers_fixture.h"
#include "framework/event_hubs.h"
#include "framework/on_screen_checker.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh.h"
#include "platform/time/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace game::customers_test {
namespace {

using State = HangarCustomer::BehaviourState;
using Order = HangarCustomer::Order;

// A floor on the navigation mesh, a desk at the origin and a customer of the authored template.
struct CustomerTest : DeskTest {
    HangarCustomer* customer = nullptr;
    // The state in which each target was reached, in order; MakeCustomer empties it.
    std::vector<State> reached;
    int served = 0;
    std::vector<bool> fulfilledByPlayer;
    // Count first, then kind: three boxes of A. The customer asks for it through a callback, so a
    // test may change it until the order is placed.
    Order nextOrder{{3, A}};

    void SetUp() override {
        DeskTest::SetUp();
        MakeFloor();
        MakeDesk();
        InitializeDesk();
        // Prices three boxes of A at 30, matching nextOrder; a test that expects a reward depends
        // on both.
        prices.prices = {ReceptionPriceSettings::ReceptionPrices{0, {{A, 3, 30}}}};

        ServiceHub::EventsService()->HangarEvents().OnCustomerOrderFulfilled.Subscribe(
            this, [this](bool byPlayer) { fulfilledByPlayer.push_back(byPlayer); });
        MakeCustomer();
    }

    // A customer of the authored template standing 8 m in front of the desk.
    void MakeCustomer() {
        // May be called again within a test: the pointer and the records then belong to the new
        // customer, while the previous one stays in the world.
        reached.clear();
        engine::GameObject* object =
            engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Customers/Customer_Capsule"),
                                engine::Vector3{0, 0, 8}, engine::Math::Identity());
        // A fatal check leaves only this function, so the caller carries on even when the template
        // fails to load.
        ASSERT_NE(object, nullptr);
        customer = object->GetComponent<HangarCustomer>();
        ASSERT_NE(customer, nullptr);
        customer->OnReachedTarget.Subscribe(this, [this](HangarCustomer*, State s) { reached.push_back(s); });
        customer->OnCustomerOrderFullfilled.Subscribe(this, [this](HangarCustomer*) { ++served; });
    }

    // Initialize comes first, giving the customer its desk and its source of orders; the movement
    // point then starts the walk from z = 8 to z = 2.
    void SendToDesk() {
        customer->Initialize([this] { return nextOrder; }, desk);
        customer->SetMovementPoint({0, 0, 2});
    }
    // Runs a frame before each look at the state, so a state that lasts less than a frame can be
    // missed. On timeout it records a failure with the position, target and agent data and returns
    // false, which lets the caller stop with ASSERT_TRUE.
    bool StepUntil(State state, float seconds = 10) {
        for (int i = 0; i < int(seconds / world.frameLength()); ++i) {
            world.Frame();
            if (customer->CurrentState() == state) return true;
        }
        const engine::Vector3 p = customer->transform()->position();
        ADD_FAILURE() << "at " << p.x << "," << p.y << "," << p.z << " target " << customer->targetPos.z << " stopped "
                      << customer->Agent()->isStopped() << " remaining " << customer->Agent()->remainingDistance()
                      << " state " << engine::EnumName(customer->CurrentState());
        return false;
    }
    CustomerBoxesTarget* Spot() const { return customer->customerBoxesTarget.Get(); }
    // Gives the bubble's lines in the order of its cell map. No bubble and a bubble without cells
    // both give an empty list, so a test that cares about the difference has to check popup
    // itself.
    std::vector<std::string> CellTexts() const {
        std::vector<std::string> texts;
        const CustomerOrderPopup* popup = customer->popup.Get();
        if (!popup) return texts;
        for (const auto& [type, cell] : popup->cells)
            if (cell) texts.push_back(cell->GetComponentInChildren<engine::Text>(true)->text());
        return texts;
    }
};

TEST_F(CustomerTest, CreatedInTheQueueWithItsSpotClosed) {
    EXPECT_EQ(customer->CurrentState(), State::InQueue);
    // A positive value means that the countdown to the next camera check is running.
    EXPECT_GT(customer->currentTime, 0);
    ASSERT_NE(Spot(), nullptr);
    EXPECT_TRUE(Spot()->ShouldDestroyBoxes);
    EXPECT_EQ(Spot()->levelType, LevelType::Default);
    // The spot takes no boxes until an order exists; its collider is enabled on arrival.
    EXPECT_FALSE(customer->boxesTargetCollider->enabled());
    EXPECT_TRUE(customer->onScreenChecker);
    EXPECT_FALSE(customer->animationController) << "the template has no animator";
    EXPECT_TRUE(customer->Agent()->updateRotation);
}

TEST_F(CustomerTest, OrdersOnArrivalAndShowsItsBubble) {
    SendToDesk();
    EXPECT_EQ(customer->CurrentState(), State::Enter);
    ASSERT_TRUE(StepUntil(State::Wait));
    // The arrival is reported under the state the customer walked in, Enter, not under Wait, which
    // it takes on afterwards.
    EXPECT_EQ(reached, (std::vector<State>{State::Enter}));
    EXPECT_EQ(customer->CurrentOrder(), nextOrder);
    // Lists the kinds still wanted, not their numbers: three boxes of A make one entry.
    EXPECT_EQ(Spot()->BoxesCountByType, (std::vector<BoxType>{A}));
    EXPECT_TRUE(customer->boxesTargetCollider->enabled());
    ASSERT_TRUE(desk->CurrentOrder().has_value());
    EXPECT_EQ(desk->precalculatedReward, 30);
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"x3"}));

    // It holds its place while it waits.
    const engine::Vector3 at = customer->transform()->position();
    // A second arrival or a drift of the agent during the wait would show up in the two checks
    // below.
    world.Step(1);
    EXPECT_EQ(customer->transform()->position(), at);
    EXPECT_EQ(reached.size(), 1u);
}

TEST_F(CustomerTest, EachBoxLowersItsLineAndTheLastClosesTheKind) {
    SendToDesk();
    ASSERT_TRUE(StepUntil(State::Wait));
    const std::vector<std::vector<std::string>> bubbles = {{"x2"}, {"x1"}, {}};
    for (const auto& expected : bubbles) {
        // Only the event is raised, with no box object behind it; the count falls 3, 2, 1 and the
        // line disappears with the last box.
        Spot()->OnBoxAdded.Raise(A);
        EXPECT_EQ(CellTexts(), expected);
    }
    EXPECT_TRUE(customer->CurrentOrder().empty());
    EXPECT_TRUE(Spot()->BoxesCountByType.empty());
    // The kind is closed once its count is used up, so the spot itself turns the box away.
    EXPECT_FALSE(Spot()->AddBoxCondition(A)) << "a fourth box is refused";
    Spot()->OnBoxAdded.Raise(B);  // a kind not ordered changes nothing
    EXPECT_TRUE(customer->CurrentOrder().empty());
}

TEST_F(CustomerTest, FulfilmentReportsWhoHandedTheLastBoxThenLeaves) {
    const struct {
        const char* name;
        BoxHolderType lastGiver;
        bool byPlayer;
    } cases[] = {{"the player", BoxHolderType::Character, true}, {"a receptionist", BoxHolderType::Worker, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each giver gets a fresh customer, because the one before has already left the desk.
        MakeCustomer();
        served = 0;
        fulfilledByPlayer.clear();
        SendToDesk();
        ASSERT_TRUE(StepUntil(State::Wait));
        for (int i = 0; i < 3; ++i) Spot()->OnBoxAdded.Raise(A);
        // Set before the event: the customer looks at the last giver while it handles the
        // fulfilment.
        Spot()->LastHolderType = c.lastGiver;
        Spot()->OnOrderFullfilled.Raise();

        // Without an animator the customer pays at once.
        EXPECT_EQ(served, 1);
        EXPECT_EQ(fulfilledByPlayer, std::vector<bool>{c.byPlayer});
        EXPECT_EQ(customer->CurrentState(), State::Exit);
        // The desk must be free again here, or the customer of the next case could not order.
        EXPECT_FALSE(desk->CurrentOrder().has_value());
        EXPECT_FALSE(customer->popup);
        Spot()->OnOrderFullfilled.Raise();
        EXPECT_EQ(served, 1) << "reported once";

        customer->SetMovementPoint({0, 0, 10});
        // None follows the last arrival, which is still reported as Exit.
        ASSERT_TRUE(StepUntil(State::None));
        EXPECT_EQ(reached.back(), State::Exit);
    }
}

TEST_F(CustomerTest, WithAnAnimatorItPaysOneUnscaledSecondAfterItsLastBox) {
    // A customer whose template has an animator (set before the object first wakes).
    engine::GameObject* holder = engine::GameObject::Create("Inactive");
    // An object under an inactive parent does not wake, which leaves time to give it an animator.
    holder->SetActive(false);
    engine::GameObject* object =
        engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Customers/Customer_Capsule"), holder->transform());
    customer = object->GetComponent<HangarCustomer>();
    customer->animator = object->AddComponent<engine::Animator>();
    // Leaving the inactive holder wakes the customer, so the animator has to be assigned before
    // this line; the controller checked below is set up on waking.
    object->transform()->SetParent(nullptr, false);
    object->transform()->SetPosition({0, 0, 8});
    holder->SetActive(true);
    object->SetActive(true);
    ASSERT_TRUE(customer->animationController);
    // As the queue does: the served customer walks away.
    customer->OnCustomerOrderFullfilled.Subscribe(this, [this](HangarCustomer* c) {
        ++served;
        c->SetMovementPoint({0, 0, 12});
    });

    SendToDesk();
    ASSERT_TRUE(StepUntil(State::Wait));
    for (int i = 0; i < 3; ++i) Spot()->OnBoxAdded.Raise(A);
    Spot()->OnOrderFullfilled.Raise();
    EXPECT_FALSE(desk->CurrentOrder().has_value()) << "the desk forgets the order at once";
    EXPECT_FALSE(customer->popup);

    engine::Time::SetTimeScale(0.25f);
    // At a quarter of the time scale these 0.9 s are only 0.225 s of scaled time. Payment comes
    // between 0.9 and 1.1 s, so the delay runs on unscaled time.
    world.Step(0.9f);
    EXPECT_EQ(served, 0);
    // The desk and the bubble are already cleared, but the customer keeps waiting until it has
    // paid.
    EXPECT_EQ(customer->CurrentState(), State::Wait);
    world.Step(0.2f);
    EXPECT_EQ(served, 1);
    EXPECT_EQ(fulfilledByPlayer.size(), 1u);
    EXPECT_EQ(customer->CurrentState(), State::Exit);
    // The time scale is global and would slow down whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(CustomerTest, ABlockedCustomerOrdersOnceTheDeskIsEmptied) {
    desk->ForceSetFilled();
    SendToDesk();
    ASSERT_TRUE(StepUntil(State::ReceptionBlocked));
    world.Step(1);
    EXPECT_EQ(customer->CurrentState(), State::ReceptionBlocked);
    // Standing before a full desk is not yet an arrival: Enter is reported only when the order can
    // be placed.
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(customer->CurrentOrder().empty());
    EXPECT_FALSE(customer->popup);
    EXPECT_FALSE(desk->CurrentOrder().has_value());

    desk->ForceDestroyMoney();
    // One frame is enough, since the blocked customer looks at the desk again by itself and needs
    // no new movement point.
    world.Frame();
    EXPECT_EQ(customer->CurrentState(), State::Wait);
    EXPECT_EQ(reached, (std::vector<State>{State::Enter}));
    EXPECT_EQ(customer->CurrentOrder(), nextOrder);
}

TEST_F(CustomerTest, ABubbleForACustomerOffScreenWaitsUntilItIsSeen) {
    IsItemOnScreenChecker* checker = customer->onScreenChecker.Get();
    // No camera moves in this test, so the flag and its event are set by hand. The event carries
    // "inside", so false means that the customer has gone out of view.
    checker->isOutsideOfCamera = true;
    checker->OnInsideCameraStateChanged.Raise(false);
    EXPECT_FALSE(Spot()->ShouldUseTween);

    SendToDesk();
    ASSERT_TRUE(StepUntil(State::Wait));
    // The order is placed as usual; only the bubble is put off, and this flag remembers that it is
    // owed.
    EXPECT_TRUE(customer->shouldCreapePopup);
    EXPECT_FALSE(customer->popup);
    // Taken off before the bubble exists, so it must open with 3 - 1 = 2 boxes and not with the
    // original order.
    Spot()->OnBoxAdded.Raise(A);

    checker->isOutsideOfCamera = false;
    checker->OnInsideCameraStateChanged.Raise(true);
    EXPECT_TRUE(Spot()->ShouldUseTween);
    EXPECT_FALSE(customer->shouldCreapePopup);
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"x2"})) << "filled with the current counts";
}

// Fulfilment cancels the bubble that is still owed. Otherwise a customer on its way out would open
// one for an order that is done.
TEST_F(CustomerTest, AnOrderFulfilledBeforeItWasSeenNeverMakesABubble) {
    IsItemOnScreenChecker* checker = customer->onScreenChecker.Get();
    checker->isOutsideOfCamera = true;
    SendToDesk();
    ASSERT_TRUE(StepUntil(State::Wait));
    for (int i = 0; i < 3; ++i) Spot()->OnBoxAdded.Raise(A);
    Spot()->OnOrderFullfilled.Raise();
    checker->isOutsideOfCamera = false;
    checker->OnInsideCameraStateChanged.Raise(true);
    EXPECT_FALSE(customer->popup);
}

// Entering a walking state starts the countdown to a camera check. Once the customer has been
// seen, the check is not repeated, except in Exit, where the countdown starts again.
TEST_F(CustomerTest, CameraRecheckStopsOnceSeenWhileWalking) {
    const struct {
        State state;
        bool keepsChecking;
    } cases[] = {{State::Enter, false}, {State::InQueue, false}, {State::PositionApproach, false}, {State::Exit, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.state));
        customer->ForceSetState(c.state);
        EXPECT_FLOAT_EQ(customer->currentTime, customer->TimeToCheckCamera);
        // Without a far target the customer could arrive within the 0.3 s and change state, and
        // the countdown would then say nothing about the state under test.
        customer->targetPos = {0, 0, -15};  // far: no arrival
        world.Step(0.3f);
        EXPECT_EQ(customer->currentTime > 0, c.keepsChecking);
    }
    for (const State disarmed : {State::None, State::Wait, State::MoneyDance, State::ReceptionBlocked}) {
        customer->ForceSetState(disarmed);
        // -1 marks the countdown as switched off, as distinct from one that has run out.
        EXPECT_EQ(customer->currentTime, -1);
    }
}

TEST_F(CustomerTest, TutorialCustomerDancesWithMoneyUntilSentOn) {
    // The same movement call leads to another end here: from PositionApproach the arrival starts
    // the dance instead of an order.
    customer->ForceSetState(State::PositionApproach);
    customer->SetMovementPoint({2, 0, 6});
    ASSERT_TRUE(StepUntil(State::MoneyDance));
    ASSERT_TRUE(customer->itemsInHands.has_value());
    ASSERT_EQ(customer->itemsInHands->size(), customer->moneyRoots.size());
    // A copy of the refs, because itemsInHands is emptied when the customer is sent on and the
    // objects are checked after that.
    std::vector<engine::Ref<engine::GameObject>> money = *customer->itemsInHands;
    for (size_t i = 0; i < money.size(); ++i) {
        ASSERT_TRUE(money[i]);
        // Items and roots go by the same index, one bundle to each root.
        EXPECT_EQ(money[i]->transform()->parent(), customer->moneyRoots[i].Get());
        const Box* box = money[i]->GetComponent<Box>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->BoxType(), BoxType::Dollars);
        // The money is only held for show; with its collider off it takes no part in collisions.
        EXPECT_FALSE(box->Collider()->enabled());
    }
    world.Step(0.5f);
    EXPECT_EQ(customer->CurrentState(), State::MoneyDance);

    customer->SetMovementPoint({0, 0, 2});
    EXPECT_FALSE(customer->itemsInHands.has_value());
    // The list is cleared at once, but the objects are gone only after a frame.
    world.Frame();
    for (const auto& m : money) EXPECT_FALSE(m);
}

TEST_F(CustomerTest, BubbleCellsFollowTheOrder) {
    CustomerOrderPopup* popup = engine::InstantiateAs<CustomerOrderPopup>(
        engine::Resources::Load("Prefabs/Hangar/Customers/CustomerOrderPopup"));
    ASSERT_NE(popup, nullptr);
    const float width = popup->defaultCellWidth;
    EXPECT_GT(width, 0);
    auto widthOf = [&](BoxType type) {
        return popup->cells.at(type)->GetComponent<engine::LayoutElement>()->preferredWidthValue;
    };

    // Nine fits the default width; a count of two digits, from 10 on, makes the cell 60 wider.
    popup->FillOrder({{9, A}, {10, B}});
    ASSERT_EQ(popup->cells.size(), 2u);
    EXPECT_EQ(widthOf(A), width);
    EXPECT_EQ(widthOf(B), width + 60);
    // Kept apart from the map, which drops its entry for B at the next fill.
    const engine::Ref<engine::GameObject> cellOfB = popup->cells.at(B);
    EXPECT_EQ(cellOfB->transform()->parent(), popup->ordersRoot.Get());

    // A second fill replaces the first: B's cell is destroyed, and A's goes from one digit to two,
    // so its width has to be worked out again.
    popup->FillOrder({{12, A}});
    world.Frame();
    ASSERT_EQ(popup->cells.size(), 1u);
    EXPECT_EQ(widthOf(A), width + 60);
    EXPECT_EQ(popup->cells.at(A)->GetComponentInChildren<engine::Text>(true)->text(), "x12");
    EXPECT_FALSE(cellOfB);
}

}  // namespace
}  // namespace game::customers_test
