// Haptics: the device's haptic patterns, a plain vibration and the start-up call.
//
// Nothing plays before Init (as on a device whose haptics package has not started). This desktop
// build has no motor: every accepted pulse is recorded instead, with the frame and real time it was
// played at, in a ring of the last kRecentPulses pulses that a debug overlay or a test can read.
// Pacing and the player's on/off setting belong to the caller. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/json/enum_traits.h"

namespace engine {

// In the order of the game's own pattern numbers.
enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, Vibrate };
ENGINE_ENUM(HapticPattern, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, Vibrate)

struct HapticPulse {
    HapticPattern pattern;
    int64_t frame;    // Time::frameCount() when played
    double realtime;  // Time::realtimeSinceStartup() when played
};

namespace Haptics {
inline constexpr int kRecentPulses = 32;

// The start-up call; later calls do nothing.
void Init();
bool IsInitialized();

// One of the seven patterns (Vibrate plays the plain vibration). A value outside the enum plays nothing.
void Play(HapticPattern pattern);
void Vibrate();

// The last pulses, oldest first (at most kRecentPulses), and the number played since Init.
std::vector<HapticPulse> RecentPulses();
int64_t PulseCount();

// Back to the state before Init, with no pulses (tests).
void Reset();
}  // namespace Haptics

}  // namespace engine
