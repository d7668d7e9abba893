/*
 * Runs the cheat options against the real service hub, wallet and event hubs, while function hooks
 * stand in for the hangar, transport, quest, tutorial and skin code. The recording hooks append a
 * word to one list, so a test sets some numbers, fires actions and compares the list with the
 * expected order. Hangar actions get through only when there is an active level controller and a
 * hangar to go with it. The hooks and the two optimisation switches are static, so the fixture
 * puts them back after each test.
 */
#include "framework/debug_options.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/register.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// Options over the real wallet and hubs, with the later subsystems' hooks recorded.
struct CheatOptionsTest : ::testing::Test {
    testing_support::TestWorld world;
    CheatOptions options;
    std::vector<std::string> calls;
    // A stand-in for the hangar, which the hooks only pass along.
    int hangarObject = 0;
    // The address is unique and not null, but there is no Hangar behind it: code run by these
    // tests may compare the pointer and hand it on, not read through it.
    Hangar* hangar = reinterpret_cast<Hangar*>(&hangarObject);
    // The Hangar on the live root's object (null: a levels-mode scene).
    Hangar* controllerHangar = nullptr;
    Hangar* lastHangar = nullptr;

    void SetUp() override {
        RegisterFrameworkComponents();
        ServiceHub::Initialize();
        CheatOptions::Hooks& h = CheatOptions::hooks();
        // A hangar is given out for the active controller alone. An action that asked about any
        // other controller would get null and leave no trace in the list.
        h.hangarOf = [this](LevelController* c) { return c == LiveRoot() ? controllerHangar : nullptr; };
        h.lastHangar = [this] { return lastHangar; };
        h.forceFullUpgrade = Record("fullUpgrade");
        h.completeNextZone = Record("completeNextZone");
        h.transportForceFullUpgrade = Record("transportFullUpgrade");
        h.transportCompleteUpgradeState = Record("transportCompleteState");
        h.forceCompleteQuest = Record("completeQuest");
        h.completeTutorial = Record("completeTutorial");
        h.forceSetSkin = [this](int n) { calls.push_back("skin " + std::to_string(n)); };
        h.loadHangarByNumber = [this](int n) { calls.push_back("loadHangar " + std::to_string(n)); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they must be dropped before it is destroyed; the
        // table itself lives on.
        CheatOptions::hooks() = {};
        CheatOptions::UseAnimationOptimisation = true;
        CheatOptions::UseTweenOptimisation = true;
    }

    static LevelController* LiveRoot() { return ServiceHub::LevelService()->ActiveLevelController(); }
    // A scene root: it makes itself the active level controller when it wakes.
    static LevelController* CreateRoot() {
        return engine::GameObject::Create("LevelFindTheBox")->AddComponent<LevelController>();
    }
    // The name is captured by value because the returned function outlives this call. A target
    // other than the expected hangar adds " elsewhere" to the entry, so a wrong pointer fails the
    // same list comparison as a wrong order.
    std::function<void(Hangar*)> Record(std::string name) {
        return [this, name](Hangar* target) { calls.push_back(name + (target == hangar ? "" : " elsewhere")); };
    }
    void RunHangarActions() {
        options.FullUpgrade();
        options.FullUpgradeHelicopter();
        options.CompleteHellicopterState();
        options.CompleteNextZone();
        options.CompleteQuest();
        options.CompleteTutorial();
    }
};

TEST_F(CheatOptionsTest, StartsAtZeroWithBothSwitchesOn) {
    EXPECT_EQ(options.Level(), 0);
    EXPECT_EQ(options.Skin(), 0);
    EXPECT_EQ(options.CurrencyType(), 0);
    EXPECT_EQ(options.HangarNum(), 0);
    EXPECT_TRUE(CheatOptions::UseAnimationOptimisation);
    EXPECT_TRUE(CheatOptions::UseTweenOptimisation);

    options.SetUseAnimationOptimisations(false);
    EXPECT_FALSE(CheatOptions::UseAnimationOptimisation);
    // This option is backed by UseTweenOptimisation in spite of its name, and it must still read
    // true after the animation switch went off: the two are independent.
    EXPECT_TRUE(options.DisableflightAnimationsOffScreen());
    options.SetDisableflightAnimationsOffScreen(false);
    EXPECT_FALSE(CheatOptions::UseTweenOptimisation);
    EXPECT_FALSE(options.UseAnimationOptimisations());
}

TEST_F(CheatOptionsTest, NumberOptionsFeedTheirActions) {
    options.SetLevel(7);
    options.SetSkin(3);
    options.SetHangarNum(2);
    EXPECT_EQ(options.Level(), 7);
    EXPECT_TRUE(calls.empty());  // setting only stores
    // Each action reads its own stored number when it is called. Skin 3 and hangar 2 differ, so a
    // mix-up of the two would show.
    options.ChooseSkin();
    options.LoadHangarNumber();
    EXPECT_EQ(calls, (std::vector<std::string>{"skin 3", "loadHangar 2"}));
}

TEST_F(CheatOptionsTest, MoneyActionsGoThroughTheWalletWithoutAnalytics) {
    struct Case {
        int currencyType, start;
        bool get;
        int expected, shown;
    };
    // Getting adds 100000 and losing takes 5000, so 250 becomes 100250 and 1000 becomes -4000. In
    // the second case the sum would pass the largest int: the wallet stops at kMax, yet the event
    // still shows the full 100000 and not the 10 that fitted.
    const Case cases[] = {
        {0, 250, true, 100250, 100000},
        {0, kMax - 10, true, kMax, 100000},  // the wallet saturates
        {0, 1000, false, -4000, -5000},      // and has no lower bound
        {1, 7, true, 100007, 100000},
    };
    int analyticsHeard = 0;
    std::vector<std::tuple<engine::Vector3, int, Currency, engine::Canvas*>> shown;
    EventsService& events = *ServiceHub::EventsService();
    events.AnalyticsEvents().OnMoneyWillChange.Subscribe(this,
                                                         [&](int, Currency, const std::string&) { ++analyticsHeard; });
    events.AnalyticsEvents().OnMoneyChanged.Subscribe(
        this, [&](int, int, Currency, const std::string&) { ++analyticsHeard; });
    events.OnMoneyCountUpdated.Subscribe(this, [&](const engine::Vector3& p, int a, Currency c,
                                                   engine::Canvas* canvas) { shown.emplace_back(p, a, c, canvas); });
    MoneyService& wallet = *ServiceHub::MoneyService();
    for (const Case& c : cases) {
        const Currency currency = Currency(c.currencyType);
        // The start value is set before the list is cleared, so an event raised by SetValue itself
        // would not be counted against the action.
        wallet.SetValue(currency, c.start);
        shown.clear();
        options.SetCurrencyType(c.currencyType);
        c.get ? options.GetMoney() : options.LoseMoney();
        EXPECT_EQ(wallet.GetValue(currency), c.expected) << c.start;
        ASSERT_EQ(shown.size(), 1u);
        // A cheat has no place on the screen to start from, so the event carries the zero position
        // and a null canvas.
        EXPECT_EQ(shown[0], std::make_tuple(engine::Vector3(0, 0, 0), c.shown, currency, nullptr));
    }
    EXPECT_EQ(analyticsHeard, 0);

    // A currency the wallet does not have is refused.
    shown.clear();
    // The refusal has to come before anything is stored or announced: no event, no preference
    // named after the number, just a logged error.
    options.SetCurrencyType(7);
    options.GetMoney();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("7"));
    EXPECT_TRUE(world.LoggedError("currency 7"));
}

