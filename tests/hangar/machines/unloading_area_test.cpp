/*
 * Follows an unloading bay and its truck through deliveries on simulated time. A step is written
 * as delivery size, seconds between trucks and an optional price. The truck drives for about a
 * second and hands its load to the piles, which restarts the countdown; it leaves half a second
 * later. When the piles are still full it waits up to 5 s, and boxes that were not taken disappear
 * with it. A refill event calls the truck early to top the piles up.
 */
#include <gtest/gtest.h>

#include "machines_fixture.h"

namespace game::machines_test {
namespace {

using Unloading = MachinesWorld;

// Counts only the references that still hold a box, because the truck's lists may contain empty
// ones.
int TruckBoxes(const HangarSupplyTransport* truck) {
    int n = 0;
    for (const auto& [pile, boxes] : truck->SpawnedBoxes())
        for (const auto& box : boxes)
            if (box) ++n;
    return n;
}

TEST(ClockTimerFormat, RoundsToWholeSecondsHalfToEven) {
    struct Case {
        float time;
        const char* minutes;
        const char* seconds;
    };
    // Rounding comes before the split into minutes: 59.7 becomes 60 and so 01:00, never 00:60.
    // Halves go to the even second, so 0.5 gives 0 and 1.5 gives 2.
    const Case cases[] = {{59.7f, "01", "00"}, {9.4f, "00", "09"}, {75.2f, "01", "15"}, {0.5f, "00", "00"},
                          {1.5f, "00", "02"},  {0, "00", "00"},    {600, "10", "00"}};
    for (const Case& c : cases) {
        const auto [minutes, seconds] = ClockTimer::Format(c.time);
        EXPECT_EQ(minutes, c.minutes) << c.time;
        EXPECT_EQ(seconds, c.seconds) << c.time;
    }
}

TEST_F(Unloading, DeliveryIsSharedOverThePilesInOrder) {
    struct Case {
        int capacity;
        int piles;
        std::vector<int> expected;
    };
    // Shares are the load divided by the pile count, rounded up, until it runs out: 7 over two
    // piles gives 4 and then 3.
    const Case cases[] = {{10, 3, {4, 4, 2}}, {7, 2, {4, 3}}, {1, 2, {1, 0}}};
    for (const Case& c : cases) {
        auto* bay = Start(MakeBay({{c.capacity, 10}}, c.piles));
        world.Step(2);  // called in the first frame, one second's drive, flights of 0.5 s
        EXPECT_EQ(Counts(bay->Piles()), c.expected) << c.capacity << " over " << c.piles;
        // Switches the finished bay off so that it doesn't keep running beside the next case.
        bay->gameObject()->SetActive(false);
    }
}

TEST_F(Unloading, TheTruckComesOnItsCountdownAndLeavesHalfASecondAfterTheHandOver) {
    auto* bay = Start(MakeBay({{4, 3}}));
    // The first truck doesn't wait for a countdown, so the clock starts at zero.
    EXPECT_EQ(bay->clocks->textSeconds->text(), "00");
    world.Step(1.1f);  // arrived and handed over
    EXPECT_FALSE(bay->isCarWaiting);
    EXPECT_EQ(TruckBoxes(truck), 0);
    // The countdown restarts at the hand-over; the truck drives off 0.5 s later.
    EXPECT_NEAR(bay->currentWaitTime, 3 - 0.1f, 0.07f);
    // About 2.9 s are left, which the clock rounds up to 3.
    EXPECT_EQ(bay->clocks->textSeconds->text(), "03");
    const engine::Vector3 parked = truck->movingRoot->position();
    world.Step(0.3f);
    // About 1.4 s after the start, still just before the departure.
    EXPECT_EQ(truck->movingRoot->position(), parked);
    world.Step(1.5f);
    EXPECT_EQ(truck->movingRoot->position(), truck->endPoint->position());
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{2, 2}));
    EXPECT_TRUE(bay->fullRoot->activeSelf());

    // Piles still full at the next arrival: the truck waits 5 s, then leaves with its load.
    world.Step(2.5f);
    // The 3 s countdown ran out at about 4 s and the drive took one more, so at 5.4 s the truck
    // has been waiting for roughly 0.4 s.
    EXPECT_TRUE(bay->isCarWaiting);
    EXPECT_EQ(TruckBoxes(truck), 4);
    world.Step(5.0f);
    EXPECT_FALSE(bay->isCarWaiting);
    world.Step(1.1f);
    EXPECT_EQ(TruckBoxes(truck), 0);
    // The refused load is destroyed once the truck has driven off; the 4 boxes left are those on
    // the piles.
    EXPECT_EQ(LiveBoxes(), 4);
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{2, 2}));
}

