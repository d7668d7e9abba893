// The First tutorial's steps in the booted hangar scene: the reach-and-buy cycle, the dialogue's
// input block, the carry steps' counting and the zone given back at the end.
#include <gtest/gtest.h>

#include "character/pile_of_boxes.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/unloading_area.h"
#include "steps_world.h"
#include "tutorial/steps/boxes_collect_state.h"
#include "tutorial/steps/first_dialogue_state.h"
#include "tutorial/steps/order_delivery2_state.h"
#include "tutorial/steps/reception_unlock_state.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game::steps_test {
namespace {

using namespace TutorialTargets;

// The pointers lead into the loaded scene and are not owned here. SetUp looks them up afresh, and
// the base TearDown resets the engine, so they are good for one test only.
struct FirstTutorialTest : StepsWorld {
    HangarZoneController* first = nullptr;
    HangarReception* desk = nullptr;
    HangarTransformator* machine = nullptr;
    UnloadingArea* bay = nullptr;

    void SetUp() override {
        // The base has to run first: it loads the hangar scene and sets `hangar`, which Zone()
        // dereferences.
        StepsWorld::SetUp();
        first = Zone(HangarZoneType::First);
        ASSERT_NE(first, nullptr);
        desk = FirstOfKindAs<HangarReception>(first, UpgradeItemType::Reception);
        machine = FirstOfKindAs<HangarTransformator>(first, UpgradeItemType::Transformator);
        bay = FirstOfKindAs<UnloadingArea>(first, UpgradeItemType::UnloadingArea);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use these three
        // without null checks.
        ASSERT_TRUE(desk && machine && bay);
    }
    // What ReceptionUnlock and UnpackerUnlock leave bought.
    void BuyStations() {
        // The check on each station keeps one that is already open from being upgraded a second
        // time.
        if (!desk->IsUnlocked()) desk->Upgrade(true, false);
        if (!machine->IsUnlocked()) machine->Upgrade(true, false);
        ASSERT_TRUE(desk->IsUnlocked() && machine->IsUnlocked());
    }
    // Reads the active flag of the sensor's game object, while SensorOn reads the component's own
    // enabled flag. The steps change the two separately, so a test has to ask for the right one.
    // An item without a sensor is neither shown nor on.
    bool SensorShown(const UpgradableItem* item) const {
        return FirstSensor(item) && FirstSensor(item)->gameObject()->activeSelf();
    }
    bool SensorOn(const UpgradableItem* item) const { return FirstSensor(item) && FirstSensor(item)->enabled(); }
};

// Purchases are simulated by raising OnItemUpgraded by hand, so the step is driven through
// ReachTarget, Buy and Wait without money or a real upgrade.
TEST_F(FirstTutorialTest, TheReceptionIsBoughtOnlyWithinReachAndTheStepEndsWhenItsCustomerOrders) {
    auto step = Make<ReceptionUnlockState>(HangarQuestState::ReceptionUnlock);
    Enter(*step);
    ASSERT_EQ(step->firstReception.Get(), desk);
    EXPECT_EQ(step->transformator.Get(), machine);
    EXPECT_FALSE(SensorOn(desk));
    EXPECT_FALSE(SensorOn(machine));
    EXPECT_EQ(step->Target(), FirstSensorTransform(desk));
    EXPECT_EQ(LastAction(), StateAction::ReachTarget);

    // Out of reach the purchase is not heard.
    hangar->OnItemUpgraded.Raise(desk, false);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(step->CurrentAction(), StateAction::ReachTarget);

    // Exactly at the stopping distance (at another height) counts as reached; just past it does not.
    struct Move {
        // Metres along x. PlaceNear also lifts the player's roots 3 above the target, so 1.2 is in
        // reach only if height is left out: with it the distance would be about 3.2.
        float offset;
        StateAction action;
        bool listening;
    } moves[] = {{1.2f, StateAction::Buy, true},
                 {1.2f, StateAction::Buy, true},
                 {1.25f, StateAction::ReachTarget, false},
                 {0.3f, StateAction::Buy, true}};
    // Traced over the rows: Buy is a change (+1), Buy again is not, ReachTarget is (+1), Buy is
    // (+1), so three announcements are expected on top of those made on entry.
    size_t announcements = announced.size();
    // Matches the action announced on entry, so the first row already counts as a change.
    StateAction previous = StateAction::ReachTarget;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.offset);
        PlaceNear(step->Target(), m.offset);
        // Update is called without a world frame, so the distance is measured from exactly where
        // PlaceNear put the player.
        step->Update();
        EXPECT_EQ(step->CurrentAction(), m.action);
        EXPECT_EQ(step->IsListeningForPurchase(), m.listening);
        // Announced on every change only.
        if (m.action != previous) ++announcements;
        EXPECT_EQ(announced.size(), announcements);
        previous = m.action;
    }

    // The last row left the step in reach and listening, so this shows that it filters by item and
    // not merely that it is deaf.
    hangar->OnItemUpgraded.Raise(machine, false);  // another item
    EXPECT_EQ(step->CurrentAction(), StateAction::Buy);
    hangar->OnItemUpgraded.Raise(desk, true);  // a forced purchase counts
    EXPECT_EQ(step->CurrentAction(), StateAction::Wait);
    EXPECT_EQ(LastAction(), StateAction::Wait);
    EXPECT_FALSE(FirstVisual(desk)->gameObject()->activeSelf());
    EXPECT_FALSE(step->IsListeningForPurchase());
    EXPECT_NE(engine::FindObjectOfType<HangarCustomer>(), nullptr);  // the one-box customer is on its way
    Tick(*step, 3);
    EXPECT_EQ(finished, 0);  // bought, but its customer has not ordered yet

    desk->SetOrder(HangarReception::Order{});  // an empty order is not an order
    Tick(*step);
    EXPECT_EQ(finished, 0);
    desk->SetOrder(HangarReception::Order{{1, machine->OutputBoxType()}});
    Tick(*step);
    EXPECT_EQ(finished, 1);
    step->OnStateExit();
    // The first sensors stay off until the tutorial's last step.
    EXPECT_FALSE(SensorOn(desk));
    EXPECT_FALSE(SensorOn(machine));
}