TEST_F(CheatOptionsTest, SceneActionsNeedALiveLevelAndHangarActionsAHangar) {
    // No active level controller, no hangar scene.
    options.CompleteActiveLevel();
    RunHangarActions();
    EXPECT_TRUE(calls.empty());

    // A levels-mode scene: the level can be finished, the hangar actions do nothing.
    int completed = 0;
    ServiceHub::EventsService()->OnLevelCompleted.Subscribe(this, [&](int) { ++completed; });
    ASSERT_NE(CreateRoot(), nullptr);
    ASSERT_NE(LiveRoot(), nullptr);
    // There is an active controller now, but controllerHangar is still null, and that alone must
    // stop the six actions.
    RunHangarActions();
    EXPECT_TRUE(calls.empty());
    options.CompleteActiveLevel();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LiveRoot(), nullptr);  // a completed level gives up the active root

    // A hangar scene.
    CreateRoot();
    controllerHangar = hangar;
    lastHangar = hangar;
    RunHangarActions();
    EXPECT_EQ(calls, (std::vector<std::string>{"fullUpgrade", "transportFullUpgrade", "transportCompleteState",
                                               "completeNextZone", "completeQuest", "completeTutorial"}));
}

TEST_F(CheatOptionsTest, SwitchesOfOtherSubsystems) {
    bool unlimited = false;
    CheatOptions::Hooks& h = CheatOptions::hooks();
    // Both hooks refer to a local variable. The assignment of an empty table further down removes
    // them before it goes out of scope.
    h.hasUnlimitedCharge = [&] { return unlimited; };
    h.setUnlimitedCharge = [&](bool v) { unlimited = v; };
    options.SetIsUnlimitedCharge(true);
    EXPECT_TRUE(options.IsUnlimitedCharge());

    // Without a UiManager: reads false, sets nothing.
    EXPECT_FALSE(options.UIVisible());
    options.SetUIVisible(false);
    UiManager* ui = ui_test::CreateUiManager();
    ASSERT_NE(ui, nullptr);
    // Still true, so the call made before the UiManager existed was not remembered and applied
    // later.
    EXPECT_TRUE(options.UIVisible());
    options.SetUIVisible(false);
    EXPECT_FALSE(ui->IsUIVisible());
    EXPECT_FALSE(options.UIVisible());
    options.SetUIVisible(true);
    EXPECT_TRUE(ui->IsUIVisible());

    // With nothing hooked in, the options do nothing and read false.
    h = {};
    EXPECT_FALSE(options.IsUnlimitedCharge());
    options.SetIsUnlimitedCharge(true);
    options.ChooseSkin();
    options.LoadHangarNumber();
    // With a live root in place, the empty hooks are what keeps the actions silent here.
    CreateRoot();
    RunHangarActions();
    EXPECT_TRUE(calls.empty());
}

