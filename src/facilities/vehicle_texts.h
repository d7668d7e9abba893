// The texts of the vehicle clocks shown by the stands, the craft desk and the vehicles panel, and the
// small helpers their popups share.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace game {

// Hours ":" minutes ":" seconds of the span's components (days dropped, each part truncated toward
// zero); every part up to 9, negatives included, gets a leading "0": 5 min 7 s gives "00:05:07".
std::string VehicleCountdownText(std::chrono::duration<double> span);
// Whole seconds as "1h", "1h5m", "1m30s", "2m", "45s" (days dropped; hours, then minutes, else
// seconds).
std::string VehicleDurationText(int seconds);

namespace vehicle_popup {

// Switches the object of a referenced component, when it still exists.
template <typename T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

// The same text on every live label.
void SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value);

// A finger or the mouse button is down: offers are reported only once the screen is free.
bool IsScreenHeld();

}  // namespace vehicle_popup

}  // namespace game
