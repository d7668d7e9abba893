/*
 * Tests the in-level screen with its hints, shop button, mode announcers and countdown timer,
 * without loading a level. The fixture shows the screen from its prefab, and the tests then play
 * the level's part: they call Initialize with a level number and mode, raise touches, scenario
 * events and button clicks, and read the widgets back. Settings that Initialize looks at, such as
 * the remote flags, have to be in place before it is called. Fades and pulses need the world to be
 * stepped before they show.
 */
#include "levels/ingame_screen.h"

#include <gtest/gtest.h>

#include "levels/ingame_timer.h"
#include "levels/items/screens_fixture.h"
#include "levels/mode_ui_controller.h"
#include "levels/shop_screen.h"

namespace game::items_test {

namespace {

struct IngameScreenTest : ScreensFixture {
    IngameScreen* screen = nullptr;
    // The base set-up has to run first, as Show relies on it. If the screen is missing, the fatal
    // failure here keeps the test body from running on a null pointer.
    void SetUp() override {
        ScreensFixture::SetUp();
        screen = Show<IngameScreen>("Ui/Levels/IngameScreen");
        ASSERT_NE(screen, nullptr);
    }
    // The panel is the parent of the text, so its own switch is read, not that of the text.
    bool LevelPanelShown() const { return screen->levelText->transform()->parent()->gameObject()->activeSelf(); }
};

TEST_F(IngameScreenTest, LevelPanelAndBoxesCounterByLevelNumberAndMode) {
    struct Case {
        int level;
        LevelModeType mode;
        bool panel;
        bool counter;
    };
    // One screen is initialized again for each case, so Initialize has to switch the parts on as
    // well as off. Level 1 hides both even in a mode with a counter, but its label is written all
    // the same.
    for (const Case& c :
         {Case{1, LevelModeType::FixedTargetsAmount, false, false},
          Case{2, LevelModeType::FixedTargetsAmount, true, true}, Case{7, LevelModeType::TimeLimit, true, true},
          Case{7, LevelModeType::Basketball, true, false}}) {
        screen->Initialize(c.level, {}, c.mode, false);
        EXPECT_EQ(LevelPanelShown(), c.panel) << c.level;
        EXPECT_EQ(screen->boxesCounter->activeSelf(), c.counter) << c.level;
        EXPECT_EQ(screen->levelText->text(), "LEVEL " + std::to_string(c.level));
    }
}

TEST_F(IngameScreenTest, ShopButtonNeedsTheUnlockScreenTheRemoteFlagAndACarryLevel) {
    struct Case {
        bool unlockSeen;
        const char* remote;
        LevelModeType mode;
        bool shown;
    };
    // The first case meets all three conditions and each of the others breaks one. A remote value
    // of 2 does not count as on: the flag has to be 1 and not just non-zero.
    for (const Case& c : {Case{true, "\"isShopEnabled\": 1", LevelModeType::FixedTargetsAmount, true},
                          Case{false, "\"isShopEnabled\": 1", LevelModeType::FixedTargetsAmount, false},
                          Case{true, "\"isShopEnabled\": 2", LevelModeType::FixedTargetsAmount, false},
                          Case{true, "\"isShopEnabled\": 1", LevelModeType::TimeLimit, false}}) {
        Skin().SetWasUnlockItemsScreenShown(c.unlockSeen);
        UseRemote(c.remote);
        screen->Initialize(3, {}, c.mode, false);
        EXPECT_EQ(screen->shopButton->gameObject()->activeSelf(), c.shown) << c.remote << " seen " << c.unlockSeen;
    }
}

TEST_F(IngameScreenTest, ResetButtonOnlyWithCheckpointsAndItAsksForReset) {
    screen->Initialize(2, {}, LevelModeType::FixedTargetsAmount, false);
    EXPECT_FALSE(screen->resetButton->gameObject()->activeSelf());
    screen->Initialize(2, {}, LevelModeType::FixedTargetsAmount, true);
    EXPECT_TRUE(screen->resetButton->gameObject()->activeSelf());
    int resets = 0;
    Events().OnResetClicked.Subscribe(this, [&] { ++resets; });
    screen->resetButton->onClick.Raise();
    EXPECT_EQ(resets, 1);
}

TEST_F(IngameScreenTest, OnlyTheFirstTouchHidesTheHintsAndTheShopButton) {
    screen->Initialize(2, {}, LevelModeType::FixedTargetsAmount, false);
    world.Step(0.2f);
    engine::CanvasGroup* hint = screen->tutorial.front().Get();
    EXPECT_FLOAT_EQ(hint->alpha(), 1);
    EXPECT_FLOAT_EQ(screen->joystick->alpha(), 0);
    Events().StartTouch({0, 0});
    // The button waits for its hide delay before it fades, and 0.7 s more leaves time for the
    // fades to end. A button faded to nothing must also stop taking clicks, hence the check of
    // interactable.
    world.Step(screen->buttonHideDelay + 0.7f);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->joystick->alpha(), 1);
    EXPECT_FLOAT_EQ(screen->shopButtonGroup->alpha(), 0);
    EXPECT_FALSE(screen->shopButton->interactable());

