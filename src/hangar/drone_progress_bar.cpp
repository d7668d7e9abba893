/*
 * The launch event decides where the bar slides and which progress callback is in use, while
 * Update only copies that callback's value to the ring as long as the bar counts as shown.
 */
#include "hangar/drone_progress_bar.h"

#include "framework/service_hub.h"
#include "platform/ui/ui_tweens.h"

namespace game {

void DroneProgressBar::Start() {
    engine::RectTransform* bar = animationRoot.Get();
    if (!bar) return;
    shownButtonPosition = bar->anchoredPosition();
    // Only x changes: a bar 200 wide shown at (30, 40) hides at (-200, 40).
    hiddenButtonPosition = {-bar->rect().width, shownButtonPosition.y};
    bar->SetAnchoredPosition(hiddenButtonPosition);
    isButtonHidden = true;
}

void DroneProgressBar::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || subscribed_) return;
    events->HangarEvents().OnDroneLaunched.Subscribe(this, &DroneProgressBar::HangarEvents_OnDroneLaunched);
    // Set only after a real subscription, so OnDisable does nothing if the events service was
    // absent here.
    subscribed_ = true;
}

void DroneProgressBar::OnDisable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || !subscribed_) return;
    events->HangarEvents().OnDroneLaunched.Unsubscribe(this, &DroneProgressBar::HangarEvents_OnDroneLaunched);
    subscribed_ = false;
}

void DroneProgressBar::Update() {
    if (isButtonHidden || !getProgress) return;
    if (engine::Image* ring = radialBar.Get()) ring->SetFillAmount(getProgress());
}

void DroneProgressBar::HangarEvents_OnDroneLaunched(bool wasLaunched, const std::function<float()>& progress) {
    getProgress = progress;
    if (wasLaunched && isButtonHidden) {
        Slide(shownButtonPosition);
        // The flag flips when the slide starts, not when it ends, so a repeated launch does not
        // restart the slide.
        isButtonHidden = false;
        if (engine::Image* ring = radialBar.Get()) ring->SetFillAmount(1);
    } else if (!wasLaunched && !isButtonHidden) {
        Slide(hiddenButtonPosition);
        isButtonHidden = true;
    }
}

void DroneProgressBar::Slide(const engine::Vector2& to) {
    // Stops a slide still running, so that two tweens do not pull the bar to different places.
    slide_.Kill();
    slide_ = engine::DOAnchorPos(animationRoot.Get(), to, appearTime);
    if (!slide_) return;
    slide_.SetLink(gameObject());
    if (!appearCurve.empty()) slide_.SetEase(appearCurve);
}

}  // namespace game
