/*
 * Feeds a minutes and seconds display from scenario time events. Enabling the component paints a
 * starting time once and then subscribes ShowTime, and each time that arrives refreshes the labels
 * and decides whether a pulse should run. A pulse restarts itself from its completion callback and
 * reads currentTime afresh, so ShowTime has to start the first one and break the chain at zero.
 */
#include "levels/ingame_timer.h"

#include <cmath>
#include <cstdio>

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "levels/curve_ease.h"
#include "levels/timing_level_scenario.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/ui_tweens.h"

namespace game {

namespace {

std::string D2(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

void IngameTimer::Describe(engine::Fields<IngameTimer>& f) {
    f("textMinutes", &IngameTimer::textMinutes)("textSeconds", &IngameTimer::textSeconds)(
        "clockRoot", &IngameTimer::clockRoot)("scaleEase", &IngameTimer::scaleEase)(
        "rotationEase", &IngameTimer::rotationEase)("borderValue", &IngameTimer::borderValue)(
        "scaleSize", &IngameTimer::scaleSize)("scaleDuration", &IngameTimer::scaleDuration)(
        "firstColor", &IngameTimer::firstColor)("secondColor", &IngameTimer::secondColor);
}

// Rounds the total before splitting it, so the seconds never read 60: 59.6 becomes 60 and gives
// "01" and "00", while 2.5 gives "00" and "02".
std::pair<std::string, std::string> IngameTimer::Format(float t) {
    const int rounded = int(std::nearbyint(t));
    const int minutes = rounded / 60;
    return {D2(minutes), D2(rounded - 60 * minutes)};
}

void IngameTimer::ShowTime(float t) {
    currentTime = t;
    const auto [minutes, seconds] = Format(t);
    if (engine::Text* text = textMinutes.Get()) text->SetText(minutes);
    if (engine::Text* text = textSeconds.Get()) text->SetText(seconds);
    if (t > 0 && t < float(borderValue)) {
        if (!animationsequence.IsActive()) StartPulse();
    } else if (t <= 0 && animationsequence.IsActive()) {
        // Clears the callback instead of killing the sequence: the running pulse plays to its end
        // and nothing starts another.
        animationsequence.OnComplete(nullptr);
    }
}

void IngameTimer::StartPulse() {
    animationsequence.Kill();
    // Integer division: a borderValue of 10 switches below 5 seconds, one of 7 below 3. With the
    // default duration, a fast pulse lasts 0.5 * 0.65 = 0.325 s.
    const bool lastHalf = currentTime < float(borderValue / 2);
    const float d = lastHalf ? scaleDuration * FastPulseFactor : scaleDuration;
    const engine::Color tint = lastHalf ? secondColor : firstColor;
    engine::Sequence pulse = engine::Tween::NewSequence();
    engine::Tween scale = engine::DOScale(transform(), scaleSize, d);
    SetCurveEase(scale, scaleEase);
    pulse.Join(scale);
    if (engine::Transform* root = clockRoot.Get()) {
        engine::Tween wobble = engine::DOLocalRotate(root, engine::Vector3(0, 0, WobbleAngle), d);
        SetCurveEase(wobble, rotationEase);
        pulse.Join(wobble);
    }
    const std::vector<engine::Graphic*> graphics = gameObject()->GetComponentsInChildren<engine::Graphic>(true);
    // Starts at index 1, so the first graphic of the search result keeps its colour.
    for (size_t i = 1; i < graphics.size(); ++i) {
        engine::Tween color = engine::DOColor(graphics[i], tint, d);
        SetCurveEase(color, scaleEase);
        pulse.Join(color);
    }
    pulse.SetLink(this);
    // The next pulse picks its speed and tint again here, so crossing the half takes effect at a
    // pulse boundary and not in the middle of one.
    pulse.OnComplete([this] { StartPulse(); });
    animationsequence = pulse;
}

// The timed setup's starting time, when the active level counts down.
void IngameTimer::ShowStartTime() {
    // Set before the checks, so the attempt is made once. Enabling the clock again later keeps the
    // last time shown instead of jumping back to the start.
    shownStart_ = true;
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    if (!level || level->LevelSettings().modeType != LevelModeType::TimeLimit) return;
    const auto* setup = dynamic_cast<const TimingLevelScenarioSetup*>(level->Setup());
    if (!setup) {
        engine::Log::Error("IngameTimer: the time-limit level has no timed setup; the clock shows nothing");
        return;
    }
    ShowTime(setup->LevelTimer());
}

void IngameTimer::OnEnable() {
    if (!shownStart_) ShowStartTime();
    EventsService* events = ServiceHub::EventsService();
    // Guards against a second subscription. Without an events service the flag stays false and the
    // next enable tries again.
    if (!events || subscribed_) return;
    events->OnScenarioTimeUpdated.Subscribe(this, &IngameTimer::ShowTime);
    subscribed_ = true;
}

void IngameTimer::OnDisable() {
    if (EventsService* events = ServiceHub::EventsService(); events && subscribed_)
        events->OnScenarioTimeUpdated.Unsubscribe(this, &IngameTimer::ShowTime);
    subscribed_ = false;
}

}  // namespace game