    // A later touch starts nothing: the joystick stays shown.
    screen->joystick->SetAlpha(0.5f);
    // An alpha of 0.5 is neither end of the fade, so a fade started again by this touch would move
    // it and be noticed.
    Events().StartTouch({0, 0});
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(screen->joystick->alpha(), 0.5f);
}

TEST_F(IngameScreenTest, ModeRecordsOfTheLevelsModeAllApplyTheirListsButTheFirstIsCurrent) {
    ModeUiController* modes = screen->modeController.Get();
    engine::GameObject* a = engine::GameObject::Create("A", modes->transform());
    engine::GameObject* b = engine::GameObject::Create("B", modes->transform());
    engine::GameObject* start = engine::GameObject::Create("Start", modes->transform());
    engine::GameObject* end = engine::GameObject::Create("End", modes->transform());
    // Both objects start in the state opposite to the expected one, so each list has to do its
    // work. The lists are in different records, which shows that the second record is applied too.
    b->SetActive(true);
    a->SetActive(false);
    modes->infos.clear();
    ModeUiController::AnnouncerInfoByMode first;
    first.modeType = LevelModeType::TimeLimit;
    first.startAnnouncerRoot = start->transform();
    first.endAnnouncerRoot = end->transform();
    first.specialRootsToEnable = {a->transform()};
    ModeUiController::AnnouncerInfoByMode second;
    second.modeType = LevelModeType::TimeLimit;
    second.specialRootsToDisable = {b->transform()};
    modes->infos = {first, second};

    modes->Initialize(LevelModeType::TimeLimit);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(start->activeSelf());

    // The end of a scenario shows its announcer only after a start with a matching record. This
    // early end therefore changes nothing, and a Basketball scenario, which has no record here,
    // leaves none current.
    Events().EndScenario();
    EXPECT_FALSE(end->activeSelf()) << "no scenario has started";
    Events().TriggerScenario(LevelModeType::Basketball);
    EXPECT_EQ(modes->CurrentModeInfo(), nullptr);
    Events().TriggerScenario(LevelModeType::TimeLimit);
    // Both records match the mode; the first one, at index 0, supplies the announcers.
    EXPECT_EQ(modes->currentModeInfo, 0u);
    EXPECT_TRUE(start->activeSelf());
    Events().EndScenario();
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(end->activeSelf());
}

TEST_F(IngameScreenTest, ShopButtonReplacesTheScreenByTheHatShopWithTheWornHatSelected) {
    // The hat is opened before it is put on, and both happen before the click, because the shop
    // picks its selection when it opens.
    Skin().OpenItemByName("Crown");
    Skin().UpdateCurrentItem(*Items().GetItemInfoByName("Crown"));
    screen->shopButton->onClick.Raise();
    UiManager* ui = UiManager::Instance();
    ASSERT_EQ(ui->ActiveScreenType(), ScreenType::Shop);
    ShopScreen* shop = ui->ActiveScreen()->GetComponent<ShopScreen>();
    ASSERT_EQ(shop->items.size(), Items().ItemsInfosByType(CharacterItemType::Hat).size());
    ASSERT_NE(shop->SelectedItem(), nullptr);
    EXPECT_EQ(shop->InfoOf(shop->SelectedItem())->ObjectName(), "Crown");
    EXPECT_TRUE(shop->closeAction);
}

TEST(IngameTimerFormat, RoundsHalfToEvenAndWritesTwoDigits) {
    struct Case {
        float t;
        const char* minutes;
        const char* seconds;
    };
    // Halves go to the even neighbour, so 9.5 and 10.5 both give 10. 75 splits into 1 minute and
    // 15 seconds, and 600 into 10 minutes and none.
    for (const Case& c : {Case{9.5f, "00", "10"}, Case{10.5f, "00", "10"}, Case{75, "01", "15"}, Case{0.4f, "00", "00"},
                          Case{600, "10", "00"}}) {
        const auto [m, s] = IngameTimer::Format(c.t);
        EXPECT_EQ(m, c.minutes) << c.t;
        EXPECT_EQ(s, c.seconds) << c.t;
    }
}

// Leaves some room for where the tint ends, and does not compare alpha.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
}