TEST_F(Unloading, AWaitingTruckHandsOverOnceThePilesAreEmptied) {
    auto* bay = Start(MakeBay({{4, 20}}));
    world.Step(2);
    bay->ForceLaunchCar();  // a second delivery while the piles still hold the first
    world.Step(1.1f);
    ASSERT_TRUE(bay->isCarWaiting);
    // A value of -1 means that no countdown is running while a truck is on its way or waiting.
    EXPECT_EQ(bay->currentWaitTime, -1);
    // Well inside the 5 s wait, so the truck is still there when the piles are emptied.
    world.Step(2);
    Empty(bay->Piles()[0].Get());
    Empty(bay->Piles()[1].Get());
    world.Step(0.1f);
    EXPECT_FALSE(bay->isCarWaiting);
    EXPECT_FALSE(truck->IsWaiting());
    // The full 20 s start again at the hand-over, not at the truck's arrival.
    EXPECT_NEAR(bay->currentWaitTime, 20, 0.2f);
    world.Step(1);
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{2, 2}));
}

TEST_F(Unloading, ARewardedRefillTopsThePilesUpAndTheSurplusLeavesWithTheTruck) {
    auto* bay = Start(MakeBay({{6, 30}}));
    world.Step(3);
    // Each pile's share is 3, so the refill finds one pile empty and the other full.
    Empty(bay->Piles()[0].Get());
    ASSERT_EQ(Counts(bay->Piles()), (std::vector<int>{0, 3}));
    ServiceHub::EventsService()->HangarEvents().ForceUpdateFillLoadingZones();
    EXPECT_EQ(bay->currentWaitTime, -1);
    world.Step(1.1f);
    EXPECT_FALSE(bay->isForceFill);
    EXPECT_EQ(TruckBoxes(truck), 3);  // the second pile had no room
    world.Step(3);
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{3, 3}));
    EXPECT_EQ(TruckBoxes(truck), 0);
    EXPECT_EQ(LiveBoxes(), 6);
    // The countdown restarted at the hand-over, about 3 s ago.
    EXPECT_NEAR(bay->currentWaitTime, 30 - 3, 0.2f);
}

TEST_F(Unloading, ARefillRightAfterAHandOverIsNotTurnedRoundByThePendingDeparture) {
    auto* bay = Start(MakeBay({{4, 30}}));
    world.Step(1.1f);  // handed over; the departure is 0.5 s away
    Empty(bay->Piles()[0].Get());
    // This call falls into the half second before the departure. If that pending departure still
    // took effect, it would send the truck away with the new load.
    ServiceHub::EventsService()->HangarEvents().ForceUpdateFillLoadingZones();
    world.Step(3);
    EXPECT_FALSE(bay->isForceFill);
    EXPECT_EQ(Counts(bay->Piles())[0], 2);
    EXPECT_EQ(truck->movingRoot->position(), truck->endPoint->position());
}

TEST_F(Unloading, ALoadABusyPileRefusesLeavesWithTheTruck) {
    auto* bay = Start(MakeBay({{4, 30}}));
    PileOfBoxes* busy = bay->Piles()[1].Get();
    busy->currentGeneralInteractionObject = busy->gameObject();
    // At 1.4 s the truck has handed over but not left, so the two refused boxes are still on it.
    world.Step(1.4f);
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{2, 0}));
    EXPECT_EQ(TruckBoxes(truck), 2);
    world.Step(2);  // driven off: the refused boxes are gone with it
    EXPECT_EQ(TruckBoxes(truck), 0);
    EXPECT_EQ(LiveBoxes(), 2);
}

TEST_F(Unloading, ATopUpOfAnOverfullPileGivesNothing) {
    auto* bay = Start(MakeBay({{4, 30}}));
    world.Step(3);
    Put(bay->Piles()[0].Get(), BoxType::Pink, 3);  // 5 on a pile whose share is 2
    ServiceHub::EventsService()->HangarEvents().ForceUpdateFillLoadingZones();
    world.Step(3);
    // The room on the first pile is 2 - 5 = -3. It has to count as no room, and the refill must
    // still end.
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{5, 2}));
    EXPECT_FALSE(bay->isForceFill);
}

TEST_F(Unloading, ABayNotBoughtIgnoresTheRefillAndCallsItsTruckOnceBought) {
    auto* bay = Start(MakeBay({{4, 30, 100}}));
    ServiceHub::EventsService()->HangarEvents().ForceUpdateFillLoadingZones();
    world.Step(2);
    // The refill is dropped, not kept for later; the delivery further down comes from the
    // purchase.
    EXPECT_FALSE(bay->isForceFill);
    EXPECT_EQ(TruckBoxes(truck), 0);
    EXPECT_EQ(truck->movingRoot->position(), truck->endPoint->position());
    EXPECT_FALSE(bay->fullRoot->activeSelf());

    ServiceHub::MoneyService()->ChangeMoneyCount(100, Currency::money);
    bay->Upgrade(false, false);
    ASSERT_TRUE(bay->IsUnlocked());
    world.Step(2);
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{2, 2}));
}

