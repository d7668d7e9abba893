// The offline-income clock: the heartbeat, the start-up move, seconds away, per-zone income, the
// rewarded collection, and stored moments that are damaged or in the future.
#include "offline_fixture.h"

namespace game::offline_test {
namespace {

using HT = HangarType;
using ZT = HangarZoneType;
using Income = std::map<ZT, int>;

// Hangar 1 with a staffed reception in the first zone (room 5000) and one in the second (room 100).
struct IncomeTest : OfflineTest {
    // The base fixture's set-up has to run first, since the lines after it fill the data and
    // progress it provides.
    void SetUp() override {
        OfflineTest::SetUp();
        // The third row repeats the first zone with 999. The expected sums all use 120, so the
        // lookup has to take the first matching row and neither add the rows up nor let the last
        // one win.
        data->profit = {{HT::Hangar, ZT::First, 120}, {HT::Hangar, ZT::Second, 50}, {HT::Hangar, ZT::First, 999}};
        // Thirty minutes in the first zone earn at most 120 * 30 = 3600, below its room of 5000.
        // In the second zone 50 * 30 = 1500 is far above 100, so the room decides there.
        data->remoteReceptionsLimit = std::map<HT, HangarData::ReceptionLimits>{
            {HT::Hangar, {{ZT::First, {{"reception1", {5000, 6000}}}}, {ZT::Second, {{"reception2", {100}}}}}},
            {HT::Harbor, {{ZT::First, {{"reception1", {5000}}}}}}};
        SetProgress(HT::Hangar, {{"First", "1"}, {"First+Reception1", "1+1"}, {"Second+Reception2", "1+1"}});
        // Harbor has a staffed reception and a limit but no profit row, so a zero income there
        // comes from the profit table and not from an empty hangar.
        SetProgress(HT::Harbor, {{"First+Reception1", "1+1"}});
    }
    // The hangar was left `secondsAgo` before the services start.
    static void LeftAgo(HT type, double secondsAgo) {
        SetPref(HangarProfitHandler::LastVisitedKey(type), Text(Now().AddSeconds(-secondsAgo)));
    }
};

TEST_F(IncomeTest, IncomeGrowsWithTheSecondsAwayUpToTheCapAndTheRoom) {
    struct Case {
        const char* name;
        double clockMove;  // after the hangar was left
        int seconds;
        Income income;
    };
    // Income is rate * seconds / 60, cut to whole coins: 120 * 7 / 60 = 14. Time before the leave
    // moment counts as 0 seconds, yet both zones stay in the map. The last gap is about 9.5
    // billion seconds, more than a 32-bit int holds, so the cap has to apply before the value is
    // narrowed.
    const Case cases[] = {
        {"seven seconds: 50 a minute truncates 5.83 to 5", 7, 7, {{ZT::First, 14}, {ZT::Second, 5}}},
        {"three hours: capped at 30 minutes, then by the room", 3 * 3600, 1800, {{ZT::First, 3600}, {ZT::Second, 100}}},
        {"clock set back an hour", -3600, 0, {{ZT::First, 0}, {ZT::Second, 0}}},
        {"a gap of centuries", 300.0 * 365 * 24 * 3600, 1800, {{ZT::First, 3600}, {ZT::Second, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceHub::Reset();
        // The previous case moved the clock, so it goes back before the leave moment is written.
        engine::Clock::SetForTests(testing_support::TestWorld::StartMoment());
        LeftAgo(HT::Hangar, 0);
        HangarService* service = Start();
        // The clock moves after start-up on purpose. Start-up rewrites a leave moment that lies in
        // the future, so an earlier move would hide what the query itself does with a clock set
        // back.
        engine::Clock::Advance(c.clockMove);

        EXPECT_EQ(service->GetSecondsAfterHangarLeft(HT::Hangar), c.seconds);
        EXPECT_EQ(service->GetHangarProfitByZone(HT::Hangar, false), c.income);
        EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), c.income.at(ZT::First) + c.income.at(ZT::Second));
    }
}

TEST_F(IncomeTest, TheCapFollowsTheDataAsset) {
    // The cap is given in minutes: an hour away counts as 60 seconds, which pays each zone exactly
    // one minute's rate.
    data->maxCollectTimeAfterExit = 1;
    LeftAgo(HT::Hangar, 3600);
    HangarService* service = Start();
    EXPECT_EQ(service->GetSecondsAfterHangarLeft(HT::Hangar), 60);
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), 120 + 50);
}

TEST_F(IncomeTest, AHangarMissingFromTheProfitTableEarnsNothing) {
    SetPref("UnlockedHangars", "[1,2]");
    LeftAgo(HT::Harbor, 600);
    HangarService* service = Start();
    // The zone keeps its entry with 0 instead of dropping out of the map. The total is 0 as well,
    // not the -1 that marks a hangar never left.
    EXPECT_EQ(service->GetHangarProfitByZone(HT::Harbor, false), (Income{{ZT::First, 0}}));
    EXPECT_EQ(service->GetHangarProfit(HT::Harbor, false), 0);
}

TEST_F(IncomeTest, FullProfitAddsTheStoredRewards) {
    SetPref("RewardOnReception_First+Reception1_1", 700);
    LeftAgo(HT::Hangar, 60);
    HangarService* service = Start();
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, true), 120 + 50 + 700);
    // A stored reward is added to the zone its reception stands in: 120 + 700 = 820 in the first,
    // while the second keeps its 50.
    EXPECT_EQ(service->GetHangarProfitByZone(HT::Hangar, true), (Income{{ZT::First, 820}, {ZT::Second, 50}}));
    // The two full queries did not restart the clock of a hangar that already had a leave moment,
    // or this would be 0.
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), 120 + 50);
}

