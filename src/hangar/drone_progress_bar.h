// DroneProgressBar: the HUD bar that shows how long the money drone keeps working.
//
// When it starts it remembers its authored place as the shown position and slides out of view to
// the left (minus its width). While enabled it hears HangarEvents.OnDroneLaunched: a launch slides
// it in over appearTime along appearCurve and fills the ring; the end slides it out again. While
// shown, every frame the ring's fill is the progress callback's value. Slides are bound to the bar.
#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class DroneProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> animationRoot;
    float appearTime = 0.3f;
    engine::AnimationCurve appearCurve;
    engine::Ref<engine::Image> radialBar;
    engine::Vector2 hiddenButtonPosition{0, 0};
    engine::Vector2 shownButtonPosition{0, 0};
    bool isButtonHidden = false;
    std::function<float()> getProgress;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::Fields<DroneProgressBar>& f) {
        f("animationRoot", &DroneProgressBar::animationRoot)("appearTime", &DroneProgressBar::appearTime)(
            "appearCurve", &DroneProgressBar::appearCurve)("radialBar", &DroneProgressBar::radialBar);
    }

private:
    void HangarEvents_OnDroneLaunched(bool wasLaunched, const std::function<float()>& progress);
    void Slide(const engine::Vector2& to);

    engine::Tween slide_;
    bool subscribed_ = false;
};

}  // namespace game
