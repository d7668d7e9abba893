/*
 * Turns spans of time into clock and short duration texts, and gives popups a way to fill several
 * labels and to tell whether the screen is held. Nothing here keeps state between calls.
 */
#include "facilities/vehicle_texts.h"

#include <cstdint>

#include "platform/input/input.h"

namespace game {

namespace {

std::string TwoDigits(int64_t value) { return value <= 9 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

std::string VehicleCountdownText(std::chrono::duration<double> span) {
    // Components of the span truncated to whole seconds, each carrying the span's sign.
    const auto total = int64_t(span.count());
    // 3907 s is 1 h and 65 whole minutes, 65 % 60 = 5, with 7 s over: "01:05:07". 25 hours wrap to
    // "01:00:00".
    const int64_t hours = (total / 3600) % 24;
    const int64_t minutes = (total / 60) % 60;
    const int64_t seconds = total % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string VehicleDurationText(int totalSeconds) {
    const int hours = (totalSeconds / 3600) % 24;
    const int minutes = (totalSeconds / 60) % 60;
    const int seconds = totalSeconds % 60;
    // At most two units are written and a zero second one is left out: 3661 s gives "1h1m", 3605 s
    // gives "1h".
    if (hours > 0) return std::to_string(hours) + "h" + (minutes > 0 ? std::to_string(minutes) + "m" : "");
    if (minutes > 0) return std::to_string(minutes) + "m" + (seconds > 0 ? std::to_string(seconds) + "s" : "");
    // Zero ends here too and gives "0s", so the text is not empty.
    return std::to_string(seconds) + "s";
}

namespace vehicle_popup {

void SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value) {
    for (const engine::Ref<engine::Text>& ref : texts)
        if (engine::Text* text = ref.Get()) text->SetText(value);
}

bool IsScreenHeld() { return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0; }

}  // namespace vehicle_popup

}  // namespace game
