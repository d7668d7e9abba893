/*
 * Drives single tutorial steps by hand, without a controller, to pin down what the step base and
 * the money stashing step do on entry, update, announcement, finish and exit. A test sets the
 * step's kind where it matters, enters the step with the shared record, then acts on it. The
 * fixture subscribes to the event hubs and collects what they raise in vectors. Expectations
 * compare whole sequences, so a surplus event fails as surely as a lost one.
 */
#include <gtest/gtest.h>

#include "character/player_character.h"
#include "framework/money.h"
#include "hangar/hangar_service.h"
#include "tutorial/hangar_tutorial_state_data.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial_fixture.h"

namespace game::tutorial_test {
namespace {

using S = HangarQuestState;

// A step with a target and a player placed by hand.
struct ProbeStep : BaseHangarState {
    // Counters instead of flags, so that a hook called twice in one Update shows up.
    int reached = 0, notReached = 0;
    void Place(PlayerCharacter* p, engine::Transform* t) {
        player = p;
        target = t;
    }
    void TargetReached() override { ++reached; }
    // The spelling has to match the base's virtual, or the override does not compile.
    void TagrteNotReached() override { ++notReached; }
    void Finish() { RaiseStateFinished(); }
    void ShowPointers() {
        UpdatePointersVisibility(true);
        SetPointersOnTarget();
    }
};

struct PriceStep : MoneyStashingState {
    // Filled at construction because OnStateEnter already compares the price with the balances; a
    // price set after entry would miss that first test.
    explicit PriceStep(std::vector<Cost> price) { targetMoneyAmount = std::move(price); }
};

struct StepBaseTest : TutorialFixture {
    std::vector<std::string> announced;
    std::vector<std::string> reported;
    std::vector<engine::Transform*> arrowTargets;
    HangarTutorialStateData record;

