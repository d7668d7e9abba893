/*
 * Follows the choice of quests over whole visits to a hangar. A visit adds a controller and runs
 * the first selection, a forced finish leads straight to the next one, and leaving tears the
 * controller down. What has to outlast the visit is kept in PlayerPrefs: the running key, the
 * completed keys and the last two keys for each hangar, and the last two kinds shared by the
 * hangars. The tests compare that stored text exactly, so the order of the entries and the JSON
 * form matter.
 */
#include "quests/quests_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "quests_world.h"

namespace game::quests_test {
namespace {

using Q = HangarQuestState;

struct QuestsControllerTest : QuestsWorld {
    // A controller of `owner` as the hangar adds it, with its first selection run.
    QuestsController* Visit(Hangar* owner) {
        auto* controller = owner->gameObject()->AddComponent<QuestsController>();
        // Initialize has to come first, as the selection works on the hangar given there.
        controller->Initialize(owner, nullptr);
        controller->StartNewQuest();
        return controller;
    }
    // Deinitialize runs while the component still exists, and a frame passes before another visit
    // adds a new controller to the hangar.
    void Leave(QuestsController* controller) {
        controller->Deinitialize();
        engine::Destroy(controller);
        world.Frame();
    }
    // Gives an empty key when no quest runs, which is how the tests see that the selection found
    // nothing.
    static std::string Running(const QuestsController* controller) {
        return controller->currentQuestInstance ? controller->currentQuestInstance->QuestKey() : "";
    }
    // Every configured kind here is counted with N = 1 or offered always; the debug finish pays at once
    // (no hangar screen) and runs the next selection.
    static void FinishRunning(QuestsController* controller) { controller->ForceCompleteQuest(); }
    // The fallback text tells a key that was never written from one that was stored.
    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key, "<none>"); }
};

// Quests run in list order, and a repeatable one may return once it is no longer among the last
// two. After A, B, C the last two are B and C, so B is barred and nothing runs. With D they become
// C and D, so B runs again; after that they are D and B, and the selection ends.
TEST_F(QuestsControllerTest, SelectionFollowsTheListTheLastKindsAndRepeatableKeys) {
    const struct {
        bool withD;
        std::vector<std::string> runs;  // the running key after entry and after each finish
    } cases[] = {
        {false, {"A", "B", "C", ""}},
        {true, {"A", "B", "C", "D", "B", ""}},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        questsData.quests.clear();
        AddQuest(Q::CompleteNOrders, "A");
        AddQuest(Q::UtilizeNItems, "B", 1, true);
        AddQuest(Q::LoadNBoxesInUnpacker, "C");
        if (c.withD) AddQuest(Q::ExchangeMoneyForOil, "D");
        QuestsController* controller = Visit(hangar);
        std::vector<std::string> runs{Running(controller)};
        // The first entry of `runs` comes from the visit itself, so the number of finishes is one
        // less than the number of expected keys.
        for (size_t i = 1; i < c.runs.size(); ++i) {
            FinishRunning(controller);
            runs.push_back(Running(controller));
        }
        EXPECT_EQ(runs, c.runs) << "with D: " << c.withD;
        Leave(controller);
    }
    // The last case ended after B's second run: A, C and D stay completed; B went back to the pool.
    EXPECT_EQ(Stored("CompletedQuests1"), R"(["A","C","D","B"])");
    // B stands last in the completed list because its first completion was dropped before the
    // second run and the new one appended. Of the remembered kinds, 224 is D's and 207 is B's.
    EXPECT_EQ(Stored("PreviousSeveralQuests1"), R"(["D","B"])");
    EXPECT_EQ(Stored("PreviousSeveralQuestTypes"), "[224,207]");
    EXPECT_EQ(Stored("LastQuest1"), "");
}

TEST_F(QuestsControllerTest, ARunningQuestResumesOnTheNextVisitWithItsCounter) {
    AddQuest(Q::CompleteNOrders, "A", 3);
    AddQuest(Q::UtilizeNItems, "B");
    QuestsController* controller = Visit(hangar);
    Events().AchievementsEvents().UpdateAchievement(AchievementType::Orders, 1);
    Leave(controller);
    EXPECT_EQ(Stored("LastQuest1"), "A");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CompleteOrdersQuest_progress1"), 1);

    // Drops the reports of the first visit, so the 1 of 3 below must come from the resumed quest
    // reading its stored counter.
    reports.clear();
    controller = Visit(hangar);
    EXPECT_EQ(Running(controller), "A");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().currentValue, "1");
    EXPECT_EQ(reports.back().targetValue, "3");
    // Resumed: the remembered lists are unchanged.
    EXPECT_EQ(Stored("PreviousSeveralQuests1"), R"(["A"])");
    EXPECT_EQ(Stored("PreviousSeveralQuestTypes"), "[200]");
}

// A stored key is not trusted blindly: the quest must still pass its offer check. The office quest
// fails it, so the normal selection runs and A replaces it as the stored key.
TEST_F(QuestsControllerTest, ARememberedQuestThatCannotBePerformedIsForgotten) {
    AddQuest(Q::HireNOfficeWorkers, "office");  // no office zone: never offered
    AddQuest(Q::CompleteNOrders, "A");
    engine::PlayerPrefs::SetString("LastQuest1", "office");
    QuestsController* controller = Visit(hangar);
    EXPECT_EQ(Running(controller), "A");
    EXPECT_EQ(Stored("LastQuest1"), "A");
}