TEST_F(Unloading, APausedOrSwitchedOffBayKeepsItsCountdown) {
    auto* bay = Start(MakeBay({{4, 10}}));
    world.Step(2);
    const float left = bay->currentWaitTime;
    // The pause and the enabled state are tried one after the other, since each must stop the
    // countdown by itself.
    bay->ChangeCounterState(true);
    world.Step(3);
    EXPECT_FLOAT_EQ(bay->currentWaitTime, left);
    bay->ChangeCounterState(false);
    bay->SetEnable(false);
    world.Step(3);
    EXPECT_FLOAT_EQ(bay->currentWaitTime, left);
    bay->SetEnable(true);
    world.Step(1);
    // The countdown goes on from the kept value, without restarting or catching up on the 6 s that
    // passed.
    EXPECT_NEAR(bay->currentWaitTime, left - 1, 0.07f);
}

TEST_F(Unloading, StatsAndTheNearestPile) {
    auto* bay = Start(MakeBay({{4, 10}, {7, 10, 50}}));
    const auto stats = bay->GetUpgradeStats();
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].statValue, "+20%");
    EXPECT_EQ(stats[1].statName, "STORAGE");
    EXPECT_EQ(stats[1].statValue, "+3");
    // No truck has arrived yet, so every pile is empty and the answer is null.
    EXPECT_EQ(bay->GetNearestNotEmptyPilePosition({0, 0, 0}), nullptr);
    world.Step(2);
    EXPECT_EQ(bay->GetNearestNotEmptyPilePosition({5, 0, 0}), bay->Piles()[1].Get());
    EXPECT_EQ(bay->GetNearestNotEmptyPilePosition({1, 0, 0}), bay->Piles()[0].Get());
    EXPECT_EQ(bay->CurrentBoxesCount(), 4);
}

TEST_F(Unloading, AStepWithoutDataOrATruckShortOfSpawnPointsIsLoggedNotFatal) {
    auto* bay = MakeBay({}, 3);
    bay->upgradeInfos.push_back(ItemUpgradeInfo{});
    Start(bay);
    EXPECT_TRUE(world.LoggedError("No unloading area data"));
    // Frames have to run without step data too, as the bay stays active in the world.
    world.Step(2);

    auto* shortTruck = MakeBay({{6, 10}}, 3);
    // Removed before Start, where the check is made. Two spawn points are left for three piles, so
    // the third pile gets no load.
    truck->spawnPoints.pop_back();
    Start(shortTruck);
    EXPECT_TRUE(world.LoggedError("fewer spawn points than piles"));
    world.Step(2);
    EXPECT_EQ(Counts(shortTruck->Piles()), (std::vector<int>{2, 2, 0}));
}

}  // namespace
}  // namespace game::machines_test

namespace game::machines_test {
namespace {

TEST_F(Unloading, TheTruckRingFillsOverTheWaitAndShrinksAwayOnLeaving) {
    UnloadingArea* bay = MakeBay({{4, 30}});
    engine::GameObject* ring = engine::GameObject::Create("Ring", truck->movingRoot.Get());
    engine::GameObject* fillGo = engine::GameObject::Create("Fill", ring->transform());
    auto* fill = fillGo->AddComponent<engine::Image>();
    auto* timer = ring->AddComponent<RadialColorTimer>();
    timer->radialFill = fill;
    truck->timer = timer;
    bay->gameObject()->SetActive(true);  // woken, never set up: the truck runs alone
    EXPECT_EQ(truck->movingRoot->position(), truck->endPoint->position());
    EXPECT_EQ(ring->transform()->localScale(), engine::Vector3(0, 0, 0));

    int elapsed = 0;
    // The handler refers to a local variable, so it must be unsubscribed before the test returns.
    truck->OnTimerElapsed.Subscribe(this, [&elapsed] { ++elapsed; });
    truck->LaunchWaitTimer(2);
    world.Step(1);
    EXPECT_EQ(ring->transform()->localScale(), engine::Vector3(1, 1, 1));
    // One second of a 2 s wait fills half of the ring.
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.07f);
    world.Step(1.1f);
    EXPECT_EQ(elapsed, 1);
    EXPECT_FALSE(truck->IsWaiting());

    truck->LaunchWaitTimer(2);
    // Cancels the wait; the 3 s that follow are longer than the 2 s timer and would show a late
    // event.
    truck->DisableTimer();
    world.Step(3);
    EXPECT_EQ(elapsed, 1);  // stopped without the event
    truck->Leave(true);
    world.Step(0.2f);
    EXPECT_EQ(ring->transform()->localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(fill->fillAmount(), 0);
    truck->OnTimerElapsed.UnsubscribeAll(this);
}

}  // namespace
}  // namespace game::machines_test