TEST_F(IncomeTest, ANeverLeftHangarWithStoredRewardsStartsItsClockOnAFullProfitQuery) {
    SetPref("RewardOnReception_First+Reception1_1", 700);
    HangarService* service = Start();
    // -1 means the hangar was never left, which differs from having earned 0. This query has to
    // come before the full one, because it must not start the clock.
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), -1);
    EXPECT_FALSE(service->WasHangarVisited(HT::Hangar));

    // The full query pays the stored 700 with no time income, and as a side effect stores the
    // present as the leave moment. The minute that follows is counted from there.
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, true), 700);
    EXPECT_EQ(Pref("LastVisited1"), Text(Now()));
    engine::Clock::Advance(60);
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), 120 + 50);
}

TEST_F(IncomeTest, TheRewardedCollectionRestartsTheClockAndEmptiesTheReceptions) {
    SetPref("RewardOnReception_First+Reception1_1", 700);
    SetPref("MoneyOnReception_First+Reception1_1", 7);
    SetPref("RewardOnReception_Second+Reception2_1", 30);
    LeftAgo(HT::Hangar, 600);
    HangarService* service = Start();
    // The collection arrives as an event the handler listens to, not as a call on the service.
    ServiceHub::EventsService()->HangarEvents().CollectMoneyInHangar(HT::Hangar);

    EXPECT_EQ(Pref("LastVisited1"), Text(Now()));
    EXPECT_EQ(IntPref("RewardOnReception_First+Reception1_1"), 0);
    EXPECT_EQ(IntPref("MoneyOnReception_First+Reception1_1"), 0);
    EXPECT_EQ(IntPref("RewardOnReception_Second+Reception2_1"), 0);
    // Both halves are needed. With the old leave moment kept, ten minutes would pay again: 1200
    // for the first zone and 500 cut to 100 for the second. The result is 0 and not -1, as the
    // hangar still counts as left.
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, true), 0);
}

TEST_F(OfflineTest, TheHeartbeatIsRewrittenEveryTenSecondsOfPlay) {
    HangarService* service = Start();
    // Half a second short of the ten-second period, so nothing may be written yet.
    world.Step(9.5f);
    EXPECT_EQ(Pref("CurrentHangarLastVisitTime"), "");
    engine::Clock::Advance(42);
    world.Step(0.5f);
    EXPECT_EQ(Pref("CurrentHangarLastVisitTime"), Text(Now()));
    EXPECT_FLOAT_EQ(service->ProfitHandler().CurrentCheckTime(), HangarProfitHandler::CheckTime);

    const std::string first = Pref("CurrentHangarLastVisitTime");
    // The countdown runs on play time. A clock jump of 42 seconds plus 5 seconds of play leaves
    // the old heartbeat in place, and the next 5 seconds complete the period.
    engine::Clock::Advance(42);
    world.Step(5);
    EXPECT_EQ(Pref("CurrentHangarLastVisitTime"), first);
    world.Step(5);
    EXPECT_EQ(Pref("CurrentHangarLastVisitTime"), Text(Now()));
}