struct IngameTimerTest : IngameScreenTest {
    IngameTimer* timer = nullptr;
    engine::Graphic* tinted = nullptr;
    void SetUp() override {
        IngameScreenTest::SetUp();
        // The search includes inactive objects, since the timer may be hidden in this mode; it is
        // then activated so that it can run.
        timer = screen->gameObject()->GetComponentInChildren<IngameTimer>(true);
        ASSERT_NE(timer, nullptr);
        timer->gameObject()->SetActive(true);
        timer->scaleDuration = 0.5f;
        timer->scaleEase = {};  // linear: the tint ends on its colour
        tinted = timer->gameObject()->GetComponentsInChildren<engine::Graphic>(true).at(1);
    }
};

// 12 is above the border and starts no pulse, while 9 starts one of the full 0.5 s. At 4 the
// length drops to 0.65 of that, 0.325 s, and the tint goes to the second colour.
TEST_F(IngameTimerTest, PulsesBelowTheBorderFasterAndInTheSecondColourInTheLastHalf) {
    Events().UpdateScenarioTime(12);
    EXPECT_FALSE(timer->animationsequence.IsActive());
    EXPECT_EQ(timer->textSeconds->text(), "12");

    Events().UpdateScenarioTime(9);
    ASSERT_TRUE(timer->animationsequence.IsActive());
    EXPECT_FLOAT_EQ(timer->animationsequence.Duration(), 0.5f);
    world.Step(0.5f);
    ExpectColor(tinted->color(), timer->firstColor);

    Events().UpdateScenarioTime(4);
    world.Step(0.55f);  // the running pulse ends and the next re-reads the time
    EXPECT_NEAR(timer->animationsequence.Duration(), 0.5f * 0.65f, 1e-5);
    // Long enough for a whole fast pulse of 0.325 s.
    world.Step(0.35f);
    ExpectColor(tinted->color(), timer->secondColor);

    // Zero does not cut off the running pulse; it only keeps another from following, so the
    // sequence is over within the next 0.5 s.
    Events().UpdateScenarioTime(0);
    EXPECT_EQ(timer->textSeconds->text(), "00");
    world.Step(0.5f);
    EXPECT_FALSE(timer->animationsequence.IsActive()) << "the pulse in progress was the last";
}

}  // namespace

}  // namespace game::items_test
