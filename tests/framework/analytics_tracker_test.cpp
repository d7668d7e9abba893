/*
 * Checks how the tracker turns game reports into SDK calls and which counters and lists it keeps
 * in the preferences. Tests raise reports on the shared event hubs, not on the tracker itself,
 * then compare the SDK log and the stored text. Calls() hands out only log lines not yet read, so
 * each comparison covers what happened since the one before. Restart() swaps the tracker while
 * hubs, wallet and store stay, which separates what is saved from what lives only in memory. The
 * last two tests need none of this and check the JSON records and key names directly.
 */
#include "framework/analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics_keys.h"
#include "framework/event_hubs.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::GetString;

// The tracker on a persistent-style host, over the in-memory store, with the SDK's analytics log.
struct AnalyticsTrackerTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::GameObject* host = nullptr;
    GameAnalyticsTracker* tracker = nullptr;
    // Index of the first SDK log line that Calls() has not handed out. It starts at 0, so the
    // tests count on an empty log after SetUp.
    size_t seen = 0;

    // Components and services are registered before the hub is initialized, and the tracker is
    // added last so that the hubs exist when it starts. The last visited hangar is Harbor while
    // most reports say hangar, so a tag taken from that setting shows up in the expected lines.
    void SetUp() override {
        RegisterFrameworkComponents();
        RegisterHangarServices();
        engine::Vantro::Configure({});
        ServiceHub::Initialize();
        ServiceHub::Hangar()->SetLastVisitedHangar(HangarType::Harbor);
        host = engine::GameObject::Create("GameManager");
        tracker = host->AddComponent<GameAnalyticsTracker>();
    }

    AnalyticsEvents& analytics() { return ServiceHub::EventsService()->AnalyticsEvents(); }
    EventsService& events() { return *ServiceHub::EventsService(); }
    MoneyService& wallet() { return *ServiceHub::MoneyService(); }

    // A new run: the tracker goes and a new one is built over the same store.
    void Restart() {
        engine::Destroy(tracker);
        // Lets the old tracker go before the new one is added; with both alive, one report could
        // be sent twice.
        world.Frame();
        tracker = host->AddComponent<GameAnalyticsTracker>();
    }

    // The SDK calls since the last look, as compact JSON without their frame number.
    std::vector<std::string> Calls() {
        // Moves seen forward to the end of the log, so a second call in a row returns nothing.
        std::vector<std::string> out;
        const auto& log = engine::Vantro::analyticsLog();
        for (; seen < log.size(); ++seen) {
            // A copy, so erasing the frame number leaves the SDK's own log untouched.
            engine::Json line = log[seen];
            line.erase("frame");
            out.push_back(engine::DumpJson(line));
        }
        return out;
    }

    // The stored record under `key`, parsed.
    static engine::Json Stored(const char* key) { return engine::ParseJson(GetString(key)).value; }
};

using Lines = std::vector<std::string>;