TEST_F(OfflineTest, StartUpCountsTheTimeSinceTheLastHeartbeatAsTimeAwayFromTheHangarItWasIn) {
    struct Case {
        const char* name;
        std::optional<double> leftAgo;       // "LastVisited1"
        std::optional<double> heartbeatAgo;  // "CurrentHangarLastVisitTime"
        std::optional<double> leftAfter;     // "LastVisited1" after start-up, seconds ago
        bool heartbeatCleared;
    };
    // The heartbeat replaces the leave moment only if the hangar was left before and the heartbeat
    // is the later of the two. Left 3600 seconds ago with a heartbeat 600 ago becomes left 600
    // ago; left 300 ago stays.
    const Case cases[] = {
        {"closed in a hangar left before", 3600, 600, 600, true},
        {"closed in a hangar never left", std::nullopt, 600, std::nullopt, false},
        {"left after the last heartbeat", 300, 600, 300, false},
        {"no heartbeat yet", 3600, std::nullopt, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceHub::Reset();
        engine::PlayerPrefs::DeleteAll();
        // The heartbeat does not say which hangar it belongs to; this pref does.
        SetPref("LastVisitedHangar", 1);
        if (c.leftAgo) SetPref("LastVisited1", Text(Now().AddSeconds(-*c.leftAgo)));
        const std::string heartbeat = c.heartbeatAgo ? Text(Now().AddSeconds(-*c.heartbeatAgo)) : "";
        SetPref("CurrentHangarLastVisitTime", heartbeat);

        HangarService* service = Start();
        EXPECT_EQ(Pref("LastVisited1"), c.leftAfter ? Text(Now().AddSeconds(-*c.leftAfter)) : "");
        // A heartbeat that was used is overwritten with MinValue, so the next start cannot count
        // it again. One that was not used stays as it was.
        EXPECT_EQ(Pref("CurrentHangarLastVisitTime"),
                  c.heartbeatCleared ? Text(engine::DateTime::MinValue()) : heartbeat);
        // The cap of 1800 seconds applies here too, so 3600 reads as 1800. A hangar never left
        // gives 0 seconds.
        EXPECT_EQ(service->GetSecondsAfterHangarLeft(HT::Hangar), c.leftAfter ? std::min(int(*c.leftAfter), 1800) : 0);
        EXPECT_EQ(service->WasHangarVisited(HT::Hangar), c.leftAfter.has_value());
    }
}

TEST_F(OfflineTest, UnreadableMomentsReadAsNeverAndAreLogged) {
    SetPref("LastVisitedHangar", 1);
    SetPref("LastVisited1", "yesterday");
    // It has the shape of a date, but no day 45 or hour 99 exists, so the reader has to check
    // ranges too.
    SetPref("CurrentHangarLastVisitTime", "13/45/2026 99:00:00");
    HangarService* service = Start();

    EXPECT_FALSE(service->WasHangarVisited(HT::Hangar));
    EXPECT_EQ(service->GetHangarProfit(HT::Hangar, false), -1);
    EXPECT_EQ(service->ProfitHandler().CurrentHangarLastVisitTime(), engine::DateTime::MinValue());
    EXPECT_TRUE(world.LoggedError("LastVisited1 is unreadable"));
    EXPECT_TRUE(world.LoggedError("CurrentHangarLastVisitTime is unreadable"));
    EXPECT_EQ(Pref("LastVisited1"), "yesterday") << "nothing is overwritten until the hangar is left again";

    // A damaged heartbeat moves nothing into a hangar that was left before.
    ServiceHub::Reset();
    const std::string left = Text(Now().AddSeconds(-120));
    // The heartbeat is still the damaged text and reads as MinValue, which is earlier than any
    // real leave moment and so loses the comparison.
    SetPref("LastVisited1", left);
    Start();
    EXPECT_EQ(Pref("LastVisited1"), left);
}

TEST_F(OfflineTest, ALeaveMomentInTheFutureCountsFromNow) {
    SetPref("UnlockedHangars", "[1,2]");
    SetPref("LastVisited2", Text(Now().AddSeconds(24 * 3600)));
    HangarService* service = Start();
    // Start-up pulls the moment back to the present and stores it. Otherwise the 90 seconds below
    // would still lie before it, and the hangar would earn nothing for a day.
    EXPECT_EQ(Pref("LastVisited2"), Text(Now()));
    engine::Clock::Advance(90);
    EXPECT_EQ(service->GetSecondsAfterHangarLeft(HT::Harbor), 90);
}

TEST_F(OfflineTest, LeavingMovesTheMomentAndRestartsTheCountdownOnlyWhenAsked) {
    HangarService* service = Start();
    HangarProfitHandler& handler = service->ProfitHandler();
    world.Step(4);
    handler.OnHangarWasLeft(HT::Harbor, false);
    // Four of the ten seconds have been played, and leaving with false keeps the remaining six.
    EXPECT_FLOAT_EQ(handler.CurrentCheckTime(), 6);
    EXPECT_EQ(Pref("LastVisited2"), Text(Now()));
    // The stored text and the map in memory have to change together, since queries during play and
    // the next start-up must agree on the moment.
    ASSERT_TRUE(handler.LastVisitedTime().contains(HT::Harbor));
    EXPECT_EQ(handler.LastVisitedTime().at(HT::Harbor), Now());

    engine::Clock::Advance(5);
    handler.OnHangarWasLeft(HT::Harbor, true);
    EXPECT_FLOAT_EQ(handler.CurrentCheckTime(), HangarProfitHandler::CheckTime);
    EXPECT_EQ(Pref("LastVisited2"), Text(Now()));
    EXPECT_EQ(handler.GetLastTimeHangarVisited(HT::Harbor), Now());
}

TEST_F(OfflineTest, TheHandlerStopsListeningWhenDeinitialized) {
    HangarService* service = Start();
    service->ProfitHandler().Deinitialize();
    // Twenty seconds would be enough for two heartbeats, and the event after it would set the
    // leave moment if the handler were still subscribed.
    world.Step(20);
    ServiceHub::EventsService()->HangarEvents().CollectMoneyInHangar(HT::Hangar);
    EXPECT_EQ(Pref("CurrentHangarLastVisitTime"), "");
    EXPECT_EQ(Pref("LastVisited1"), "");
}

}  // namespace
}  // namespace game::offline_test
