/*
 * Checks how finished tutorial steps become numbered analytics names and how the analytics-only
 * steps are created, finished and remembered. Finishes reach the controller by a direct
 * TrackStateFinished call, through the hangar event, or from steps made by the factory given to
 * Initialize. The names are read back from the platform's analytics log. The step number is
 * reached through static functions and the completed list is stored in the preferences, so tests
 * set them before the action that depends on them.
 */
#include <gtest/gtest.h>

#include "framework/money.h"
#include "platform/scene/game_object.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial/tutorial_steps_controller.h"
#include "tutorial_fixture.h"

namespace game::tutorial_test {
namespace {

using S = HangarQuestState;

struct PriceStep : MoneyStashingState {
    // The price is set at construction because Track hands the step over without ever entering it.
    explicit PriceStep(std::vector<Cost> price) { targetMoneyAmount = std::move(price); }
};

struct StepsAnalyticsTest : TutorialFixture {
    TutorialStepsController* steps = nullptr;
    // Index of the first log entry that Reported has not looked at yet.
    size_t seen = 0;

    void SetUp() override {
        TutorialFixture::SetUp();
        Build();
        // Skips whatever building the scene has logged.
        seen = engine::Vantro::analyticsLog().size();
        steps = engine::GameObject::Create("Steps")->AddComponent<TutorialStepsController>();
    }
    // Consumes the log: each call returns only the names added since the one before, and entries
    // of other kinds are passed over for good.
    std::vector<std::string> Reported() {
        std::vector<std::string> out;
        const auto& log = engine::Vantro::analyticsLog();
        for (; seen < log.size(); ++seen)
            if (log[seen].value("call", "") == "trackTutorialStep") {
                // The "?" default makes a missing field fail, where an empty default would let it
                // pass as an empty tutorial name.
                EXPECT_EQ(log[seen].value("tutorial", "?"), "");
                out.push_back(log[seen].value("step", ""));
            }
        return out;
    }
    void Track(S kind, std::vector<Cost> price = {}) {
        PriceStep step(std::move(price));
        step.SetTutorialState(kind);
        steps->TrackStateFinished(&step);
    }
    void TrackPlain(S kind) {
        FakeStep step;
        step.SetTutorialState(kind);
        steps->TrackStateFinished(&step);
    }
};

// The three digits are n * 10 plus the sub-number, padded with zeros: 6 and 2 give 062, 12 alone
// gives 120. A sub-number of -1 marks a main step, whose last digit is 0.
TEST_F(StepsAnalyticsTest, StepNamesCarryTheirNumberAndSubNumber) {
    struct Case {
        int n, m;
        const char* expected;
    } cases[] = {{1, -1, "010_k"}, {9, -1, "090_k"}, {10, -1, "100_k"}, {12, -1, "120_k"},
                 {6, 1, "061_k"},  {6, 2, "062_k"},  {11, 3, "113_k"}};
    for (const Case& c : cases) EXPECT_EQ(TutorialStepsController::StepName(c.n, c.m, "k"), c.expected);
}

TEST_F(StepsAnalyticsTest, MainStepsCountUpSubStepsCountWithinAndUnkeyedStepsAreSilent) {
    TrackPlain(S::ReceptionUnlock);
    TrackPlain(S::FirstDialogue);  // no key: not reported, N unchanged
    TrackPlain(S::UnpackerUnlock);
    // Jumps from 2 to 5, so the next main step must be 060. The two steps after it count as 061
    // and 062, and the next main step, 070, starts the sub-numbers again.
    TutorialStepsController::SetCurrentTutorialStepNumber(5);
    TrackPlain(S::OrderDelivery);
    TrackPlain(S::JobCompleted);
    TrackPlain(S::ReceptionPopupSelf);
    TrackPlain(S::TransformatorUpgrade);
    TrackPlain(S::ClearReceptionsPopup);
    EXPECT_EQ(Reported(),
              (std::vector<std::string>{"010_reception_built", "020_unpacker_built", "060_1st_order_completed",
                                        "061_first_job_done", "062_collect_reception_quest_taken",
                                        "070_unpacker_upgrade_completed", "071_reception_drone_used"}));
    EXPECT_EQ(TutorialStepsController::CurrentTutorialStepNumber(), 7);
    // The main counter holds the last number given, the sub counter the next one to give: the last
    // name was 071, so it stands at 2.
    EXPECT_EQ(TutorialStepsController::CurrentTutorialSubStepNumber(), 2);
}

TEST_F(StepsAnalyticsTest, MoneyStashingKeysCarryTheFirstCostAndZeroWithoutOne) {
    // Only the first cost enters the key; the 20 oil leave no trace in it.
    Track(S::TransformatorMoneyStashing, {{150, Currency::money}, {20, Currency::oil}});
    Track(S::CabinetMoneyStashing, {});
    EXPECT_EQ(Reported(),
              (std::vector<std::string>{"010_earn_150money_quest_completed", "020_earn_0money_quest_completed"}));
}

// The stored list holds enum values: with 39 and 41 done, only OrderDelivery3, value 40, is
// created. Empty or broken text counts as nothing done and reads back as an empty list.
TEST_F(StepsAnalyticsTest, CompletedAnalyticsStepsAreNotCreatedAgainAndUnreadableTextReadsEmpty) {
    struct Case {
        const char* stored;
        std::vector<S> created;
        const char* storedAfter;
    } cases[] = {
        {"", {S::OrderDelivery2, S::OrderDelivery3, S::JobCompleted}, "[]"},
        {"[39,41]", {S::OrderDelivery3}, "[39,41]"},
        {"{broken", {S::OrderDelivery2, S::OrderDelivery3, S::JobCompleted}, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Replaces the fixture's list, which marks all three steps done, and has to come before
        // Initialize reads it.
        engine::PlayerPrefs::SetString("CompletedAnalyticsStates", c.stored);
        std::vector<S> created;
        auto* part = engine::GameObject::Create("Part")->AddComponent<TutorialStepsController>();
        part->Initialize([&](S kind, const TutorialStepsController::CustomActions& actions) {
            created.push_back(kind);
            auto step = std::make_shared<FakeStep>();
            step->SetTutorialState(kind);
            // The actions may be an empty function, and calling one throws.
            if (actions) actions(step.get());
            return step;
        });
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(TutorialStepsController::CompletedAnalyticsStates(), c.storedAfter);
        engine::Destroy(part->gameObject());
        // Runs a frame after the destroy, so the old controller is gone before the next case.
        world.Frame();
    }
}

TEST_F(StepsAnalyticsTest, AFinishedAnalyticsStepIsReportedExitedAndRecorded) {
    // With 40 done, the factory is asked for two steps: made[0] is OrderDelivery2 and made[1] is
    // JobCompleted.
    engine::PlayerPrefs::SetString("CompletedAnalyticsStates", "[40]");
    TutorialStepsController::SetCurrentTutorialStepNumber(6);
    // Shared ownership keeps the steps alive for the checks after the controller has dropped them.
    std::vector<std::shared_ptr<FakeStep>> made;
    steps->Initialize([&](S kind, const TutorialStepsController::CustomActions& actions) {
        auto step = std::make_shared<FakeStep>();
        step->SetTutorialState(kind);
        if (actions) actions(step.get());
        step->OnStateEnter(nullptr);
        made.push_back(step);
        return step;
    });
    ASSERT_EQ(made.size(), 2u);
    made[1]->Finish();  // JobCompleted
    EXPECT_TRUE(made[1]->IsExited());
    EXPECT_EQ(Reported(), (std::vector<std::string>{"061_first_job_done"}));
    EXPECT_EQ(TutorialStepsController::CompletedAnalyticsStates(), "[40,41]");
    // Report, exit and stored list are expected within Finish itself; the controller's own list is
    // checked only after a frame.
    world.Frame();
    EXPECT_EQ(steps->analyticsStates.size(), 1u);
    made[0]->Finish();  // OrderDelivery2 is a main step
    EXPECT_EQ(Reported(), (std::vector<std::string>{"070_2st_order_completed"}));
    // Values are appended in the order of finishing, not sorted.
    EXPECT_EQ(TutorialStepsController::CompletedAnalyticsStates(), "[40,41,39]");
}

TEST_F(StepsAnalyticsTest, CountsTheControllersFinishedStepsOnlyWhileEnabled) {
    FakeStep step;
    step.SetTutorialState(S::CabinetUnlock);
    ServiceHub::EventsService()->HangarEvents().FinishTutorialState(&step);
    // A controller still listening after this would report the second finish as step 020.
    steps->SetEnabled(false);
    ServiceHub::EventsService()->HangarEvents().FinishTutorialState(&step);
    EXPECT_EQ(Reported(), (std::vector<std::string>{"010_unlock_cabinet_quest_completed"}));
}

}  // namespace
}  // namespace game::tutorial_test