// Keys are remembered for each hangar, kinds for all of them together. The Harbor leaves 201 and
// 224 as the last kinds, so B's kind, 207, is no longer barred at home; but the home hangar's own
// keys are still A and B, and that is enough to stop B from running again.
TEST_F(QuestsControllerTest, KindsRememberedFromAnotherHangarStopTheSelection) {
    AddQuest(Q::CompleteNOrders, "A");
    AddQuest(Q::UtilizeNItems, "B", 1, true);
    AddQuest(Q::LoadNBoxesInUnpacker, "H1", 1, false, HangarType::Harbor);
    AddQuest(Q::ExchangeMoneyForOil, "H2", 1, false, HangarType::Harbor);
    QuestsController* first = Visit(hangar);
    FinishRunning(first);
    ASSERT_EQ(Running(first), "B");
    Leave(first);

    Hangar* harbor = engine::GameObject::Create("Harbor")->AddComponent<Hangar>();
    harbor->SetHangarId(HangarType::Harbor);
    // This is the Harbor's first visit, so the shared kinds start empty and end with just the two
    // run here.
    QuestsController* second = Visit(harbor);
    FinishRunning(second);
    EXPECT_EQ(Running(second), "H2");
    Leave(second);
    EXPECT_EQ(Stored("PreviousSeveralQuestTypes"), "[201,224]");

    first = Visit(hangar);
    ASSERT_EQ(Running(first), "B");  // resumed
    FinishRunning(first);
    EXPECT_EQ(Running(first), "");  // B qualifies again but is among this hangar's last two keys
    EXPECT_EQ(Stored("LastQuest1"), "");
}

// With nothing else configured, the key can never drop out of the last two, so being repeatable
// does not help it. Asking again by hand changes nothing.
TEST_F(QuestsControllerTest, ASingleRepeatableKeyRunsOnce) {
    AddQuest(Q::CompleteNOrders, "only", 1, true);
    QuestsController* controller = Visit(hangar);
    ASSERT_EQ(Running(controller), "only");
    FinishRunning(controller);
    EXPECT_EQ(Running(controller), "");
    controller->StartNewQuest();
    EXPECT_EQ(Running(controller), "");
}

// The damaged list names A, yet A runs: text that cannot be parsed is logged, counts as an empty
// list and is stored again as one. The kinds 207 and 201 are gone too, leaving just A's 200.
TEST_F(QuestsControllerTest, StoredListsOnFirstVisitAndWhenDamaged) {
    AddQuest(Q::CompleteNOrders, "A");
    AddQuest(Q::UtilizeNItems, "B");
    // The first visit of a hangar without a keys list also clears the shared kinds list.
    engine::PlayerPrefs::SetString("PreviousSeveralQuestTypes", "[207,201]");
    engine::PlayerPrefs::SetString("CompletedQuests1", "[\"A\", 3");
    QuestsController* controller = Visit(hangar);
    EXPECT_TRUE(world.LoggedError("CompletedQuests1"));
    EXPECT_EQ(Running(controller), "A");
    EXPECT_EQ(Stored("CompletedQuests1"), "[]");
    EXPECT_EQ(Stored("PreviousSeveralQuestTypes"), "[200]");
    EXPECT_EQ(Stored("PreviousSeveralQuests1"), R"(["A"])");
}

// The kind 199 has no class, so no quest can be created for it. It is first in the list, so A
// running shows that the selection goes on past it.
TEST_F(QuestsControllerTest, KeysNoLongerConfiguredAndUnknownKindsAreSkipped) {
    engine::PlayerPrefs::SetString("CompletedQuests1", R"(["gone"])");
    AddQuest(static_cast<Q>(199), "bad");
    AddQuest(Q::CompleteNOrders, "A");
    QuestsController* controller = Visit(hangar);
    EXPECT_EQ(Running(controller), "A");
}

TEST_F(QuestsControllerTest, TutorialSignals) {
    AddQuest(Q::CompleteNOrders, "A", 5);
    QuestsController* controller = Visit(hangar);
    ASSERT_TRUE(controller->currentQuestInstance);
    // No frame runs between the signals and the checks: a tutorial start just marks the quest for
    // removal and blocks selection, and the end allows selection again.
    Events().SetTutorialState(true, TutorialType::Fire);
    EXPECT_TRUE(controller->questDestroyPending);
    EXPECT_FALSE(controller->canStartQuest);
    Events().SetTutorialState(false, TutorialType::Fire);
    EXPECT_TRUE(controller->canStartQuest);
    // An end and the next start in one call leave no selection due.
    Events().SetTutorialState(false, TutorialType::Fire);
    Events().SetTutorialState(true, TutorialType::VipCustomer);
    EXPECT_FALSE(controller->canStartQuest);
    Leave(controller);
    // After the teardown the signals reach nobody.
    Events().SetTutorialState(false, TutorialType::Fire);
}

// The valid kinds are the closed range 200 to 226, checked with the neighbours 199 and 227 on both
// sides. A kind added at 227 needs both lists changed.
TEST(QuestsCreatorTest, EveryKindHasItsClassAndNothingElseDoes) {
    for (int value = 200; value <= 226; ++value)
        EXPECT_NE(QuestsCreator::CreateQuest(static_cast<HangarQuestState>(value)), nullptr) << value;
    for (int value : {0, 1, 44, 199, 227})
        EXPECT_EQ(QuestsCreator::CreateQuest(static_cast<HangarQuestState>(value)), nullptr) << value;
}

}  // namespace
}  // namespace game::quests_test
