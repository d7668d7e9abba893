// IngameTimer: the countdown clock of time-limit levels. Shows the seconds left (rounded half to
// even) as "D2" minutes and seconds; below borderValue it pulses back to back (scale, a wobble of
// clockRoot and a tint of its graphics), faster and in secondColor in the last half of the border;
// at 0 the pulse in progress is the last. Listens to the scenario's time updates while enabled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace game {

class LevelController;

class IngameTimer : public engine::Component {
public:
    static constexpr float WobbleAngle = 15;
    static constexpr float FastPulseFactor = 0.65f;

    engine::Ref<engine::Text> textMinutes;
    engine::Ref<engine::Text> textSeconds;
    engine::Ref<engine::Transform> clockRoot;
    engine::AnimationCurve scaleEase;
    engine::AnimationCurve rotationEase;
    int borderValue = 10;
    float scaleSize = 1.2f;
    float scaleDuration = 0.5f;
    engine::Color firstColor = engine::Color::White();
    engine::Color secondColor{1, 0, 0, 1};
    float currentTime = 0;
    engine::Sequence animationsequence;

    // Shows t seconds left and starts or ends the pulses.
    void ShowTime(float t);
    // "D2" minutes and seconds of t rounded half to even.
    static std::pair<std::string, std::string> Format(float t);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<IngameTimer>& f);

private:
    void StartPulse();
    void ShowStartTime();
    bool subscribed_ = false;
    bool shownStart_ = false;
};

}  // namespace game