// The empty records are written as soon as the tracker starts, before any report. Both running
// numbers begin at 1, not 0.
TEST_F(AnalyticsTrackerTest, FirstRunWritesEmptyRecordsAndSendsNothing) {
    EXPECT_EQ(GetString("ItemsByType"), "{}");
    EXPECT_EQ(GetString("QuestAttemptAndTime"), "{}");
    EXPECT_EQ(GetString("GameQuestAttemptAndTime"), "{}");
    EXPECT_EQ(GetString("CompletedQuests"), "[]");
    EXPECT_EQ(GetString("GameCompletedQuests"), "[]");
    EXPECT_EQ(GameAnalyticsTracker::HangarAnalyticsLevelNumber(), 1);
    EXPECT_EQ(GameAnalyticsTracker::GameQuestNumber(), 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(AnalyticsTrackerTest, ItemUnlocksCountOwnedItemsOfTheirKind) {
    // The three flags after the names are, in order: paid by a video, wasUnlocked, and forced.
    AnalyticsEvents& a = analytics();
    // Restored steps (forced) rebuild the list silently and unwritten.
    a.TrackHangarItemUpgrade("Transformator", "First+Transformator_1", false, true, true);
    a.TrackHangarItemUpgrade("Transformator", "First+Transformator_2", false, false, true);
    // The restored Transformator is known in memory only; the next unlock that is not forced
    // writes it out with the rest.
    EXPECT_EQ(GetString("ItemsByType"), "{}");
    // A worker upgrade comes without wasUnlocked: nothing.
    a.TrackHangarItemUpgrade("Reception", "First+Reception_2", false, false, false);
    // Bought and rewarded unlocks.
    a.TrackHangarItemUpgrade("Transformator", "Second+Transformator_1", false, true, false);
    // Paid by a video, so the name gets the _rw ending and the source is Ads.
    a.TrackHangarItemUpgrade("Shelf", "First+Shelf_1", true, true, false);
    // Reported again after its hangar's progress was cleared: its earlier entry counts.
    a.TrackHangarItemUpgrade("Shelf", "First+Shelf_1", false, true, false);
    // The count is the number of items of that kind already listed. The second Transformator finds
    // the restored one and gets 1, the first Shelf finds none and gets 0, and the repeated Shelf
    // finds its own earlier entry and gets 1.
    EXPECT_EQ(
        Calls(),
        (Lines{
            R"({"call":"trackItem","item":"Second_Transformator_1","count":1,"source":"SoftCurrency","data":{"type":"Transformator"}})",
            R"({"call":"trackItem","item":"First_Shelf_1_rw","count":0,"source":"Ads","data":{"type":"Shelf"}})",
            R"({"call":"trackItem","item":"First_Shelf_1","count":1,"source":"SoftCurrency","data":{"type":"Shelf"}})",
        }));
    // Entries drop the step number, so First+Shelf_1 is kept as First_Shelf, and reporting it
    // twice leaves one entry. The kinds come out in alphabetical order, not in the order of the
    // reports.
    EXPECT_EQ(GetString("ItemsByType"),
              R"({"Shelf":["First_Shelf"],"Transformator":["First_Transformator","Second_Transformator"]})");

    Restart();
    // The count of 1 comes from the First_Shelf entry read back from the store.
    a.TrackHangarItemUpgrade("Shelf", "Second+Shelf_1", false, true, false);
    EXPECT_EQ(
        Calls(),
        (Lines{
            R"({"call":"trackItem","item":"Second_Shelf_1","count":1,"source":"SoftCurrency","data":{"type":"Shelf"}})"}));
}

// Unlike hangar items, a cosmetic item already in the list is dropped without a call. Both sorts
// share the ItemsByType record.
TEST_F(AnalyticsTrackerTest, CosmeticItemsAreReportedOnce) {
    AnalyticsEvents& a = analytics();
    a.TrackLevelItemUnlock("Hat", "hat_cowboy", SourceType::Ads);
    a.TrackLevelItemUnlock("Hat", "hat_cowboy", SourceType::Ads);
    a.TrackLevelItemUnlock("Hat", "hat_pirate", SourceType::SoftCurrency);
    Restart();
    // Dropped because of the stored list alone, as this tracker has not seen the item before.
    a.TrackLevelItemUnlock("Hat", "hat_pirate", SourceType::SoftCurrency);
    a.TrackLevelItemUnlock("Glasses", "glasses_round", SourceType::Free);
    EXPECT_EQ(Calls(),
              (Lines{
                  R"({"call":"trackItem","item":"hat_cowboy","count":0,"source":"Ads","data":{"type":"Hat"}})",
                  R"({"call":"trackItem","item":"hat_pirate","count":1,"source":"SoftCurrency","data":{"type":"Hat"}})",
                  R"({"call":"trackItem","item":"glasses_round","count":0,"source":"Free","data":{"type":"Glasses"}})",
              }));
    EXPECT_EQ(GetString("ItemsByType"), R"({"Glasses":["glasses_round"],"Hat":["hat_cowboy","hat_pirate"]})");
}

TEST_F(AnalyticsTrackerTest, VisibleMoneyChangesReportTheBalanceBeforeTheChange) {
    struct Case {
        Currency currency;
        int balance, amount;
        const char* expected;  // null: nothing is sent
    };
    // Money goes out as the SDK's soft income or outcome, oil as a named event with the amount in
    // int1 and the balance in int2. Amounts are sent without a sign. The lowest int has no
    // positive counterpart in int, so its size of 2147483648 shows that the amount is widened
    // before the sign is turned.
    const Case cases[] = {
        {Currency::money, 1000, 150, R"({"call":"trackSoftIncome","amount":150,"total":1000,"place":"shop"})"},
        {Currency::money, 1000, -200, R"({"call":"trackSoftOutcome","amount":200,"total":1000,"place":"shop"})"},
        {Currency::oil, 20, 5, R"({"call":"trackEvent","name":"oil_income","int1":5,"int2":20,"text1":"shop"})"},
        {Currency::oil, 20, -3, R"({"call":"trackEvent","name":"oil_outcome","int1":3,"int2":20,"text1":"shop"})"},
        {Currency::money, 1000, 0, nullptr},
        {Currency::money, 0, std::numeric_limits<int>::min(),
         R"({"call":"trackSoftOutcome","amount":2147483648,"total":0,"place":"shop"})"},
    };
    for (const Case& c : cases) {
        // Sets the starting balance without sending anything, otherwise an extra line would turn
        // up below.
        wallet().SetValue(c.currency, c.balance);
        // A visible credit or debit: the report, then the wallet.
        analytics().TrackMoneyChange(c.amount, c.currency, "shop");
        // This has to follow the report: the tracker reads the total from the wallet, so with 1000
        // and +150 the other order would send 1150.
        wallet().ChangeMoneyCount(c.amount, c.currency);
        const Lines expected = c.expected ? Lines{c.expected} : Lines{};
        EXPECT_EQ(Calls(), expected) << c.balance << " + " << c.amount;
    }
}

// This form is given the balance as its first argument and does not read the wallet. Oil goes out
// through the soft currency calls here, unlike in the form without a balance, and a change of 0 is
// again left out.
TEST_F(AnalyticsTrackerTest, ReportedMoneyChangesAreSoftCurrencyWhateverTheCurrency) {
    AnalyticsEvents& a = analytics();
    a.TrackMoneyChange(3, 7, Currency::oil, "exchange");
    a.TrackMoneyChange(50, -40, Currency::money, "upgrade");
    a.TrackMoneyChange(50, 0, Currency::money, "upgrade");
    EXPECT_EQ(Calls(), (Lines{
                           R"({"call":"trackSoftIncome","amount":7,"total":3,"place":"exchange"})",
                           R"({"call":"trackSoftOutcome","amount":40,"total":50,"place":"upgrade"})",
                       }));
}

TEST_F(AnalyticsTrackerTest, ItemUpgradesAreNumberedLevelsAcrossRuns) {
    // The payload is itself JSON text. It is passed on as a string in extra, which is why its
    // quotes appear escaped in the expected lines.
    const std::string payload = engine::ToJsonText(GameAnalyticsTracker::AnalyticsItemInfo2{
        "first", AnalyticsKeys::GetKey(UpgradeItemType::Reception), 1, 0, 2, "storage"});
    analytics().TrackHangarItemUpgradeNew("hangar", payload, 2);
    analytics().TrackHangarItemUpgradeNew("hangar", payload, 3);
    Restart();
    // The number goes on after the restart and is shared by all tags: hangar took 1 and 2, so
    // harbor gets 3.
    analytics().TrackHangarItemUpgradeNew("harbor", payload, 1);
    analytics().TrackButtonPressed("HangarScreen", "Settings");
    // Closes the JSON object as well, so each expected line below is only its own start plus this
    // text.
    const std::string extra =
        R"(,"extra":"{\"area\":\"first\",\"type\":\"reception\",\"id\":1,\"workers\":0,\"storage\":2,\"upg_type\":\"storage\"}"})";
    EXPECT_EQ(Calls(), (Lines{
                           R"({"call":"trackLevelCompleted","tag":"hangar","level":1,"score":2)" + extra,
                           R"({"call":"trackLevelCompleted","tag":"hangar","level":2,"score":3)" + extra,
                           R"({"call":"trackLevelCompleted","tag":"harbor","level":3,"score":1)" + extra,
                           R"({"call":"trackClick","screen":"HangarScreen","button":"Settings"})",
                       }));
    // The store holds the next number to use, not the last one sent.
    EXPECT_EQ(GetInt("HangarAnalyticsLevelNumber"), 4);
}

TEST_F(AnalyticsTrackerTest, TutorialStepsReportAttemptsAndWholeSeconds) {
    AnalyticsEvents& a = analytics();
    a.TrackTutorialQuestStateChanged("hangar", "Buy Reception", true);
    world.Step(3.0f);
    // The end is only noted here. Its quest_completed goes out when the next step starts or the
    // tutorial state changes.
    a.TrackTutorialQuestStateChanged("hangar", "Buy Reception", false);
    world.Step(0.5f);  // after its end, still the ended step's time
    a.TrackTutorialQuestStateChanged("hangar", "Load Boxes", true);
    a.TrackTutorialQuestStateChanged("hangar", "Load Boxes", true);  // the same attempt: nothing
    // 5.3 s is sent as 5, and the 3.0 + 0.5 s of the step before as 3: fractions are cut off.
    world.Step(5.3f);
    a.TrackTutorialQuestStateChanged("hangar", "Load Boxes", false);
    events().SetTutorialState(false, TutorialType::First);  // reported with the last visited hangar
    // The last line carries harbor although the step was reported for hangar, because
    // SetTutorialState names no place. Step names are sent in lower case but stored as given.
    EXPECT_EQ(
        Calls(),
        (Lines{
            R"({"call":"trackEvent","name":"quest_obtained","int1":1,"int2":0,"text1":"hangar","text2":"buy reception"})",
            R"({"call":"trackEvent","name":"quest_completed","int1":1,"int2":3,"text1":"hangar","text2":"buy reception"})",
            R"({"call":"trackEvent","name":"quest_obtained","int1":1,"int2":0,"text1":"hangar","text2":"load boxes"})",
            R"({"call":"trackEvent","name":"quest_completed","int1":1,"int2":5,"text1":"harbor","text2":"load boxes"})",
        }));
    EXPECT_EQ(GetString("LastQuestText"), "Load Boxes");

    // Next run: the step last obtained resumes as the same attempt; an older one is a new attempt.
    Restart();
    // Equal to the stored LastQuestText, so it counts as the same attempt and nothing is sent.
    a.TrackTutorialQuestStateChanged("hangar", "Load Boxes", true);
    EXPECT_TRUE(Calls().empty());
    // Not the last step obtained, so its attempt number goes from 1 to 2.
    a.TrackTutorialQuestStateChanged("hangar", "Buy Reception", true);
    EXPECT_EQ(
        Calls(),
        (Lines{
            R"({"call":"trackEvent","name":"quest_obtained","int1":2,"int2":0,"text1":"hangar","text2":"buy reception"})"}));
    // The new attempt starts from zero time, while the entry of the resumed step still says
    // attempt 1.
    const engine::Json stored = Stored("QuestAttemptAndTime");
    EXPECT_EQ(stored["Buy Reception"]["attemptNumber"], 2);
    EXPECT_EQ(stored["Buy Reception"]["totalTime"], 0.0);
    EXPECT_EQ(stored["Load Boxes"]["attemptNumber"], 1);
    EXPECT_EQ(GetString("CompletedQuests"), "[]");
}

// The noted end is not saved. After the restart neither the tutorial state change nor the next
// step's start sends a quest_completed for it, though either would have done so in the same run.
TEST_F(AnalyticsTrackerTest, StepEndedButNotReportedIsLostWithTheRun) {
    AnalyticsEvents& a = analytics();
    a.TrackTutorialQuestStateChanged("hangar", "Buy Reception", true);
    a.TrackTutorialQuestStateChanged("hangar", "Buy Reception", false);
    Restart();
    events().SetTutorialState(false, TutorialType::First);
    a.TrackTutorialQuestStateChanged("hangar", "Load Boxes", true);
    EXPECT_EQ(
        Calls(),
        (Lines{
            R"({"call":"trackEvent","name":"quest_obtained","int1":1,"int2":0,"text1":"hangar","text2":"buy reception"})",
            R"({"call":"trackEvent","name":"quest_obtained","int1":1,"int2":0,"text1":"hangar","text2":"load boxes"})",
        }));
}

TEST_F(AnalyticsTrackerTest, GameQuestsKeepAttemptsAndTimeAcrossTutorialsAndRuns) {
    AnalyticsEvents& a = analytics();
    // Shortcuts for two quests in the same hangar, so that the steps below read as a plain
    // sequence of starts and ends.
    auto orders = [&](bool started) {
        a.TrackQuestStateChanged("hangar", "Complete 5 Orders", started, "Hangar", "complete_n_orders", 5);
    };
    auto zone = [&](bool started) {
        a.TrackQuestStateChanged("hangar", "Unlock New Zone", started, "Hangar", "unlock_new_zone", 1);
    };
    // Stops right before the quest number; each expected line adds the number and the closing
    // characters.
    const std::string ordersJson =
        R"("text1":"complete 5 orders","text2":"{\"place_name\":\"hangar\",\"quest_name\":\"complete_n_orders\",\"value\":5,\"quest_number\":)";

    orders(true);
    world.Step(3.0f);
    // A tutorial interrupts the quest: its time is kept, and the clock stops until the quest resumes.
    events().SetTutorialState(true, TutorialType::Laboratory);
    // These 10 s must not count: 3.0 before the tutorial and 1.5 after the resume make 4.5, sent
    // as 4.
    world.Step(10.0f);
    events().SetTutorialState(false, TutorialType::Laboratory);
    orders(true);  // the same attempt: nothing sent
    world.Step(1.5f);
    // Unlike a tutorial step, a game quest reports its end at once, with no later event needed.
    orders(false);
    EXPECT_EQ(Calls(), (Lines{
                           R"({"call":"trackTagEvent","name":"task_obtained","tag":"hangar","int1":1,"int2":0,)" +
                               ordersJson + R"(1}"})",
                           R"({"call":"trackTagEvent","name":"task_completed","tag":"hangar","int1":1,"int2":4,)" +
                               ordersJson + R"(1}"})",
                       }));
    // Completing a quest raises the number from 1 to 2. Starting or resuming one does not.
    EXPECT_EQ(GetInt("GameQuestNumber"), 2);
    EXPECT_EQ(GetString("GameLastQuestTexthangar"), "");

    // Next run: started again it is a new attempt; a different quest in between resets its time.
    Restart();
    // The quest was completed and is no longer the hangar's last one, so this start is attempt 2
    // and not a resume.
    orders(true);
    world.Step(2.5f);
    // A different quest takes the place of the last one, so the orders quest cannot resume and its
    // 2.5 s are dropped.
    zone(true);
    EXPECT_EQ(GetString("GameLastQuestTexthangar"), "Unlock New Zone_hangar");
    orders(true);
    // Only this time counts for attempt 3: 1.5 s, sent as 1. Had the 2.5 s been kept, it would be
    // 4.
    world.Step(1.5f);
    orders(false);
    // All four lines carry quest number 2, since it moves on only with the completion at the end.
    // Attempts are counted for each quest, which is why the zone quest starts at 1.
    EXPECT_EQ(
        Calls(),
        (Lines{
            R"({"call":"trackTagEvent","name":"task_obtained","tag":"hangar","int1":2,"int2":0,)" + ordersJson +
                R"(2}"})",
            R"({"call":"trackTagEvent","name":"task_obtained","tag":"hangar","int1":1,"int2":0,"text1":"unlock new zone","text2":"{\"place_name\":\"hangar\",\"quest_name\":\"unlock_new_zone\",\"value\":1,\"quest_number\":2}"})",
            R"({"call":"trackTagEvent","name":"task_obtained","tag":"hangar","int1":3,"int2":0,)" + ordersJson +
                R"(2}"})",
            R"({"call":"trackTagEvent","name":"task_completed","tag":"hangar","int1":3,"int2":1,)" + ordersJson +
                R"(2}"})",
        }));
    EXPECT_EQ(GetInt("GameQuestNumber"), 3);
    // Entries are keyed by quest text and hangar tag, joined with an underscore.
    const engine::Json stored = Stored("GameQuestAttemptAndTime");
    EXPECT_EQ(stored["Complete 5 Orders_hangar"]["attemptNumber"], 3);
    EXPECT_EQ(stored["Unlock New Zone_hangar"]["attemptNumber"], 1);
    EXPECT_EQ(GetString("GameCompletedQuests"), "[]");
}

