/*
 * Runs an office desk through simulated frames and compares its payouts, its full sign and its box
 * stack with what it stored in the preferences. A test opens a desk, reports a happiness value if
 * it needs a reward factor above 1, steps the world and reads the reward and box count back by
 * key. The preferences outlive the desk, so the loops that open several desks wipe them before
 * each new one. Remote values and seeded keys are put in place before the desk is initialised.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "income_fixture.h"
#include "platform/time/time.h"

namespace game::income_test {
namespace {

using S = HappyStatusPopup::Status;
using Data = OfficeWorkplace::OfficeWorkerData;

struct DeskTest : IncomeTest {
    OfficeWorkplace* desk = nullptr;
    int filledShown = 0, filledRemoved = 0;

    // The counters are subscribed before Initialize, so a sign raised during start-up is counted
    // too. The record reads as limit, amount per payout, seconds between payouts, currency: {30,
    // 10, 1, money} pays 10 a second and is full from 30, while a limit of 0 means no limit.
    OfficeWorkplace* Open(const Data& data, bool open = true) {
        desk = MakeDesk(data);
        desk->OnFilledStateChanged.Subscribe(
            this, [this](OfficeWorkplace*, bool full) { (full ? filledShown : filledRemoved) += 1; });
        Initialize(desk, open);
        return desk;
    }
    int Reward() const { return Stored("RewardOnOfficeWorker_Cabinet+Desk_1"); }
    int Count() const { return Stored("MoneyOnOfficeWorker_Cabinet+Desk_1"); }
};

TEST_F(DeskTest, PayoutIsTheStatusFactorTimesTheRateRoundedHalfToEven) {
    const struct {
        const char* name;
        float happiness;
        int perPayout;
    } cases[] = {
        {"sad: factor 1", 0.5f, 10},
        {"indifferent: 12.5 rounds to 12", 0.9f, 12},
        {"happy: 17.5 rounds to 18", 1.0f, 18},
        {"no decor (NaN) is happy", std::numeric_limits<float>::quiet_NaN(), 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        Open({0, 10, 5, Currency::money});
        desk->UpdateHappyStatus(c.happiness);
        world.Step(5.5f);  // the clock restarts with the first frame: one payout 5 s later
        EXPECT_EQ(Reward(), c.perPayout);
        EXPECT_EQ(Count(), 1);
        world.Step(5);
        // Rounding is done per payout and not on the sum: two indifferent payouts give 12 + 12 =
        // 24, although 2 x 12.5 is 25.
        EXPECT_EQ(Reward(), 2 * c.perPayout);
        engine::Destroy(desk->gameObject());
        world.Frame();
    }
}

TEST_F(DeskTest, ClockIsRealTimeAndPaysAtMostOncePerFrame) {
    // No happiness is reported here, so the factor stays 1 and a payout is the plain 10.
    Open({0, 10, 1, Currency::money});
    world.Frame();
    engine::Time::SetTimeScale(0);
    world.Step(1.5f);
    EXPECT_EQ(Reward(), 10) << "a stopped game time does not stop the income";
    engine::Time::SetTimeScale(1);
    // A long frame is one payout, not several.
    engine::Engine::Step(5.0f);
    // Five periods of 1 s have passed since the last payout; paying for each would give 60 instead
    // of 20.
    EXPECT_EQ(Reward(), 20);
}

TEST_F(DeskTest, FirstPayoutTwoSecondsAfterTheBuyingStepAndRateSecondsAfterALoad) {
    SetBalance(100);
    Open({0, 10, 30, Currency::money}, false);
    world.Step(40);
    EXPECT_EQ(Reward(), 0) << "a closed desk earns nothing";
    desk->Upgrade(false, false);
    // The two steps bracket the first payout: nothing after 1.8 s, paid by 2.2 s, although the
    // desk's own period is 30 s.
    world.Step(1.8f);
    EXPECT_EQ(Reward(), 0);
    world.Step(0.4f);
    EXPECT_EQ(Reward(), 10);

    // Loaded open: the restored opening step is overridden by the start of the scene.
    engine::PlayerPrefs::DeleteAll();
    engine::Destroy(desk->gameObject());
    Open({0, 10, 30, Currency::money});
    // If the short wait of the buying step still applied after a load, a payout would already be
    // stored at 29.5 s.
    world.Step(29.5f);
    EXPECT_EQ(Reward(), 0);
    world.Step(1);
    EXPECT_EQ(Reward(), 10);
}

// The limit is checked before a payout and does not cap it: the totals run 12, 24, 36, and since
// 24 is below 30 the third payout is made in full. The next period finds 36 and shows the sign
// instead of paying.
TEST_F(DeskTest, FullOnlyWhileTheRemoteLimitAppliesAndTheLimitIsSet) {
    const struct {
        const char* name;
        int receptionsLimit;
        int limit;
        int payouts;  // before it stops paying within 10 periods
        bool sign;
    } cases[] = {
        {"limit 30 at 12 a payout: three payouts, then full", 1, 30, 3, true},
        {"remote limit off: never full", 0, 30, 10, false},
        {"no limit: never full", 1, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        SetRemote({{"receptionsLimit", c.receptionsLimit}});
        // The fixture lives through the whole loop, so the counter must be cleared or the first
        // case's sign would count in the later ones.
        filledShown = 0;
        Open({c.limit, 10, 1, Currency::money});
        desk->UpdateHappyStatus(0.9f);  // 12 a payout
        world.Step(10.5f);
        EXPECT_EQ(Reward(), 12 * c.payouts);
        EXPECT_EQ(filledShown, c.sign ? 1 : 0);
        EXPECT_EQ(bool(desk->filledObject), c.sign);
        engine::Destroy(desk->gameObject());
        world.Frame();
    }
}

TEST_F(DeskTest, CollectingAFullDeskPaysAgainOnTheNextFrame) {
    // Limit and payout are both 10, so one payout lands exactly on the limit, and reaching it
    // already counts as full.
    Open({10, 10, 1, Currency::money});
    world.Step(3.5f);
    ASSERT_EQ(Reward(), 10);
    ASSERT_EQ(filledShown, 1);

    desk->moneyStack->OnMoneyEnrolled.Raise();
    EXPECT_EQ(Reward(), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(filledRemoved, 1);
    EXPECT_EQ(collected, (std::vector<std::pair<UpgradeItemType, bool>>{{UpgradeItemType::CabinetItem, true}}));
    // The last payout was more than one period ago, so the first frame after the collection finds
    // a payout due.
    world.Frame();
    EXPECT_EQ(Reward(), 10) << "the clock was not restarted while full";
}

TEST_F(DeskTest, ForcedFullAndForcedEmpty) {
    SetRemote({{"receptionsLimit", 0}});
    Open({0, 10, 1, Currency::money});
    world.Step(1.5f);
    // An order to be full works even with the remote limit off and no limit set. The second call
    // finds the desk already full and must not raise the event again.
    desk->ForceSetFilled();
    desk->ForceSetFilled();
    EXPECT_EQ(filledShown, 1);
    EXPECT_TRUE(desk->IsMaxCapacityReached());
    world.Step(3);
    EXPECT_EQ(Reward(), 10) << "a desk full by order pays nothing";

    desk->ForceDestroyMoney();
    EXPECT_FALSE(desk->isForcelyFilled);
    EXPECT_EQ(Reward(), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(filledRemoved, 1);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 0) << "no credit";
    EXPECT_EQ(collected, (std::vector<std::pair<UpgradeItemType, bool>>{{UpgradeItemType::CabinetItem, true}}));
}

TEST_F(DeskTest, StoredBoxesAreRebuiltOnlyForAnOpenDesk) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        engine::PlayerPrefs::DeleteAll();
        // The box count alone is seeded, and the 100 s period keeps new payouts out of the 2 s
        // step, so the boxes seen are the rebuilt ones.
        engine::PlayerPrefs::SetInt("MoneyOnOfficeWorker_Cabinet+Desk_1", 3);
        Open({0, 10, 100, Currency::money}, open);
        world.Step(2);
        EXPECT_EQ(desk->moneyStack->CurrentBoxesCount(), open ? 3 : 0);
        EXPECT_EQ(desk->moneyStack->Placement(), "cabinet_worker");
        engine::Destroy(desk->gameObject());
        world.Frame();
    }
}

TEST_F(DeskTest, PayoutWhileTheRestoredBoxesLandWaitsForTheStack) {
    engine::PlayerPrefs::SetInt("MoneyOnOfficeWorker_Cabinet+Desk_1", 3);
    Open({0, 10, 1, Currency::money});
    // Moving the last payout back by 100 s makes one due at once. The count goes from 3 to 4
    // immediately, while the box itself waits in pendingBoxes until the stack has finished
    // restoring.
    desk->lastTimeMoneyUpdate = -100;
    desk->CalculateIncome();  // the restored boxes are still in flight
    EXPECT_EQ(Reward(), 10);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(desk->pendingBoxes.size(), 1u);
    world.Step(2.5f);
    EXPECT_EQ(desk->moneyStack->CurrentBoxesCount(), 6) << "two more payouts";
    EXPECT_EQ(Count(), 6);
}

TEST_F(DeskTest, OldKeysMoveOnlyWhenNonZeroAndOnlyInTheFirstHangar) {
    const struct {
        const char* name;
        HangarType hangar;
        int oldReward;
        bool moved;
    } cases[] = {
        {"first hangar, non-zero", HangarType::Hangar, 40, true},
        {"first hangar, zero stays", HangarType::Hangar, 0, false},
        {"second hangar is not migrated", HangarType::Harbor, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        // Writing 0 still creates the key, which is how the second case tells a value that was
        // left alone from one that was moved and deleted.
        engine::PlayerPrefs::SetInt("RewardOnOfficeWorker_Cabinet+Desk", c.oldReward);
        desk = MakeDesk({0, 10, 5, Currency::money}, c.hangar);
        Initialize(desk, true);
        const std::string number = std::to_string(int(c.hangar));
        EXPECT_EQ(Stored("RewardOnOfficeWorker_Cabinet+Desk_" + number), c.moved ? c.oldReward : 0);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("RewardOnOfficeWorker_Cabinet+Desk"), !c.moved);
        engine::Destroy(desk->gameObject());
        world.Frame();
    }
}

TEST_F(DeskTest, RemoteCoefficientsSetThresholdsAndFactors) {
    Open({0, 10, 5, Currency::money});
    desk->InitStatusSettings({0.5f, 0.7f});
    EXPECT_FLOAT_EQ(desk->IndifferenceValue, 0.8f) << "fewer than three values are ignored";
    // The first two numbers serve twice, as the upper bounds of sadness and indifference and as
    // the factors of those states; the third is just the happy factor.
    desk->InitStatusSettings({0.5f, 0.7f, 3.0f});
    EXPECT_FLOAT_EQ(desk->IndifferenceValue, 0.5f);
    EXPECT_FLOAT_EQ(desk->happyValue, 0.7f);
    const std::vector<float> factors{desk->rewardFactorByStatus[0].rewardFactor,
                                     desk->rewardFactorByStatus[1].rewardFactor,
                                     desk->rewardFactorByStatus[2].rewardFactor};
    EXPECT_EQ(factors, (std::vector<float>{0.5f, 0.7f, 3.0f}));

    const struct {
        float happiness;
        S status;
    } cases[] = {{0.5f, S::Sadness}, {0.6f, S::Indifference}, {0.7f, S::Indifference}, {0.71f, S::Happy}};
    // Each threshold belongs to the lower state: 0.5 is still sad and 0.7 still indifferent, and
    // the next state starts strictly above.
    for (const auto& c : cases) EXPECT_EQ(desk->GetStatus(c.happiness), c.status) << c.happiness;
}

TEST_F(DeskTest, ClosedDeskIgnoresHappiness) {
    Open({0, 10, 5, Currency::money}, false);
    desk->UpdateHappyStatus(1);
    EXPECT_EQ(desk->status, S::Sadness);
    EXPECT_FALSE(desk->statusPopup);
}

}  // namespace
}  // namespace game::income_test
