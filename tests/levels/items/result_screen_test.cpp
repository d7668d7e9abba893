/*
 * Drives the result screen alone, without the scene that normally opens it. The fixture pays in
 * 300 and instantiates the screen, and Open fills it with a record whose completeAction counts
 * closes. The tests then press continue and step time to see when, and how often, that action
 * runs.
 */
#include "levels/result_screen.h"

#include <gtest/gtest.h>

#include "framework/level_service.h"
#include "framework/money.h"
#include "levels/items/screens_fixture.h"

namespace game::items_test {

namespace {

struct ResultScreenTest : ScreensFixture {
    ResultScreen* screen = nullptr;
    int closes = 0;

    void SetUp() override {
        ScreensFixture::SetUp();
        ServiceHub::MoneyService()->ChangeMoneyCount(300, Currency::money);
        screen = Show<ResultScreen>("Ui/Levels/ResultScreen");
        ASSERT_NE(screen, nullptr);
    }
    void Open(int money, bool bonus) {
        LevelController::LevelData data;
        data.money = money;
        data.IsBonusLevel = bonus;
        data.completeAction = [this] { ++closes; };
        screen->Initialize(data, data.completeAction);
    }
};

TEST_F(ResultScreenTest, ShowsTheRewardAndTheBalanceFromBeforeTheLevel) {
    Open(120, true);
    EXPECT_TRUE(screen->bunusEffect->activeSelf());
    EXPECT_FALSE(screen->defaultEffect->activeSelf());
    // The 300 already includes the reward, so the widget starts at 300 - 120 = 180, leaving room
    // to count up.
    EXPECT_EQ(screen->moneyWidget->currentAmount, 180);
    EXPECT_TRUE(screen->icon->activeSelf());
    EXPECT_EQ(screen->moneyAmount->Shown(), "+120");
}

TEST_F(ResultScreenTest, ContinueFliesTheRewardOnceAndClosesAfterOneSecond) {
    Open(0, false);
    EXPECT_TRUE(screen->defaultEffect->activeSelf());
    screen->continueButton->onClick.Raise();
    // A second press must not start a second close, or closes would reach 2 below.
    screen->continueButton->onClick.Raise();
    EXPECT_FALSE(screen->continueButton->interactable());
    world.Step(0.9f);
    EXPECT_EQ(closes, 0);
    // 0.9 s and then 0.2 s bracket the one-second delay: nothing at 0.9, one close by 1.1.
    world.Step(0.2f);
    EXPECT_EQ(closes, 1);
    world.Step(1.5f);
    EXPECT_EQ(closes, 1);
}

TEST_F(ResultScreenTest, LevelStartInterstitialByCounterAndAvailability) {
    struct Case {
        int passedLevels;
        bool available;
        bool shown;
    };
    // No level passed means no ad even when one is available, and one level passed without an
    // available ad shows none either. With both conditions met the ad is shown, at 1 and at 4
    // levels.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}, Case{4, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.passedLevels << " levels, available " << c.available);
        closes = 0;
        ServiceHub::LevelService()->SetLevelNumber(c.passedLevels);
        engine::Vantro::Test::SetInterstitialAvailable(c.available);
        std::vector<std::string> watched;
        Events().OnAdWatched.Subscribe(this, [&](const std::string& placement) { watched.push_back(placement); });
        // Each case needs a new screen, because continue stays disabled once it has been pressed.
        screen = Show<ResultScreen>("Ui/Levels/ResultScreen");
        Open(10, false);
        screen->continueButton->onClick.Raise();
        world.Step(1.1f);
        if (c.shown) {
            EXPECT_EQ(watched, std::vector<std::string>{"ad_interstitial_levelStart"});
            EXPECT_EQ(closes, 0) << "the close waits for the ad";
            EXPECT_TRUE(engine::Vantro::Test::CompleteAd(true));
            world.Frames(2);
        } else {
            EXPECT_TRUE(watched.empty());
        }
        EXPECT_EQ(closes, 1);
        // The handler holds a reference to this iteration's watched list, so it has to go before
        // the list does.
        Events().OnAdWatched.UnsubscribeAll(this);
    }
}

}  // namespace

}  // namespace game::items_test
