/*
 * Runs the money counter, popups, touch input, the on-screen checker and two progress widgets on
 * their real templates or components. The fixture creates the UiManager and the services over
 * in-memory preferences, and the tests then raise events through the services or call a widget
 * directly. Counters keep two values that the tests compare: currentAmount, which takes the target
 * at once, and the shown text, which follows over time. The two tests at the end need no services
 * and use a bare TestWorld.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/event_hubs.h"
#include "framework/money_widgets.h"
#include "framework/on_screen_checker.h"
#include "framework/service_hub.h"
#include "framework/shared_widgets.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/resources.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

struct WidgetsTest : ::testing::Test {
    testing_support::TestWorld world;
    UiManager* ui = nullptr;
    void SetUp() override {
        // Comes before the first preference is written, so the values set here and in Counter go
        // to the memory store.
        engine::PlayerPrefs::UseMemory();
        engine::PlayerPrefs::SetInt("LastVisitedHangar", 1);
        ui = ui_test::CreateUiManager();
        ServiceHub::Initialize();
        // The one registered popup; the tests that open a popup rely on this entry.
        ui->popups = {{PopupType::MessagePopup, ui_test::MakeTemplate("Message")}};
    }
    // Runs after each test of the fixture, while the world member still exists, so that no object
    // or service carries over to the next one.
    void TearDown() override { engine::Engine::Reset(); }

    // Makes a counter that starts at the given balance. The preference is written before the
    // widget exists because that is where it takes its first amount from; the frame lets it start
    // and fill its text.
    ManualMoneyWidget* Counter(int balance) {
        engine::PlayerPrefs::SetInt("money", balance);
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load("Ui/Counters/MoneyCounter"), ui->screensRoot.Get());
        world.Frame();
        return go->GetComponent<ManualMoneyWidget>();
    }
    static std::string Shown(const ManualMoneyWidget* w) { return w->moneyAmount->Shown(); }
};

TEST_F(WidgetsTest, ASpendCountsDownOverHalfASecondWithoutBanknotes) {
    ManualMoneyWidget* w = Counter(900);
    EXPECT_EQ(Shown(w), "900");
    // Taken after the counter was created, so any banknote would show up as an extra child.
    const size_t objects = ui->screensRoot->childCount();
    ServiceHub::EventsService()->UpdateMoneyAmount({0, 0, 0}, -400, Currency::money);
    // The target moves at once, 900 - 400 = 500, while the text is still on its way there.
    EXPECT_EQ(w->currentAmount, 500);
    world.Step(0.25f);
    const int midway = std::stoi(Shown(w));
    EXPECT_LT(midway, 900);
    EXPECT_GT(midway, 500);
    // A second spend during the count starts from the first one's target.
    ServiceHub::EventsService()->UpdateMoneyAmount({0, 0, 0}, -100, Currency::money);
    // The new target is 500 - 100 = 400, not the midway number minus 100. The step is just over
    // the half second a count takes.
    world.Step(0.51f);
    EXPECT_EQ(Shown(w), "400");
    EXPECT_EQ(ui->screensRoot->childCount(), objects);
    // Oil is not this counter's.
    ServiceHub::EventsService()->UpdateMoneyAmount({0, 0, 0}, -50, Currency::oil);
    EXPECT_EQ(w->currentAmount, 400);
}

TEST_F(WidgetsTest, ACreditFliesBanknotesAndCountsUpWhileTheyLand) {
    ManualMoneyWidget* w = Counter(100);
    const size_t before = ui->screensRoot->childCount();
    ServiceHub::EventsService()->UpdateMoneyAmount({0, -300, 0}, 1000, Currency::money);
    EXPECT_EQ(w->currentAmount, 1100);
    EXPECT_EQ(ui->screensRoot->childCount(), before + 12);  // the most banknotes at valuesAmount.y
    EXPECT_EQ(Shown(w), "100");
    // The first banknote lands 0.5 + 0.4 = 0.9 s after the credit; at 0.85 s the text must not
    // have moved although currentAmount is already 1100.
    world.Step(0.5f + 0.4f - 0.05f);  // before the first landing
    EXPECT_EQ(Shown(w), "100");
    world.Step(1.0f);
    EXPECT_EQ(Shown(w), "1100");
    // One more frame lets the landed banknotes leave the hierarchy before the children are
    // counted.
    world.Frame();
    EXPECT_EQ(ui->screensRoot->childCount(), before);
}

// Sums that leave the int range stop at its ends instead of wrapping: kMax - 10 + 1000 gives kMax
// and kMin + 5 - 100 gives kMin. The middle case, -50 + kMax, fits and must stay exact; working
// out the room left as kMax - (-50) would itself overflow.
TEST_F(WidgetsTest, CountsStayInsideTheIntRange) {
    struct Case {
        int shown;
        int change;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    for (const Case& c : {Case{kMax - 10, 1000, kMax}, Case{-50, kMax, kMax - 50}, Case{kMin + 5, -100, kMin}}) {
        ManualMoneyWidget* w = Counter(c.shown);
        // Credits take the animated path and spends the plain one, so the limit is checked on
        // both.
        if (c.change > 0) w->UpdateAmountAnimated({0, 0, 0}, c.change, nullptr);
        else w->UpdateAmount(c.change, false);
        EXPECT_EQ(w->currentAmount, c.expected) << c.shown << " + " << c.change;
    }
}

TEST_F(WidgetsTest, AClosedPopupBringsADriftedCounterBackToTheBalance) {
    ManualMoneyWidget* w = Counter(300);
    // Changes the widget alone: the "money" preference stays at 300, which is the drift the popup
    // has to undo.
    w->UpdateAmountAnimated({0, 0, 0}, 200, nullptr);  // a shown-only combo
    world.Step(2);
    EXPECT_EQ(Shown(w), "500");
    ui->ShowPopup(PopupType::MessagePopup);
    ui->HideCurrentPopup();
    // Holds directly after the hide, without a frame: the counter goes back to the stored balance
    // at once and does not count down.
    EXPECT_EQ(Shown(w), "300");
    EXPECT_EQ(w->currentAmount, 300);
}

TEST_F(WidgetsTest, APopupEndsTheTouchInProgress) {
    InputManager* input = ServiceHub::InputManager();
    ASSERT_NE(input, nullptr);
    std::vector<engine::Vector2> ended;
    ServiceHub::EventsService()->OnTouchEnded.Subscribe(this, [&](const engine::Vector2& p) { ended.push_back(p); });
    engine::PointerEventData press;
    press.position = {200, 300};
    input->OnPointerDown(press);
    ui->ShowPopup(PopupType::MessagePopup);
    EXPECT_FALSE(input->IsPointerDown());
    // The touch ends at the position where it was pressed, since no later position came in.
    EXPECT_EQ(ended, std::vector<engine::Vector2>{engine::Vector2(200, 300)});
    ui->ShowPopup(PopupType::MessagePopup);
    // No touch is in progress at the second popup, so no second end is reported.
    EXPECT_EQ(ended.size(), 1u);
}

// ---------------------------------------------------------------- on-screen checker

TEST_F(WidgetsTest, TheOnScreenFlagFollowsTheThresholdOnlyWhenTheCameraMoves) {
    engine::GameObject* camObject = engine::GameObject::Create("GameCamera");
    engine::Camera* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;  // viewport y = 0.5 + y / 10; x = 0.5 + x / (10 * aspect)
    camObject->transform()->SetPosition({0, 0, -10});
    engine::GameObject* item = engine::GameObject::Create("Item");
    IsItemOnScreenChecker* checker = item->AddComponent<IsItemOnScreenChecker>();
    // The threshold is a distance from the viewport centre: with 1, the item is inside while its y
    // lies strictly between -0.5 and 1.5. The case at exactly 0.5 + 1.0 therefore counts as
    // outside.
    checker->Initialize(1);
    checker->gameCamera = camera;  // no level runs here
    std::vector<bool> changes;
    checker->OnInsideCameraStateChanged.Subscribe(this, [&](bool inside) { changes.push_back(inside); });
    checker->CheckState();
    // The item starts at the centre, and a check that finds the state unchanged raises no event.
    EXPECT_TRUE(changes.empty());

    struct Case {
        float viewportY;
        bool outside;
    };
    for (const Case& c : {Case{0.5f + 0.9f, false}, Case{0.5f + 1.1f, true}, Case{0.5f + 1.0f, true},
                          Case{0.5f - 0.99f, false}, Case{0.5f - 1.2f, true}}) {
        // Turns a viewport height back into world units: 1.6 becomes (1.6 - 0.5) * 10 = 11.
        item->transform()->SetPosition({0, (c.viewportY - 0.5f) * 10, 0});
        // Moving the item alone leaves the flag at its last value; the event carries "inside",
        // hence the negation.
        EXPECT_EQ(checker->IsOutsideOfCamera(), changes.empty() ? false : !changes.back());  // not re-evaluated yet
        ServiceHub::EventsService()->ChangeGameCameraPosition(camera);
        EXPECT_EQ(checker->IsOutsideOfCamera(), c.outside) << "viewport y " << c.viewportY;
    }
    // Five positions give three events: the first stays inside and the third stays outside, so
    // neither reports anything.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
}

// An update colours the ring when it passes a stage. From 0.3 to 0.9 it passes both 0.5 and 0.8,
// and the earlier list entry wins; from 0.6 to 0.7 it passes none and the colour stays.
TEST(RadialColorTimerTest, TheFirstCrossedStageInListOrderColoursTheRing) {
    testing_support::TestWorld world;
    ui_test::RegisterTypes();
    const engine::Color half{1, 1, 0, 1}, late{1, 0, 0, 1}, start{0, 1, 0, 1};
    struct Case {
        float from, to;
        engine::Color expected;
    };
    for (const Case& c :
         {Case{0.3f, 0.6f, half}, Case{0.6f, 0.7f, start}, Case{0.7f, 0.9f, late}, Case{0.3f, 0.9f, half}}) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Ui/Widgets/RadialColorTimer"));
        RadialColorTimer* timer = go->GetComponent<RadialColorTimer>();
        timer->timerColorInfo = {{0.5f, half}, {0.8f, late}};
        timer->radialFill->SetColor(start);
        timer->UpdateTime(c.from);
        world.Step(0.3f);
        // Painted back to the start colour, so that a colour set by the first update cannot be
        // taken for the result of the second.
        timer->radialFill->SetColor(start);
        timer->UpdateTime(c.to);
        world.Step(0.3f);
        EXPECT_EQ(timer->radialFill->color(), c.expected) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(timer->radialFill->fillAmount(), c.to);
    }
}

// 99.9 is cut to "99%" where rounding would show "100%" before the end. The bar itself keeps the
// fraction and is 519.48 of 520 wide.
TEST(TransportProgressbarTest, ShowsTheWholePercentCutDown) {
    testing_support::TestWorld world;
    ui_test::RegisterTypes();
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Ui/Widgets/TransportProgressbar"));
    TransportProgressbar* bar = go->GetComponent<TransportProgressbar>();
    bar->SetProgress(0.999f);
    EXPECT_EQ(bar->progressText->text(), "99%");
    EXPECT_NEAR(bar->progressbar->rect().width, 520 * 0.999f, 0.01f);
}

}  // namespace
}  // namespace game
