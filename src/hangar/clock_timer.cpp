#include "hangar/clock_timer.h"

#include <cmath>

namespace game {

namespace {

std::string TwoDigits(long value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

}  // namespace

void ClockTimer::Awake() {
    if (textMinutes) textMinutes->SetText("00");
    if (textSeconds) textSeconds->SetText("00");
}

std::pair<std::string, std::string> ClockTimer::Format(float time) {
    // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
    const long total = std::lrint(double(time));
    return {TwoDigits(total / 60), TwoDigits(total % 60)};
}

void ClockTimer::UpdateTime(float time) {
    const auto [minutes, seconds] = Format(time);
    if (textMinutes) textMinutes->SetText(minutes);
    if (textSeconds) textSeconds->SetText(seconds);
}

}  // namespace game
