/*
 * Checks the life of a single quest: its reward, the goal reports it sends while running, and its
 * finish. Entering a quest hands it a record and sends a start entry to analytics; goal updates go
 * out as reports, and leaving sends a closing report. How a finish proceeds depends on the screen:
 * with the hangar screen shown, the money and the finish event come after separate delays,
 * otherwise both happen during the call. The second fixture shows that screen and steps the world
 * through the delays.
 */
#include "quests/base_quest.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/ui_manager.h"
#include "hangar/hangar_screen.h"
#include "platform/prefs/player_prefs.h"
#include "platform/time/time.h"
#include "quests/counted_quests.h"
#include "quests_world.h"

namespace game::quests_test {
namespace {

using Q = HangarQuestState;

struct BaseQuestTest : QuestsWorld {
    std::shared_ptr<BaseQuest> quest = std::make_shared<BaseQuest>();
    int finished = 0;

    void SetUp() override {
        QuestsWorld::SetUp();
        Hangar::OnHangarVisited.Raise(hangar);  // the hangar service's LastHangar tags the analytics
        AddPhrase(Q::CompleteNOrders, "Complete orders");
        AddPhrase(Q::UnlockNewZone, "Open the {0} zone");
        quest->OnQuestFinished.Subscribe(this, [this](BaseQuest*) { ++finished; });
    }
    // The record is a local that dies when this helper returns, while the tests go on using the
    // quest, so nothing may rely on that pointer after OnStateEnter.
    void Enter(Q type, float factor = 1, int number = 3) {
        BaseQuest::QuestData record = Record(type, number, "key");
        record.info.rewardFactor = factor;
        quest->OnStateEnter(&record);
    }
};

TEST_F(BaseQuestTest, RewardIsTheBracketedVideoRewardTimesTheFactorFloored) {
    SetVideoReward(1000);
    // A video reward of 1000 already falls in the second bracket, with factor 0.5. The base is
    // thus 500: times 1.5 it gives 750, times 0.333 it gives 166.5, floored to 166, and times
    // 0.0015 it gives 0.75, floored to 0.
    questsData.rewardInfos = {{0, 1}, {1000, 0.5f}};
    const struct {
        float factor;
        int reward;
    } cases[] = {{1.5f, 750}, {1, 500}, {0.0015f, 0}, {0.333f, 166}};
    for (const auto& c : cases) {
        Enter(Q::CompleteNOrders, c.factor);
        EXPECT_EQ(quest->Reward(), c.reward) << c.factor;
    }
    EXPECT_EQ(quest->QuestKey(), "key");
    EXPECT_EQ(quest->QuestType(), Q::CompleteNOrders);
}

TEST_F(BaseQuestTest, GoalReportsAndTheHidingReport) {
    SetVideoReward(100);
    Enter(Q::UnlockNewZone);
    // The numeric form derives the progress itself, 7 / 5 = 1.4, and does not clamp it at 1. The
    // text form takes the progress as given, and with no arguments the {0} in the phrase stays as
    // it is.
    quest->UpdateGoal(7, 5, {"Third"});
    quest->UpdateGoal("1.5", "2", 0.75f, {});
    quest->OnStateExit();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports[0].hasStarted);
    EXPECT_EQ(reports[0].text, "Open the Third zone");
    EXPECT_EQ(reports[0].currentValue, "7");
    EXPECT_EQ(reports[0].targetValue, "5");
    EXPECT_FLOAT_EQ(reports[0].progress, 1.4f);
    EXPECT_EQ(reports[0].reward, 100);
    EXPECT_EQ(reports[1].text, "Open the {0} zone");
    EXPECT_FLOAT_EQ(reports[1].progress, 0.75f);
    // The closing report keeps the quest type and the reward but carries no text or values.
    const QuestEventInfo& hide = reports[2];
    EXPECT_FALSE(hide.hasStarted);
    EXPECT_EQ(hide.questType, Q::UnlockNewZone);
    EXPECT_EQ(hide.reward, 100);
    EXPECT_EQ(hide.text, "");
    EXPECT_EQ(hide.currentValue, "");
    EXPECT_EQ(hide.targetValue, "");
    EXPECT_EQ(hide.progress, 0);
}

TEST_F(BaseQuestTest, AnotherScreenCreditsAtOnceWithoutAFlight) {
    SetVideoReward(40);
    auto counted = std::make_shared<CompleteOrdersQuest>();
    counted->OnQuestFinished.Subscribe(this, [this](BaseQuest*) { ++finished; });
    BaseQuest::QuestData record = Record(Q::CompleteNOrders, 2, "orders");
    // One step short of the target of 2, so a single order finishes the quest. The 9 sent with it
    // is the achievement's total, not a number of steps.
    engine::PlayerPrefs::SetInt("CompleteOrdersQuest_progress1", 1);
    counted->OnStateEnter(&record);
    Events().AchievementsEvents().UpdateAchievement(AchievementType::Orders, 9);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(moneyPlaces, std::vector<std::string>{"quest_complete"});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CompleteOrdersQuest_progress1"));
    ASSERT_EQ(analytics.size(), 2u);
    for (const QuestReport& r : analytics) {
        EXPECT_EQ(r.tag, "hangar");
        // The analytics text is the phrase joined with the target number.
        EXPECT_EQ(r.text, "Complete orders_2");
        EXPECT_EQ(r.place, "working_zones");
        EXPECT_EQ(r.kind, "complete_n_orders");
        EXPECT_EQ(r.value, 2);
    }
    EXPECT_TRUE(analytics[0].started);
    EXPECT_FALSE(analytics[1].started);
    // Finished once: the debug finish does nothing more.
    counted->FinishQuest();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Money(), 40);
}

