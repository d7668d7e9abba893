// The desktop haptics: a ring of the last pulses.
#include "platform/haptics/haptics.h"

#include <array>

#include "platform/time/time.h"

namespace engine::Haptics {
namespace {

struct State {
    bool initialized = false;
    std::array<HapticPulse, kRecentPulses> ring{};
    int64_t count = 0;  // pulses since Init; the ring holds the last min(count, kRecentPulses)
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Init() { S().initialized = true; }
bool IsInitialized() { return S().initialized; }

void Play(HapticPattern pattern) {
    State& s = S();
    if (!s.initialized || !EnumIsDefined(pattern)) return;
    s.ring[size_t(s.count % kRecentPulses)] = HapticPulse{pattern, Time::frameCount(), Time::realtimeSinceStartup()};
    ++s.count;
}

void Vibrate() { Play(HapticPattern::Vibrate); }

std::vector<HapticPulse> RecentPulses() {
    const State& s = S();
    std::vector<HapticPulse> out;
    int64_t first = s.count > kRecentPulses ? s.count - kRecentPulses : 0;
    for (int64_t i = first; i < s.count; ++i) out.push_back(s.ring[size_t(i % kRecentPulses)]);
    return out;
}

int64_t PulseCount() { return S().count; }

void Reset() { S() = State{}; }

}  // namespace engine::Haptics
