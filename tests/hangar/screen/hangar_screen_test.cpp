/*
 * Shows the hangar screen and checks how its widgets answer touches, quest updates and tutorial
 * steps. The fixture fills in the tutorial data, shows the screen through the UiManager and
 * initialises it; the tests then raise hub or event signals and read the screen's own fields.
 * Fades and clean-up take time, so a test steps the world between a signal and its check wherever
 * the change is not immediate. Values from outside the screen come in through HangarScreen::Hooks,
 * which is shared by all tests and is emptied after each one.
 */
#include "hangar/hangar_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data_hub.h"
#include "framework/tutorial_data.h"
#include "hangar/game_notification.h"
#include "hangar/switchable_popup_base.h"
#include "hangar/upgrade_popups_handler.h"
#include "screen_fixture.h"

namespace game {
namespace {

// The hangar screen from its template, shown and initialised as the hangar does it.
struct HangarScreenTest : ScreenFixture {
    HangarScreen* screen = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Instantiate(engine::Resources::Load("DataHub"));
        TutorialData* tutorial = DataHub::instance->Tutorial();
        tutorial->tutorialFinger = "Ui/Hangar/Screen/TutorialFinger";
        // Only these two steps have a phrase, which lets the tests use OrderGet as a step without
        // one. The braces mark where the price goes.
        tutorial->tutorialPhrases = {{HangarQuestState::ReceptionUnlock, "WALK TO THE DESK"},
                                     {HangarQuestState::WorkerMoneyStashing, "COLLECT {}"}};
        engine::GameObject* go = UiManager::Instance()->ShowScreen(ScreenType::Hangar, true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // screen pointer without checking it.
        ASSERT_NE(go, nullptr);
        screen = go->GetComponent<HangarScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Initialize(0, nullptr);
    }
    void TearDown() override {
        // The hooks outlive a test, and those installed here capture its locals by reference. They
        // are emptied before the base fixture tears down, so nothing can call into locals that are
        // gone.
        HangarScreen::Hooks() = {};
        ScreenFixture::TearDown();
    }
    float HintAlpha() const { return screen->movementFingerTutorial->alpha(); }
    bool HintShown() const { return screen->movementFingerTutorial->gameObject()->activeSelf(); }
    float JoystickAlpha() const { return screen->joystick->alpha(); }
    // A live proximity popup of the screen's popup layer.
    engine::GameObject* OpenPopup() {
        UpgradePopupsHandler* layer = screen->handler.Get();
        engine::GameObject* anchor = engine::GameObject::Create("Anchor");
        engine::RectTransform* rect = engine::CreateUiObject("Popup", layer->transform());
        auto* popup = rect->gameObject()->AddComponent<SwitchablePopupBase>();
        // Entered straight into the layer's list, without the walk up to an object that would
        // normally open it. New entries go to the end, so back() is the popup opened last.
        layer->popups.emplace_back(anchor->transform(), popup);
        return rect->gameObject();
    }
    void ClosePopup(engine::GameObject* popup) {
        // The entry is removed before the object is destroyed, so the list does not keep a pointer
        // to a dead popup.
        std::erase_if(screen->handler->popups, [popup](const auto& e) { return e.second->gameObject() == popup; });
        engine::Destroy(popup);
    }
};

TEST_F(HangarScreenTest, TheFirstTouchSwapsTheDragHintForTheJoystickAgainAfterTheMap) {
    EXPECT_EQ(JoystickAlpha(), 0);
    EXPECT_FALSE(screen->textRoot->activeSelf());
    EXPECT_FALSE(screen->questsRoot->activeSelf());
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(HintAlpha(), 1);

    Events().StartTouch({100, 100});
    world.Step(0.25f);
    EXPECT_FALSE(HintShown());
    EXPECT_FLOAT_EQ(JoystickAlpha(), 1);

    // Set back to 0 by hand so that a second fade-in would be visible. The alpha staying at 0
    // after the next touch proves that the touch was ignored.
    screen->joystick->SetAlpha(0);
    Events().StartTouch({100, 100});  // only the first touch
    world.Step(0.25f);
    EXPECT_EQ(JoystickAlpha(), 0);

    // Going to the map and back arms the first touch again, without a new call to Initialize. Each
    // switch gets a frame to take effect before the touch.
    UiManager::Instance()->ShowScreen(ScreenType::Map, false);
    world.Frame();
    UiManager::Instance()->RestorePrevScreen();
    world.Frame();
    Events().StartTouch({100, 100});
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(JoystickAlpha(), 1);
}

TEST_F(HangarScreenTest, TheQuestPanelFollowsTheQuestUpdates) {
    QuestEventInfo info;
    info.hasStarted = true;
    info.text = "COMPLETE 5 ORDERS";
    // The counter shortens thousands, so 25000 is shown as 25K.
    info.reward = 25000;
    info.currentValue = "2";
    info.targetValue = "5";
    info.progress = 0.4f;
    std::vector<std::string> progress;
    // The hook stands in for the progress display and records the texts handed to it, 2 and 5, as
    // "2/5".
    HangarScreen::Hooks().updateQuestProgress = [&](engine::Component*, const std::string& current,
                                                    const std::string& target,
                                                    float) { progress.push_back(current + "/" + target); };
    Hub().UpdateQuest(info);
    EXPECT_TRUE(screen->questsRoot->activeSelf());
    EXPECT_EQ(screen->questsText->text(), "COMPLETE 5 ORDERS");
    EXPECT_EQ(screen->questRewardCounter->Shown(), "25K");
    EXPECT_EQ(progress, std::vector<std::string>{"2/5"});
    info.hasStarted = false;
    Hub().UpdateQuest(info);
    EXPECT_FALSE(screen->questsRoot->activeSelf());
}

TEST_F(HangarScreenTest, TheHeaderShowsTheStepsPhraseWithItsPrice) {
    const std::vector<Cost> price{{150, Currency::money}};
    // Returns a pointer and not a copy, so the price has to stay alive as long as the header may
    // ask for it.
    HangarScreen::Hooks().targetMoneyAmount = [&](BaseHangarState*) { return &price; };
    Hub().SwitchTutorialState(HangarQuestState::WorkerMoneyStashing, StateAction::Wait, nullptr);
    EXPECT_TRUE(screen->textRoot->activeSelf());
    // The braces in the phrase are replaced by the amount and its currency. The trailing space
    // belongs to the expected text, because each price ends with one.
    EXPECT_EQ(screen->headerText->text(), "COLLECT 150 MONEY ");
    Hub().SwitchTutorialState(HangarQuestState::OrderGet, StateAction::Wait, nullptr);
    EXPECT_FALSE(screen->textRoot->activeSelf());

    // A running tutorial hides the drag hint, and a step whose action is ReachTarget brings it
    // back, since the player then has to walk. Ending the tutorial takes the header away too.
    Events().SetTutorialState(true, TutorialType::First);
    EXPECT_FALSE(HintShown());
    Hub().SwitchTutorialState(HangarQuestState::ReceptionUnlock, StateAction::ReachTarget, nullptr);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(screen->headerText->text(), "WALK TO THE DESK");
    Events().SetTutorialState(false, TutorialType::None);
    EXPECT_FALSE(screen->textRoot->activeSelf());
}

// Follows the number of fingers through a whole buy step: three popups give 3, repeating the step
// keeps 3, a popup opened during the step makes 4, closing one returns to 3, and a step of another
// kind clears them.
TEST_F(HangarScreenTest, ABuyStepPutsOneFingerOnEveryProximityPopup) {
    engine::GameObject* a = OpenPopup();
    OpenPopup();
    OpenPopup();
    Hub().SwitchTutorialState(HangarQuestState::WorkerBuy, StateAction::Buy, nullptr);
    EXPECT_EQ(screen->fingerByPopup.size(), 3u);
    Hub().SwitchTutorialState(HangarQuestState::WorkerBuy, StateAction::Buy, nullptr);
    EXPECT_EQ(screen->fingerByPopup.size(), 3u);  // no second finger
    OpenPopup();
    world.Frame();
    EXPECT_EQ(screen->fingerByPopup.size(), 4u);
    ClosePopup(a);
    world.Frames(2);
    EXPECT_EQ(screen->fingerByPopup.size(), 3u);
    Hub().SwitchTutorialState(HangarQuestState::OrderGet, StateAction::Wait, nullptr);
    EXPECT_TRUE(screen->fingerByPopup.empty());
    world.Frame();
    // An empty map alone would not show that the finger objects are gone, so the children of a
    // popup that is still open are counted after a frame.
    EXPECT_EQ(screen->handler->popups.back().second->gameObject()->transform()->childCount(), 0);
}

// The counterpart of the previous test: later popups get fingers only if at least one was open
// when the step began. With none open at that moment the step stays without fingers.
TEST_F(HangarScreenTest, ABuyStepWithNoPopupOpenShowsNoFingerLater) {
    Hub().SwitchTutorialState(HangarQuestState::WorkerBuy, StateAction::Buy, nullptr);
    OpenPopup();
    world.Frames(2);
    EXPECT_TRUE(screen->fingerByPopup.empty());
}

TEST_F(HangarScreenTest, ItFindsItsCountersAndBadges) {
    EXPECT_EQ(screen->GetWidgetByCurrency(Currency::money)->Currency(), Currency::money);
    EXPECT_EQ(screen->GetWidgetByCurrency(Currency::oil)->Currency(), Currency::oil);
    // A badge has no root until its action is registered. Afterwards the lookup by type alone and
    // the one by zone and type must lead to the same object.
    EXPECT_EQ(screen->GetEventButtonRoot(NotificationType::Vip), nullptr);
    Hub().RegisterZoneAction(NotificationType::Vip, HangarZoneType::Cabinet);
    EXPECT_NE(screen->GetEventButtonRoot(NotificationType::Vip), nullptr);
    EXPECT_EQ(screen->GetEventButtonRoot(HangarZoneType::Cabinet, NotificationType::Vip),
              screen->GetEventButtonRoot(NotificationType::Vip));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(HangarScreenTest, ATutorialHidesOnlyItsOwnObjectsWhileItRuns) {
    engine::GameObject* quests = screen->questsRoot.Get();
    engine::GameObject* badges = screen->controller->gameObject();
    screen->onTutorialHideObjects = {{TutorialType::First, {quests}}, {TutorialType::Cabinet, {badges}}};
    // The quest panel starts hidden, so it is shown first; otherwise its state could not tell
    // whether the Cabinet tutorial left it alone.
    quests->SetActive(true);
    Events().SetTutorialState(true, TutorialType::Cabinet);
    EXPECT_TRUE(screen->isTutorialActive);
    EXPECT_TRUE(quests->activeSelf());
    EXPECT_FALSE(badges->activeSelf());
    Events().SetTutorialState(false, TutorialType::Cabinet);
    EXPECT_FALSE(screen->isTutorialActive);
    EXPECT_TRUE(badges->activeSelf());
    Events().SetTutorialState(true, TutorialType::First);
    EXPECT_FALSE(quests->activeSelf());
}

TEST_F(HangarScreenTest, ACompletedQuestBouncesThePanel) {
    engine::Transform* anchor = screen->questsRoot->transform()->parent();
    Hub().AskQuestAnimation(true);
    world.Step(0.25f);
    // Checked in the middle of the bounce, where the panel's parent is larger than normal. Only
    // the growth is tested, not its exact size.
    EXPECT_GT(anchor->localScale().x, 1.0f);
}

}  // namespace
}  // namespace game