struct BaseQuestOnHangarScreenTest : BaseQuestTest {
    bool WantsUi() const override { return true; }
    int animations = 0;
    std::vector<int> flights;

    void SetUp() override {
        BaseQuestTest::SetUp();
        HangarScreen* screen = nullptr;
        if (engine::GameObject* go = UiManager::Instance()->ShowScreen(ScreenType::Hangar, true))
            screen = go->GetComponent<HangarScreen>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on the
        // screen being there.
        ASSERT_NE(screen, nullptr);
        Hub().OnQuestAnimationNeeded.Subscribe(this, [this](bool) { ++animations; });
        Events().OnMoneyCountUpdated.Subscribe(
            this, [this](const engine::Vector3&, int amount, Currency, engine::Canvas*) { flights.push_back(amount); });
    }
    void TearDown() override {
        // The time scale is shared by the whole process. It is restored here so that a test that
        // stops early at scale 0 does not freeze the next one.
        engine::Time::SetTimeScale(1);
        BaseQuestTest::TearDown();
    }
};

TEST_F(BaseQuestOnHangarScreenTest, MoneyAfterAFifthOfASecondUnscaledThenTheFinishAfterNineTenthsScaled) {
    SetVideoReward(60);
    Enter(Q::CompleteNOrders);
    // Drops the start entry sent on entering, leaving room for the finish entry alone.
    analytics.clear();
    engine::Time::SetTimeScale(0);
    quest->FinishQuest();
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(Money(), 0);
    // The payment is due 0.2 s after the finish even at time scale 0: 0.15 s is too early, 0.25 s
    // in total is enough.
    world.Step(0.15f);
    EXPECT_EQ(Money(), 0);
    world.Step(0.1f);
    EXPECT_EQ(Money(), 60);
    EXPECT_EQ(flights, std::vector<int>{60});
    world.Step(2);  // stopped time: the finish waits
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(analytics.empty());
    engine::Time::SetTimeScale(1);
    // The 2 s at scale 0 did not count towards the 0.9 s: 0.8 s of running time is still short,
    // 1.0 s is past it.
    world.Step(0.8f);
    EXPECT_EQ(finished, 0);
    world.Step(0.2f);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_FALSE(analytics[0].started);
}

TEST_F(BaseQuestOnHangarScreenTest, AQuestDroppedDuringTheDelaysIsPaidButNeverFinishes) {
    SetVideoReward(60);
    Enter(Q::CompleteNOrders);
    quest->FinishQuest();
    // Stops between the two delays: the money is paid, the finish still pending.
    world.Step(0.3f);
    EXPECT_EQ(Money(), 60);
    quest->OnStateExit();
    // Releases the fixture's own reference too, so the pending finish must cope with a quest that
    // may no longer exist.
    quest.reset();
    world.Step(1.5f);
    EXPECT_EQ(finished, 0);
}

TEST_F(BaseQuestOnHangarScreenTest, LeavingTheHangarWithinTheFirstDelayPaysNothing) {
    SetVideoReward(60);
    Enter(Q::CompleteNOrders);
    quest->FinishQuest();
    engine::Destroy(hangar->gameObject());
    world.Step(1.5f);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace game::quests_test