TEST_F(FirstTutorialTest, AnExitedBuyStepHearsNoLaterPurchase) {
    // Taken before the step is entered, so listeners that belong to the hangar itself do not
    // disturb the comparisons after each exit.
    const size_t listeners = hangar->OnItemUpgraded.ListenerCount();
    auto step = Make<TransformatorUnlockState>(HangarQuestState::UnpackerUnlock);
    Enter(*step);
    ASSERT_EQ(step->transformator.Get(), machine);
    PlaceNear(step->Target());
    step->Update();
    ASSERT_TRUE(step->IsListeningForPurchase());
    step->OnStateExit();
    EXPECT_EQ(hangar->OnItemUpgraded.ListenerCount(), listeners);
    hangar->OnItemUpgraded.Raise(machine, false);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(SensorOn(machine));  // stays off after the step

    // The same event now ends a fresh step, which shows that the silence above came from the exit
    // and not from the way the event was raised.
    auto again = Make<TransformatorUnlockState>(HangarQuestState::UnpackerUnlock);
    Enter(*again);
    PlaceNear(again->Target());
    again->Update();
    hangar->OnItemUpgraded.Raise(machine, false);
    // This step ends on the purchase itself, whereas ReceptionUnlock goes on waiting for a
    // customer's order.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(FirstVisual(machine)->gameObject()->activeSelf());
    again->OnStateExit();
    EXPECT_EQ(hangar->OnItemUpgraded.ListenerCount(), listeners);
}

