/*
 * Checks which haptic calls are recorded as pulses, which frame and time they carry, and how many
 * are kept. The recorder is shared by the whole process, so the fixture resets it on both sides of
 * each test, and a test world supplies the frames.
 */
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using engine::HapticPattern;
namespace Haptics = engine::Haptics;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::Reset(); }
    void TearDown() override { Haptics::Reset(); }
    testing_support::TestWorld world{0.1f};
};

TEST_F(HapticsTest, NothingPlaysBeforeInit) {
    Haptics::Play(HapticPattern::HeavyImpact);
    Haptics::Vibrate();
    EXPECT_EQ(Haptics::PulseCount(), 0);
    EXPECT_TRUE(Haptics::RecentPulses().empty());
}

TEST_F(HapticsTest, RecordsEveryPatternWithItsFrameAndTime) {
    Haptics::Init();
    Haptics::Init();  // a second start-up call changes nothing
    ASSERT_TRUE(Haptics::IsInitialized());
    const auto patterns = engine::EnumValues<HapticPattern>();
    ASSERT_EQ(patterns.size(), 8u);
    for (HapticPattern p : patterns) {
        // The frame advances before the pulse, so the first pulse carries frame 1 and time 0.1,
        // not zero.
        world.Frame();
        if (p == HapticPattern::Vibrate) Haptics::Vibrate();
        else Haptics::Play(p);
    }
    const auto pulses = Haptics::RecentPulses();
    ASSERT_EQ(pulses.size(), patterns.size());
    for (size_t i = 0; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].pattern, patterns[i]);
        EXPECT_EQ(pulses[i].frame, int64_t(i + 1));
        EXPECT_NEAR(pulses[i].realtime, 0.1 * double(i + 1), 1e-6);
    }
}

TEST_F(HapticsTest, RingKeepsTheLastPulsesOldestFirst) {
    Haptics::Init();
    const int total = Haptics::kRecentPulses + 5;
    for (int i = 0; i < total; ++i) {
        world.Frame();
        Haptics::Play(i % 2 ? HapticPattern::Success : HapticPattern::Selection);
    }
    const auto pulses = Haptics::RecentPulses();
    ASSERT_EQ(int(pulses.size()), Haptics::kRecentPulses);
    EXPECT_EQ(Haptics::PulseCount(), total);
    // Frames count from 1 and five pulses more than the ring holds were played, so frames 1 to 5
    // are overwritten and 6 is the oldest.
    EXPECT_EQ(pulses.front().frame, 6);
    EXPECT_EQ(pulses.back().frame, total);
    // The last index is kRecentPulses + 4, and even indexes play Selection, so this line relies on
    // an even ring size.
    EXPECT_EQ(pulses.back().pattern, HapticPattern::Selection);
}

TEST_F(HapticsTest, ValueOutsideThePatternsPlaysNothing) {
    Haptics::Init();
    Haptics::Play(HapticPattern(8));
    Haptics::Play(HapticPattern(-1));
    EXPECT_EQ(Haptics::PulseCount(), 0);
}

}  // namespace
