// InactivityTracker: shows the inactivity interstitial when nobody has touched the screen for the
// remote InactivityTimer seconds (read once, when created).
//
// Every frame a held primary mouse button or any touch restarts the period; then the period counts
// down in scaled time. At 0 or below, once the SDK has "ad_interstitial_inactivity" loaded, it shows
// it and restarts the period; the close reports the placement as watched. While none is loaded the
// check repeats every frame. It counts in every scene it is placed in, popups and screens included.
#pragma once

#include "platform/scene/component.h"

namespace game {

class InactivityTracker : public engine::Component {
public:
    static constexpr const char* Placement = "ad_interstitial_inactivity";

    float currentTime = 0;
    float targetTime = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace game