TEST_F(FirstTutorialTest, TheOpeningDialogueEmptiesTheHangarAndNeverLeavesInputBlocked) {
    HangarZoneController* second = Zone(HangarZoneType::Second);
    ASSERT_NE(second, nullptr);
    auto step = Make<FirstDialogueState>(HangarQuestState::FirstDialogue);
    Enter(*step);
    EXPECT_TRUE(step->IsInputBlocked());
    // A zone is itself an upgradable item, so its own sensor can be checked like a station's.
    EXPECT_FALSE(SensorShown(second));
    for (UpgradableItem* item : Items(first)) EXPECT_FALSE(SensorShown(item)) << item->ItemId();
    EXPECT_TRUE(bay->isPaused);
    // Has to be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(announced.empty());  // announced at once
    EXPECT_EQ(announced.back(), std::make_pair(HangarQuestState::FirstDialogue, StateAction::None));

    // Dropped before its bubble: nothing comes later and input is allowed again.
    TickFor(*step, 0.3f);
    step->OnStateExit();
    EXPECT_FALSE(step->IsInputBlocked());
    // Tick skips Update once the step has exited, so only world frames run here. A delayed call
    // left behind by the step would still fire in them and show up as a bubble or a finish.
    TickFor(*step, 1.0f);
    EXPECT_EQ(step->Bubble(), nullptr);
    EXPECT_EQ(finished, 0);
}