// The same text in two hangars makes two quests, each with its own last-quest entry and its own
// attempt count.
TEST_F(AnalyticsTrackerTest, QuestKeysAreKeptPerHangar) {
    AnalyticsEvents& a = analytics();
    a.TrackQuestStateChanged("hangar", "Utilize 3 Items", true, "Hangar", "utilize_n_items", 3);
    a.TrackQuestStateChanged("harbor", "Utilize 3 Items", true, "Harbor", "utilize_n_items", 3);
    EXPECT_EQ(GetString("GameLastQuestTexthangar"), "Utilize 3 Items_hangar");
    EXPECT_EQ(GetString("GameLastQuestTextharbor"), "Utilize 3 Items_harbor");
    // The end of a quest never started sends nothing.
    a.TrackQuestStateChanged("hangar", "Make 2 Upgrades", false, "Hangar", "make_n_upgrades", 2);
    const Lines calls = Calls();
    // One line for each of the two starts; the end of the quest that was never started adds none.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[1].find(R"("tag":"harbor","int1":1)"), std::string::npos) << calls[1];
    // No quest was completed, so the number has not moved.
    EXPECT_EQ(GameAnalyticsTracker::GameQuestNumber(), 1);
}

TEST_F(AnalyticsTrackerTest, UnreadableRecordsResetWithALoggedErrorAndReportsGoOn) {
    struct Case {
        const char* key;
        const char* text;
        const char* reset;
    };
    // Covers text cut off in the middle, text that is not JSON, a list where an object belongs and
    // the reverse, and the right shape holding values of the wrong type.
    const Case cases[] = {
        {"ItemsByType", "{\"Shelf\": [\"First_Shelf\"", "{}"},
        {"ItemsByType", "[\"First_Shelf\"]", "{}"},
        {"QuestAttemptAndTime", "{\"Buy Reception\": {\"attemptNumber\": \"two\"}}", "{}"},
        {"CompletedQuests", "{}", "[]"},
        {"GameQuestAttemptAndTime", "not json", "{}"},
        {"GameCompletedQuests", "[1, 2]", "[]"},
    };
    for (const Case& c : cases) {
        // Written straight into the store, because the tracker reads its records when it starts
        // and so meets this text only in the restart below.
        engine::PlayerPrefs::SetString(c.key, c.text);
        // Emptied for each case, so the error found below comes from this restart. It has to name
        // the key of the damaged record.
        world.ClearLog();
        Restart();
        EXPECT_TRUE(world.LoggedError(c.key)) << c.key << " " << c.text;
        EXPECT_EQ(GetString(c.key), c.reset) << c.key << " " << c.text;
    }
    // The result is dropped on purpose: the call only moves past earlier log lines, so the count
    // of 3 below covers just the three reports.
    Calls();
    analytics().TrackHangarItemUpgrade("Shelf", "First+Shelf_1", false, true, false);
    analytics().TrackQuestStateChanged("hangar", "Complete 5 Orders", true, "Hangar", "complete_n_orders", 5);
    analytics().TrackTutorialQuestStateChanged("hangar", "Buy Reception", true);
    const Lines calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    // Count 0 shows that nothing of the damaged list was kept, and the attempts of 1 below show
    // the same for the quest records.
    EXPECT_NE(calls[0].find(R"("item":"First_Shelf_1","count":0)"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find(R"("name":"task_obtained","tag":"hangar","int1":1)"), std::string::npos) << calls[1];
    EXPECT_NE(calls[2].find(R"("name":"quest_obtained","int1":1)"), std::string::npos) << calls[2];
}

TEST_F(AnalyticsTrackerTest, HearsOnlyWhileEnabled) {
    // Reports made while the tracker is off are lost, not queued: after it is enabled again only
    // the second press appears, once.
    tracker->SetEnabled(false);
    analytics().TrackButtonPressed("Map", "Close");
    events().SetTutorialState(true, TutorialType::First);
    EXPECT_TRUE(Calls().empty());
    tracker->SetEnabled(true);
    analytics().TrackButtonPressed("Map", "Close");
    EXPECT_EQ(Calls(), (Lines{R"({"call":"trackClick","screen":"Map","button":"Close"})"}));
}

// Fields come out in the order they are declared, and the values here are given by position.
// Reordering a record's fields therefore changes both the JSON and the meaning of these lines.
TEST(AnalyticsRecords, CompactJsonInDeclaredOrder) {
    using T = GameAnalyticsTracker;
    EXPECT_EQ(engine::ToJsonText(T::AnalyticsItemInfo1{"first", "unpacker", 2, 1, 3}),
              R"({"area":"first","type":"unpacker","id":2,"workers":1,"storage":3})");
    EXPECT_EQ(engine::ToJsonText(T::AnalyticsItemInfo2{"first", "reception", 1, 0, 2, "storage"}),
              R"({"area":"first","type":"reception","id":1,"workers":0,"storage":2,"upg_type":"storage"})");
    EXPECT_EQ(engine::ToJsonText(T::AnalyticsItemInfo3{"second", "oil_pump", 4}),
              R"({"area":"second","type":"oil_pump","id":4})");
    EXPECT_EQ(engine::ToJsonText(T::AnalyticsQuestInfo{"hangar", "make_n_upgrades", 3, 7}),
              R"({"place_name":"hangar","quest_name":"make_n_upgrades","value":3,"quest_number":7})");
    // A new quest record starts at attempt 1, and its time keeps the decimal point even at zero.
    EXPECT_EQ(engine::ToJsonText(T::QuestInfo{}), R"({"attemptNumber":1,"totalTime":0.0})");
}

TEST(AnalyticsKeys, NamesOfItemKinds) {
    // Several keys differ from the name of their kind, such as unpacker for Transformator and
    // oil_pump for OilDerrick. Others are the name in lower case with no underscore added, as in
    // zonetransport, so a key cannot be worked out by one rule.
    const std::pair<UpgradeItemType, const char*> cases[] = {
        {UpgradeItemType::Reception, "reception"},
        {UpgradeItemType::Transformator, "unpacker"},
        {UpgradeItemType::UnloadingArea, "unloading"},
        {UpgradeItemType::Shelf, "storage"},
        {UpgradeItemType::CabinetItem, "cabinet_item"},
        {UpgradeItemType::OilDerrick, "oil_pump"},
        {UpgradeItemType::Zone, "zone"},
        {UpgradeItemType::CurrencyConverter, "currencyconverter"},
        {UpgradeItemType::Vehicle, "vehicle"},
        {UpgradeItemType::ZoneTransport, "zonetransport"},
    };
    for (const auto& [type, key] : cases) EXPECT_EQ(AnalyticsKeys::GetKey(type), key) << engine::EnumName(type);
}

}  // namespace
}  // namespace game
