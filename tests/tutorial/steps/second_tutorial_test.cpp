// The Second tutorial's steps on the booted hangar's first zone: what each step hides and locks, that
// every exit gives it all back, and the money steps that finish during their entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/unloading_area.h"
#include "steps_world.h"
#include "tutorial/steps/transformator_money_stashing_state.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game::steps_test {
namespace {

using namespace TutorialTargets;
using Lock = SecondTutorialFocus::Lock;

struct SecondTutorialTest : StepsWorld {
    HangarZoneController* first = nullptr;
    HangarZoneController* second = nullptr;
    HangarReception* desk = nullptr;
    HangarTransformator* machine = nullptr;
    UnloadingArea* bay = nullptr;

    // Brings the first zone to the state in which these steps begin: both stations open and an
    // empty wallet.
    void SetUp() override {
        StepsWorld::SetUp();
        first = Zone(HangarZoneType::First);
        second = Zone(HangarZoneType::Second);
        ASSERT_TRUE(first && second);
        desk = FirstOfKindAs<HangarReception>(first, UpgradeItemType::Reception);
        machine = FirstOfKindAs<HangarTransformator>(first, UpgradeItemType::Transformator);
        bay = FirstOfKindAs<UnloadingArea>(first, UpgradeItemType::UnloadingArea);
        ASSERT_TRUE(desk && machine && bay);
        // The First tutorial has bought both stations.
        if (!desk->IsUnlocked()) desk->Upgrade(true, false);
        if (!machine->IsUnlocked()) machine->Upgrade(true, false);
        ASSERT_TRUE(desk->IsUnlocked() && machine->IsUnlocked());
        // Takes the whole balance away from itself, leaving zero. Otherwise starting money could
        // cover a price and end a money step during its entry.
        Wallet().ChangeMoneyCount(-Wallet().GetValue(Currency::money), Currency::money);
    }
    static bool Shown(const UpgradableItem* item) {
        return FirstSensor(item) && FirstSensor(item)->gameObject()->activeSelf();
    }
    // The common check after an exit: sensors shown, both stations' sensors enabled and both
    // machine locks released. It looks at everything regardless of which step ran, so a step that
    // leaves another's part changed is caught too.
    void ExpectEverythingBack() const {
        EXPECT_TRUE(Shown(second));
        EXPECT_TRUE(Shown(bay));
        EXPECT_TRUE(Shown(desk));
        EXPECT_TRUE(Shown(machine));
        EXPECT_TRUE(FirstSensor(desk)->enabled());
        EXPECT_TRUE(FirstSensor(machine)->enabled());
        EXPECT_FALSE(machine->IsUpgradeLocked());
        EXPECT_FALSE(machine->IsWorkerUpgradeLocked());
    }
};

struct StepCase {
    const char* name;
    HangarQuestState state;
    // A factory, because each row builds a different step class and the loop handles them through
    // the common base.
    std::function<std::unique_ptr<BaseHangarState>()> make;
    // True when the machine is taught and the desk hidden, false for the reverse.
    bool teachesTransformator;
    // The machine upgrade that is blocked while the step runs. It is the kind not being taught: a
    // step about the item upgrade locks the worker upgrade and the other way round.
    Lock lock;
    // Buy steps send the player to the station and start with its sensor off. Money steps leave
    // the sensor on and may finish during entry.
    bool buys;
};

TEST_F(SecondTutorialTest, EachStepHidesWhatItDoesNotTeachAndItsExitGivesItBack) {
    const StepCase cases[] = {
        {"TransformatorMoneyStashing", HangarQuestState::TransformatorMoneyStashing,
         [] { return std::make_unique<TransformatorMoneyStashingState>(); }, true, Lock::WorkerUpgrade, false},
        {"TransformatorUpgrade", HangarQuestState::TransformatorUpgrade,
         [] { return std::make_unique<TransformatorUpgradeState>(); }, true, Lock::WorkerUpgrade, true},
        {"WorkerMoneyStashing", HangarQuestState::WorkerMoneyStashing,
         [] { return std::make_unique<WorkerMoneyStashingState>(); }, true, Lock::Upgrade, false},
        {"WorkerBuy", HangarQuestState::WorkerBuy, [] { return std::make_unique<WorkerBuyState>(); }, true,
         Lock::Upgrade, true},
        {"ReceptionWorkerMoneyStashing", HangarQuestState::ReceptionWorkerMoneyStashing,
         [] { return std::make_unique<ReceptionWorkerMoneyStashingState>(); }, false, Lock::None, false},
        {"ReceptionWorkerBuy", HangarQuestState::ReceptionWorkerBuy,
         [] { return std::make_unique<ReceptionWorkerBuyState>(); }, false, Lock::None, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        finished = 0;
        std::unique_ptr<BaseHangarState> step = c.make();
        step->SetTutorialState(c.state);
        // Does by hand what Make() does for a type known at compile time. It must precede Enter,
        // or a finish during entry would go uncounted.
        step->OnStateFinished.Subscribe(this, [this](ISequenceState*) { ++finished; });
        Enter(*step);
        // The cast gives both branches one type; the conditional operator cannot join pointers to
        // two different station classes by itself.
        UpgradableItem* taught = c.teachesTransformator ? static_cast<UpgradableItem*>(machine) : desk;
        UpgradableItem* other = c.teachesTransformator ? static_cast<UpgradableItem*>(desk) : machine;
        // A step that ended during entry is not held to the hiding and locking checks, but it
        // still goes through the exit and the give-back check below.
        if (!c.buys && finished == 1) {
            // Only a money step with an empty price (no worker to hire) finishes during its entry.
            EXPECT_EQ(c.state, HangarQuestState::WorkerMoneyStashing);
            EXPECT_TRUE(machine->NextWorkerUpgradeCost().empty());
        } else {
            EXPECT_EQ(finished, 0);
            EXPECT_FALSE(Shown(second));
            EXPECT_FALSE(Shown(bay));
            EXPECT_FALSE(Shown(other));
            EXPECT_TRUE(Shown(taught));
            // For the reception steps the lock is None, so both comparisons expect an unlocked
            // machine.
            EXPECT_EQ(machine->IsWorkerUpgradeLocked(), c.lock == Lock::WorkerUpgrade);
            EXPECT_EQ(machine->IsUpgradeLocked(), c.lock == Lock::Upgrade);
            EXPECT_EQ(FirstSensor(taught)->enabled(), !c.buys);
            if (c.buys) {
                EXPECT_EQ(step->Target(), FirstSensorTransform(taught));
                EXPECT_EQ(LastAction(), StateAction::ReachTarget);
            }
        }
        step->OnStateExit();
        ExpectEverythingBack();
    }
}

TEST_F(SecondTutorialTest, ABuyStepEndsOnItsStationsUpgradeWhateverTheKind) {
    auto step = Make<ReceptionWorkerBuyState>(HangarQuestState::ReceptionWorkerBuy);
    Enter(*step);
    // Half a metre is well within the stopping distance, so the next Update switches to Buy and
    // starts listening.
    PlaceNear(step->Target(), 0.5f);
    step->Update();
    ASSERT_EQ(step->CurrentAction(), StateAction::Buy);
    hangar->OnItemUpgraded.Raise(machine, false);
    EXPECT_EQ(finished, 0);
    hangar->OnItemUpgraded.Raise(desk, false);  // an item upgrade instead of the hire also ends it
    EXPECT_EQ(finished, 1);
    // No Wait is announced on the way out, unlike in ReceptionUnlock, which still has a customer
    // to wait for.
    EXPECT_EQ(LastAction(), StateAction::Buy);
    step->OnStateExit();
    ExpectEverythingBack();
}

TEST_F(SecondTutorialTest, ACoveredPriceEndsTheMoneyStepDuringItsEntryWithoutAnAnnouncement) {
    ASSERT_FALSE(machine->IsFullyUpgraded());
    const std::vector<Cost> price = machine->NextUpgradeCost();
    ASSERT_FALSE(price.empty());
    // The wallet was emptied in SetUp, so the balance is now exactly the price. With a price of
    // 100, a balance of 100 must already count as covered.
    Wallet().ChangeMoneyCount(price.front().value, Currency::money);
    const size_t before = announced.size();
    auto step = Make<TransformatorMoneyStashingState>(HangarQuestState::TransformatorMoneyStashing);
    Enter(*step);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(announced.size(), before);
    step->OnStateExit();
    ExpectEverythingBack();

    // One short: it waits and finishes on the balance change that covers it.
    finished = 0;
    // With that price of 100 the balance falls to 99, so the new step has to wait; the 1 added
    // below brings it back to 100.
    Wallet().ChangeMoneyCount(-1, Currency::money);
    auto waiting = Make<TransformatorMoneyStashingState>(HangarQuestState::TransformatorMoneyStashing);
    Enter(*waiting);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(LastAction(), StateAction::None);
    Wallet().ChangeMoneyCount(1, Currency::money);
    // No frame is ticked between the payment and this check, so the finish has to come from the
    // balance change itself and not from an Update.
    EXPECT_EQ(finished, 1);
    waiting->OnStateExit();
    ExpectEverythingBack();
}

TEST_F(SecondTutorialTest, WithoutAnOpenStationTheStepsEndWithAnError) {
    // A hangar whose first zone has no open transformator.
    machine->upgradeLevel = 0;
    // Level 0 makes the machine count as not open, so the step finds no station to teach and must
    // finish on entry instead of stalling the tutorial.
    auto money = Make<WorkerMoneyStashingState>(HangarQuestState::WorkerMoneyStashing);
    Enter(*money);
    EXPECT_EQ(finished, 1);
    money->OnStateExit();
    auto buy = Make<WorkerBuyState>(HangarQuestState::WorkerBuy);
    Enter(*buy);
    // The counter is not reset in between: one finish from the money step and one from the buy
    // step.
    EXPECT_EQ(finished, 2);
    buy->OnStateExit();
    EXPECT_TRUE(world.LoggedError("WorkerBuy"));
    // Even a step that found no station must leave the second zone's sensor visible after its
    // exit.
    EXPECT_TRUE(Shown(second));
}

}  // namespace
}  // namespace game::steps_test
