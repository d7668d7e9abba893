// The texts of the vehicle clocks shown by the stands, the craft desk and the vehicles panel.
#pragma once

#include <chrono>
#include <string>

namespace game {

// Hours ":" minutes ":" seconds of the span's components (days dropped, each part truncated toward
// zero); every part up to 9, negatives included, gets a leading "0": 5 min 7 s gives "00:05:07".
std::string VehicleCountdownText(std::chrono::duration<double> span);
// Whole seconds as "1h", "1h5m", "1m30s", "2m", "45s" (days dropped; hours, then minutes, else
// seconds).
std::string VehicleDurationText(int seconds);

}  // namespace game
