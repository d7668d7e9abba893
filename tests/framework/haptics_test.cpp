/*
 * Checks when a haptic pulse is played and when it is dropped. Requests go through the static
 * Taptic calls or through HapticService, and the tests read the outcome from the pulse counter and
 * the recent-pulse list in engine::Haptics. Both Taptic and engine::Haptics keep static state that
 * outlives a test, so the fixture resets them first. The test world's frames move time forward,
 * which decides whether a repeated pulse is accepted.
 */
#include "framework/haptics.h"

#include <gtest/gtest.h>

#include "framework/register.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_world.h"

namespace game {
namespace {

using TapticType = Taptic::TapticType;

// Frames of 1/16 s and an interval of 1/8 s keep the real-time clock exact.
struct TapticTest : ::testing::Test {
    testing_support::TestWorld world{1.0f / 16};
    static constexpr float kInterval = 0.125f;

    void SetUp() override {
        RegisterFrameworkComponents();
        engine::Haptics::Reset();
        Taptic::Reset();
    }
    static int64_t Pulses() { return engine::Haptics::PulseCount(); }
};

TEST_F(TapticTest, APulseIsRefusedInsideItsIntervalOnItsOwnClock) {
    Taptic taptic;
    world.Frame();  // 1/16 s since start-up: every clock starts at 0
    Taptic::Use(TapticType::MediumImpact, kInterval);
    EXPECT_EQ(Pulses(), 0);
    world.Frames(2);  // 3/16
    Taptic::Use(TapticType::MediumImpact, kInterval);
    // 3/16 s have passed since the clock's start at 0, more than the 2/16 s interval, so this
    // request is the first to play.
    EXPECT_EQ(Pulses(), 1);
    world.Frames(2);  // 5/16: exactly the interval after the accepted pulse
    Taptic::Use(TapticType::MediumImpact, kInterval);
    // The elapsed time must be greater than the interval: 5/16 - 3/16 equals 1/8 exactly and is
    // still refused.
    EXPECT_EQ(Pulses(), 1);
    Taptic::Use(TapticType::HeavyImpact, kInterval);  // its own clock
    EXPECT_EQ(Pulses(), 2);
    world.Frame();  // 6/16
    Taptic::Use(TapticType::MediumImpact, kInterval);
    EXPECT_EQ(Pulses(), 3);
    Taptic::Selection(0);  // a button pulse
    Taptic::Selection(0);  // same instant: refused
    EXPECT_EQ(Pulses(), 4);
    Taptic::Use(TapticType::Vibrate, 0);
    // 12 is outside the enum and must be dropped quietly. The two calls together raise the count
    // only from 4 to 5, and the last recorded pulse is Vibrate.
    Taptic::Use(static_cast<TapticType>(12), 0);
    ASSERT_EQ(Pulses(), 5);
    const auto pulses = engine::Haptics::RecentPulses();
    EXPECT_EQ(pulses[0].pattern, engine::HapticPattern::MediumImpact);
    EXPECT_EQ(pulses[1].pattern, engine::HapticPattern::HeavyImpact);
    EXPECT_EQ(pulses[3].pattern, engine::HapticPattern::Selection);
    EXPECT_EQ(pulses[4].pattern, engine::HapticPattern::Vibrate);
}

TEST_F(TapticTest, TheSettingGatesEveryPattern) {
    struct Case {
        int stored;
        bool on;
    };
    // Only a stored 1 means on; 2 and -1 count as off. Reset comes before each construction
    // because a later Taptic would not read the setting again.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        Taptic::Reset();
        engine::PlayerPrefs::SetInt("TapticEnable", c.stored);
        Taptic taptic;
        EXPECT_EQ(Taptic::IsEnable(), c.on);
    }
    // The last case left haptics off. Moving 4/16 s on makes sure that the setting, not the
    // interval, is what refuses the pulses below.
    world.Frames(4);
    const int64_t before = Pulses();
    for (int t = 0; t < 8; ++t) Taptic::Use(static_cast<TapticType>(t), 0);
    EXPECT_EQ(Pulses(), before);

    Taptic::SetIsEnable(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TapticEnable", -1), 1);
    Taptic::LightImpact(kInterval);
    EXPECT_EQ(Pulses(), before + 1);
    Taptic::SetIsEnable(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TapticEnable", -1), 0);
}

TEST_F(TapticTest, NothingPlaysBeforeTheFirstConstructionAndLaterOnesChangeNothing) {
    world.Frames(4);
    Taptic::Use(TapticType::Success, 0);
    EXPECT_EQ(Pulses(), 0);
    Taptic first;
    // No frame has passed since the refused call, yet this one plays at interval 0, so a refused
    // request must not use up the clock.
    Taptic::Use(TapticType::Success, 0);
    EXPECT_EQ(Pulses(), 1);
    engine::PlayerPrefs::SetInt("TapticEnable", 0);
    Taptic second;  // reads nothing again
    EXPECT_TRUE(Taptic::IsEnable());
}

TEST_F(TapticTest, HapticServiceMapsTwoMomentsAndLogsAMissingOne) {
    HapticService service;
    service.Impact(HapticService::HapticImpact::UI_ButtonClick);
    service.Impact(HapticService::HapticImpact::Gameplay_BoxTaken);
    ASSERT_EQ(Pulses(), 2);
    EXPECT_EQ(engine::Haptics::RecentPulses()[0].pattern, engine::HapticPattern::Selection);
    EXPECT_EQ(engine::Haptics::RecentPulses()[1].pattern, engine::HapticPattern::LightImpact);
    // With its map entry gone, a moment plays nothing and logs an error naming it, without
    // throwing.
    service.hapticImpactsMap.erase(HapticService::HapticImpact::Gameplay_BoxTaken);
    service.Impact(HapticService::HapticImpact::Gameplay_BoxTaken);
    EXPECT_EQ(Pulses(), 2);
    EXPECT_TRUE(world.LoggedError("Can not find impact for Gameplay_BoxTaken"));
}

}  // namespace
}  // namespace game