TEST_F(CheatOptionsTest, ClearAndSavePreferences) {
    engine::PlayerPrefs::SetInt("money", 40);
    engine::PlayerPrefs::SetString("LastQuestText", "Buy Reception");
    options.SavePreferences();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("money"), 40);
    options.ClearPreferences();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("money"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastQuestText"));
    // The exact count means that saving and clearing log one line each and that nothing else in
    // this test logs at this level.
    ASSERT_EQ(world.infos().size(), 2u);
    EXPECT_NE(world.infos()[0].find("saving"), std::string::npos);
    EXPECT_NE(world.infos()[1].find("clearing"), std::string::npos);
}

TEST(DebugConsoleHelper, KeepsDebuggingOff) {
    CheatOptions options;
    CheatsData data;
    // Both flags of the data allow cheats, and the helper must answer false all the same. It also
    // has to accept null for both pointers.
    EXPECT_TRUE(data.CheatsEnabledInBuild());
    EXPECT_TRUE(data.CheatsEnabledInEditor());
    const DebugConsoleHelper helper(&data, &options);
    EXPECT_FALSE(helper.DebuggingEnabled());
    EXPECT_FALSE(DebugConsoleHelper(nullptr, nullptr).DebuggingEnabled());
}

}  // namespace
}  // namespace game
