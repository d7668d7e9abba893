/*
 * Refills a countdown on input and turns its end into an interstitial; the length is read once in
 * Awake, so later config changes don't reach a live tracker.
 */
#include "hangar/inactivity_tracker.h"

#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "platform/input/input.h"
#include "platform/sdk/vantro.h"
#include "platform/time/time.h"

namespace game {

void InactivityTracker::Awake() {
    targetTime = float(VantroGameConfig::Delivered().InactivityTimer);
    currentTime = targetTime;
}

void InactivityTracker::Update() {
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) currentTime = targetTime;
    currentTime -= engine::Time::deltaTime();
    // With no ad loaded currentTime keeps falling below 0, so the ad shows on the first frame one
    // is available.
    if (currentTime > 0 || !engine::Vantro::isInterstitialAvailable(Placement)) return;
    engine::Vantro::showInterstitial(Placement, [] {
        if (EventsService* events = ServiceHub::EventsService()) events->MarkAdWatched(Placement);
    });
    // Restarted at the show call rather than in the close callback, so the next frame doesn't ask
    // for a second ad.
    currentTime = targetTime;
}

}  // namespace game