TEST_F(FirstTutorialTest, DialoguesEndAfterTheirLinesOrAtOnceWithoutABubble) {
    struct Case {
        int lines;
        // Null keeps the popup path set so far. `data` is shared by all the cases, so the missing
        // prefab comes last: its path would stay in force for any row after it.
        const char* bubble;
    } cases[] = {{0, nullptr}, {2, nullptr}, {0, "Prefabs/NoSuchBubble"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The counter belongs to the fixture and adds up over every step made, so it is cleared
        // for each case.
        finished = 0;
        data.firstDialogueSequence.assign(size_t(c.lines), "line");
        if (c.bubble) data.ingameDialoguePopup = c.bubble;
        auto step = Make<FirstDialogueState>(HangarQuestState::FirstDialogue);
        Enter(*step);
        TickFor(*step, 0.4f);
        EXPECT_EQ(finished, 0);
        // Asks the resources instead of assuming, so the expected duration follows whether the
        // popup prefab can be loaded. Without a bubble the lines take no time.
        const bool hasBubble = engine::Resources::Load(data.ingameDialoguePopup) ? true : false;
        const float lines = hasBubble ? float(c.lines) * DialogueStepState::LineTime : 0.0f;
        if (lines > 0) {
            // Together with the 0.4 s above this reaches 0.3 s past the lines' own time. For two
            // lines that is 2 * LineTime + 0.3, when the dialogue must still be running and
            // blocking input.
            TickFor(*step, 0.1f + lines - 0.2f);
            EXPECT_EQ(finished, 0);
            EXPECT_TRUE(step->IsInputBlocked());
        }
        TickFor(*step, 0.4f + float(c.lines) * 0.6f);  // the delay and each bubble's scale-out
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(step->IsInputBlocked());
        step->OnStateExit();
    }
}

TEST_F(FirstTutorialTest, DeliveryCountsFallsOfTheCarriedPileAndFinishesHalfASecondLater) {
    BuyStations();
    // Set before Enter, because the step is expected to hold this order's two boxes as its count
    // as soon as it is entered.
    desk->SetOrder(HangarReception::Order{{2, machine->OutputBoxType()}});
    auto step = Make<OrderDeliveryState>(HangarQuestState::OrderDelivery);
    Enter(*step);
    ASSERT_EQ(step->reception.Get(), desk);
    EXPECT_EQ(step->targetBoxesCount, 2);
    EXPECT_EQ(step->Target(), desk->WorkerTargetPoint());

    step->Pile_OnBoxesCountUpdated(3);  // picked up: no fall
    step->Pile_OnBoxesCountUpdated(0);  // one fall of three boxes counts once
    EXPECT_EQ(step->targetBoxesCount, 1);
    // A second trip with a single box also takes one off: the falls 3 to 0 and 1 to 0 bring the
    // count from 2 to 0, whatever the number of boxes in each.
    step->Pile_OnBoxesCountUpdated(1);
    step->Pile_OnBoxesCountUpdated(0);
    EXPECT_EQ(step->targetBoxesCount, 0);
    // The checks at 0.4 s and 0.6 s bracket the half-second delay with a margin for frame
    // rounding.
    TickFor(*step, 0.4f);
    EXPECT_EQ(finished, 0);
    TickFor(*step, 0.2f);
    EXPECT_EQ(finished, 1);
    step->OnStateExit();
}

TEST_F(FirstTutorialTest, TheLastStepGivesTheZoneBackAndItsPendingFinishDiesWithIt) {
    // The opening layout as the First tutorial leaves it before its last step.
    auto dialogue = Make<FirstDialogueState>(HangarQuestState::FirstDialogue);
    // This step and the next run only for what they leave behind: the dialogue hides the sensors
    // and pauses the bay, the unpacker step turns the machine's sensor off and hides its visual.
    Enter(*dialogue);
    dialogue->OnStateExit();
    auto unpacker = Make<TransformatorUnlockState>(HangarQuestState::UnpackerUnlock);
    Enter(*unpacker);
    // The step hears a purchase only after an Update within reach, so placing and updating must
    // come before the raise.
    PlaceNear(unpacker->Target());
    unpacker->Update();
    hangar->OnItemUpgraded.Raise(machine, false);
    unpacker->OnStateExit();
    ASSERT_FALSE(FirstVisual(machine)->gameObject()->activeSelf());
    // The unpacker step's finish has been counted; without the reset the check for a cancelled
    // finish below would fail.
    finished = 0;
    // The event above was only raised by hand, so a station that is still locked is really bought
    // here.
    BuyStations();

    desk->SetOrder(HangarReception::Order{{1, machine->OutputBoxType()}});
    auto step = Make<OrderDeliveryState>(HangarQuestState::OrderDelivery);
    Enter(*step);
    step->Pile_OnBoxesCountUpdated(1);
    step->Pile_OnBoxesCountUpdated(0);
    step->OnStateExit();  // before the 0.5 s have passed
    // Twice the delay, in world frames only, so a finish still pending after the exit would be
    // caught.
    TickFor(*step, 1.0f);
    EXPECT_EQ(finished, 0);

    HangarZoneController* second = Zone(HangarZoneType::Second);
    EXPECT_TRUE(SensorShown(second));
    for (UpgradableItem* item : Items(first)) {
        SCOPED_TRACE(item->ItemId());
        EXPECT_TRUE(SensorShown(item));
        // Checked besides the active flag, because the dialogue hid the sensors' objects while the
        // unpacker step disabled a sensor itself. Undoing only one of the two would leave a
        // station unusable.
        EXPECT_TRUE(SensorOn(item));
    }
    EXPECT_FALSE(bay->isPaused);
    for (const auto& pile : bay->boxesSpawnPoints) EXPECT_TRUE(pile->gameObject()->activeSelf());
}

TEST_F(FirstTutorialTest, CollectingEndsAtFourBoxesOrWhenTheKeptPilesAreEmpty) {
    // The step addresses piles by index up to 7, so this layout needs at least eight of them.
    if (bay->boxesSpawnPoints.size() < 8u) GTEST_SKIP() << "the scene's bay has fewer than 8 piles";
    auto step = Make<BoxesCollectState>(HangarQuestState::BoxesCollect);
    Enter(*step);
    ASSERT_EQ(finished, 0);
    EXPECT_EQ(step->Target(), bay->boxesSpawnPoints[6]->transform());
    for (size_t i = 0; i < bay->boxesSpawnPoints.size(); ++i) {
        const bool kept = i == 3 || i == 4 || i == 6 || i == 7;
        EXPECT_EQ(bay->boxesSpawnPoints[i]->gameObject()->activeSelf(), kept) << i;
    }
    // The truck comes at once although the bay's countdown is paused.
    int kept = 0;
    // Waits for the first delivery, up to 600 frames, and stops as soon as the kept piles hold any
    // box. The sum starts again from zero in each frame.
    for (int i = 0; i < 600 && kept == 0; ++i) {
        Tick(*step);
        kept = 0;
        for (int p : BoxesCollectState::KeptPiles) kept += bay->boxesSpawnPoints[size_t(p)]->CurrentBoxesCount();
    }
    ASSERT_GT(kept, 0);
    // With boxes still lying in the kept piles three carried boxes are not enough; the fourth ends
    // the step.
    step->Pile_OnBoxesCountUpdated(3);
    EXPECT_EQ(finished, 0);
    step->Pile_OnBoxesCountUpdated(4);
    EXPECT_EQ(finished, 1);
    step->OnStateExit();

    // No frame runs from here on, so no truck can refill the piles before the second step is
    // checked.
    for (int p : BoxesCollectState::KeptPiles) bay->boxesSpawnPoints[size_t(p)]->currentBoxes.clear();
    finished = 0;
    auto emptied = Make<BoxesCollectState>(HangarQuestState::BoxesCollect);
    Enter(*emptied);
    // Empty piles alone do not end the step: with nothing carried it goes on, and one carried box
    // is then enough.
    emptied->Pile_OnBoxesCountUpdated(0);
    EXPECT_EQ(finished, 0);
    emptied->Pile_OnBoxesCountUpdated(1);
    EXPECT_EQ(finished, 1);
    emptied->OnStateExit();
}

TEST_F(FirstTutorialTest, ABayWithTooFewPilesEndsTheCollectStepWithAnError) {
    while (bay->boxesSpawnPoints.size() >= 8u) bay->boxesSpawnPoints.pop_back();
    auto step = Make<BoxesCollectState>(HangarQuestState::BoxesCollect);
    Enter(*step);
    // Finishing during entry lets the tutorial move on instead of waiting for piles that do not
    // exist.
    EXPECT_EQ(finished, 1);
    // SetUp clears the log after booting, so the error found here comes from this test.
    EXPECT_TRUE(world.LoggedError("BoxesCollect"));
    step->OnStateExit();
}

TEST_F(FirstTutorialTest, AnalyticsOnlyStepsFinishOnTheirFirstFrameOnceTheirCountHolds) {
    struct Case {
        // The second delivery step needs two filled orders and the third needs three. With 2
        // saved, only the second finishes; with 3, both do.
        int filledOrders;
        bool second, third;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filledOrders);
        engine::PlayerPrefs::SetInt("FilledOrders", c.filledOrders);
        finished = 0;
        auto second = Make<OrderDelivery2State>(HangarQuestState::OrderDelivery2);
        Enter(*second);
        second->Update();
        EXPECT_EQ(finished, c.second ? 1 : 0);
        // Cleared between the two steps, so each one's finish is counted alone.
        finished = 0;
        auto third = Make<OrderDelivery3State>(HangarQuestState::OrderDelivery3);
        Enter(*third);
        third->Update();
        EXPECT_EQ(finished, c.third ? 1 : 0);
    }
    finished = 0;
    auto job = Make<FirstJobDoneState>(HangarQuestState::JobCompleted);
    Enter(*job);
    job->Update();
    EXPECT_EQ(finished, 0);
    ServiceHub::LevelService()->SetOtherLevelNumber(1);
    // The same step, not entered again, now finishes: it looks at the level number on each Update
    // until the condition holds.
    job->Update();
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace game::steps_test