    void SetUp() override {
        TutorialFixture::SetUp();
        Build();
        // Build has to run first, since it initializes the service hub that these events come
        // from.
        EventsService* events = ServiceHub::EventsService();
        events->HangarEvents().OnTutorialStateSwitched.Subscribe(
            this, [this](HangarQuestState s, StateAction a, BaseHangarState*) {
                announced.push_back(engine::EnumName(s) + " " + engine::EnumName(a));
            });
        events->AnalyticsEvents().OnTutorialQuestStateChanged.Subscribe(
            this, [this](const std::string& tag, const std::string& text, bool started) {
                reported.push_back(tag + "|" + text + "|" + (started ? "start" : "end"));
            });
        events->HangarEvents().OnTutorialArrowTargetChanged.Subscribe(
            this, [this](engine::Transform* t) { arrowTargets.push_back(t); });
        record.hangar = hangar;
        // The data hub points at the same tutorialData, so a step sees the same phrases whichever
        // of the two it reads. The record holds plain pointers, so the fixture must outlive the
        // steps entered with it.
        record.data = &tutorialData;
    }
    MoneyService& Money() { return *ServiceHub::MoneyService(); }
};

TEST_F(StepBaseTest, TheReachTestIsOnTheGroundPlaneAndIncludesTheStoppingDistance) {
    engine::GameObject* body = engine::GameObject::Create("Player");
    auto* player = body->AddComponent<PlayerCharacter>();
    auto* roots = engine::GameObject::Create("Roots", body->transform())->AddComponent<CharacterRoots>();
    player->SetRoots(roots);
    engine::Transform* target = engine::GameObject::Create("Target")->transform();

    struct Case {
        engine::Vector3 player;
        engine::Vector3 target;
        bool reached;
    } cases[] = {
        {{0, 0, 0}, {1.2f, 0, 0}, true},     // exactly the stopping distance
        {{0, 0, 0}, {0, 40, 1.0f}, true},    // height never counts
        {{0, -5, 0}, {1.25f, 3, 0}, false},  // just beyond
        {{3, 0, 4}, {3, 0, 4}, true},
    };
    for (const Case& c : cases) {
        ProbeStep step;
        step.OnStateEnter(&record);
        // Placed after entry, so that Update sees these values whatever OnStateEnter assigned.
        step.Place(player, target);
        // The case moves the roots, not the body, because the distance is taken from the roots.
        // Measured from a body still at the origin, the last case would be 5 units away and fail.
        roots->transform()->SetPosition(c.player);
        target->SetPosition(c.target);
        step.Update();
        // One Update calls exactly one of the two hooks, so both counters are checked in each
        // case.
        EXPECT_EQ(step.reached, c.reached ? 1 : 0);
        EXPECT_EQ(step.notReached, c.reached ? 0 : 1);
        step.OnStateExit();
    }
    // No target: no reach test at all.
    ProbeStep idle;
    idle.OnStateEnter(&record);
    idle.Update();
    EXPECT_EQ(idle.reached + idle.notReached, 0);
}

// UpdateAction raises the switch event on every call, with no check for repeats, hence two equal
// lines for CabinetUnlock. The analytics event needs a phrase: CabinetUnlock has one in the
// fixture's data, ClientApproach has none and is only announced.
TEST_F(StepBaseTest, AnnouncingReportsThePhraseOnlyWhenTheStepHasOne) {
    // The built hangar is of type Hangar, so the tag "harbor" in the reports shows that the last
    // visited hangar is used.
    ServiceHub::Hangar()->SetLastVisitedHangar(HangarType::Harbor);
    ProbeStep withPhrase;
    withPhrase.SetTutorialState(S::CabinetUnlock);
    withPhrase.OnStateEnter(&record);
    withPhrase.UpdateAction();
    withPhrase.UpdateAction();
    ProbeStep without;
    without.SetTutorialState(S::ClientApproach);
    without.OnStateEnter(&record);
    without.UpdateAction();
    EXPECT_EQ(announced, (std::vector<std::string>{"CabinetUnlock None", "CabinetUnlock None", "ClientApproach None"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"harbor|Open the office|start", "harbor|Open the office|start"}));
}

TEST_F(StepBaseTest, AStepFinishesAtMostOnceAndHidesItsPointersOnExit) {
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    record.pointer3D = arrow;
    engine::Transform* target = engine::GameObject::Create("Target")->transform();
    target->SetPosition({4, 0, 2});
    ProbeStep step;
    int finishes = 0;
    step.OnStateFinished.Subscribe(this, [&](ISequenceState*) { ++finishes; });
    step.OnStateEnter(&record);
    // Pointing needs only a target; Update is not called here, so the missing player does not
    // matter.
    step.Place(nullptr, target);
    step.ShowPointers();
    step.ShowPointers();  // pointing again at the same place keeps one floor-arrow entry
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform()->position(), (engine::Vector3{4, 0, 2}));
    step.Finish();
    step.Finish();
    EXPECT_EQ(finishes, 1);
    step.OnStateExit();
    step.OnStateExit();
    EXPECT_FALSE(arrow->activeSelf());
    // push, replace (clear + push), then one clear on exit and none for the second exit.
    EXPECT_EQ(arrowTargets, (std::vector<engine::Transform*>{target, nullptr, target, nullptr}));
}

// Coverage is tested once at entry and again on balance changes, and reaching the price exactly is
// enough: 100 + 40 = 140 is short of 150, the next 10 finishes the step at change 2. With two
// costs, 105 money and 0 oil is not enough until the 20 oil arrive. Oil never stands in for money,
// so the last case stays unfinished.
TEST_F(StepBaseTest, MoneyStashingFinishesWhenEveryCostIsCovered) {
    struct Case {
        const char* name;
        std::vector<Cost> price;
        int money, oil;
        // balance changes after entry, in order
        std::vector<std::pair<int, Currency>> changes;
        int finishedAfter;  // -1: at entry; n: after the n-th change; 99: never
    } cases[] = {
        {"covered at entry", {{150, Currency::money}}, 150, 0, {}, -1},
        {"empty price", {}, 0, 0, {}, -1},
        {"money arrives", {{150, Currency::money}}, 100, 0, {{40, Currency::money}, {10, Currency::money}}, 2},
        {"needs both currencies",
         {{100, Currency::money}, {20, Currency::oil}},
         100,
         0,
         {{5, Currency::money}, {20, Currency::oil}},
         2},
        {"the other currency's change triggers the test",
         {{100, Currency::money}},
         0,
         0,
         {{100, Currency::oil}, {0, Currency::money}},
         99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both balances are set before the step exists, which also wipes what the previous case
        // left behind.
        Money().SetValue(Currency::money, c.money);
        Money().SetValue(Currency::oil, c.oil);
        announced.clear();
        PriceStep step(c.price);
        step.SetTutorialState(S::CabinetMoneyStashing);
        int finishedAt = 99;
        int changeIndex = 0;
        // Subscribed before entry, because a covered price finishes inside OnStateEnter. The index
        // is still 0 then, which is recorded as -1.
        step.OnStateFinished.Subscribe(this,
                                       [&](ISequenceState*) { finishedAt = changeIndex == 0 ? -1 : changeIndex; });
        step.OnStateEnter(&record);
        EXPECT_EQ(announced.size(), c.finishedAfter == -1 ? 0u : 1u);  // covered at entry: no announcement
        for (const auto& [amount, currency] : c.changes) {
            // Raised before the balance changes, since the finish arrives during ChangeMoneyCount
            // and would otherwise be recorded one too low.
            ++changeIndex;
            Money().ChangeMoneyCount(amount, currency);
            if (finishedAt != 99) break;
        }
        EXPECT_EQ(finishedAt, c.finishedAfter);
        step.OnStateExit();
        // The last case gives this check its force: it is still unfinished at 99, so a listener
        // left attached would see the 1000 money, finish the step and record 2. In the other cases
        // the finish-once rule would hide it.
        const int before = finishedAt;
        Money().ChangeMoneyCount(1000, Currency::money);  // no longer listening
        EXPECT_EQ(finishedAt, before);
    }
}

// The stored phrase is "Earn {}for the office", with no space after the placeholder. The price
// text therefore brings its own trailing space, and an empty price leaves "Earn for the office"
// without a double one.
TEST_F(StepBaseTest, ThePhraseOfAMoneyStashingStepCarriesItsPrice) {
    // Keeps the price uncovered, as a step covered at entry finishes without announcing its
    // phrase.
    Money().SetValue(Currency::money, 0);
    PriceStep step({{150, Currency::money}});
    step.SetTutorialState(S::CabinetMoneyStashing);
    step.OnStateEnter(&record);
    EXPECT_EQ(step.PhraseText(), std::optional<std::string>("Earn 150 MONEY for the office"));
    // Stops the test here if nothing was reported, because back() on an empty vector is undefined.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), "hangar|Earn 150 MONEY for the office|start");
    step.OnStateExit();

    PriceStep empty({});
    empty.SetTutorialState(S::CabinetMoneyStashing);
    empty.OnStateEnter(&record);  // finishes at once
    EXPECT_TRUE(empty.IsFinished());
    EXPECT_EQ(empty.PhraseText(), std::optional<std::string>("Earn for the office"));
}

}  // namespace
}  // namespace game::tutorial_test
