// Small widgets placed on screens and scene objects: the radial timer with colour stages, the
// transport's progress bar, the world indicator above an upgradable item, the screen-edge pointer
// element and the drag-to-rotate preview rotator.
//
// RadialColorTimer fills to the given factor and tweens its colour (0.25 s) to the first stage whose
// threshold the factor crossed since the last update, in list order. UpgradeIndicator plays its
// unlock effect (destroyed 2 s later) only when animating away from a locked look that was showing.
// UiItemRotator keeps spinning after a drag, the speed shrinking by speedDecreaseCoeff each frame.
#pragma once

#include <vector>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class RadialColorTimer : public engine::Component {
public:
    struct TimeColor {
        float percentValue = 0;
        engine::Color color = engine::Color::White();
        static void Describe(engine::Fields<TimeColor>& f) {
            f("percentValue", &TimeColor::percentValue)("color", &TimeColor::color);
        }
    };

    engine::Ref<engine::Image> radialFill;
    bool isInverse = false;
    std::vector<TimeColor> timerColorInfo;
    float previousValue = 0;

    void CustomReset();
    void UpdateTime(float factor);

    void Awake() override { CustomReset(); }

    static void Describe(engine::Fields<RadialColorTimer>& f) {
        f("radialFill", &RadialColorTimer::radialFill)("isInverse", &RadialColorTimer::isInverse)(
            "timerColorInfo", &RadialColorTimer::timerColorInfo);
    }
};

class TransportProgressbar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> progressbar;
    engine::Ref<engine::RectTransform> transportIcon;
    engine::Ref<engine::Text> progressText;

    void SetProgress(float progress);

    static void Describe(engine::Fields<TransportProgressbar>& f) {
        f("progressbar", &TransportProgressbar::progressbar)("transportIcon", &TransportProgressbar::transportIcon)(
            "progressText", &TransportProgressbar::progressText);
    }
};

class UpgradeIndicator : public engine::Component {
public:
    enum class IndicatorState : int { None = 0, Unlocked = 1, Highlighted = 2, Locked = 3 };

    engine::Ref<engine::GameObject> alertRootRoot;
    engine::Ref<engine::GameObject> lockedRoot;
    engine::Template unlockVfx;

    void SetIndicatorState(IndicatorState state, bool useAnimationIfPossible);

    void Awake() override { SetIndicatorState(IndicatorState::Unlocked, false); }

    static void Describe(engine::Fields<UpgradeIndicator>& f) {
        f("alertRootRoot", &UpgradeIndicator::alertRootRoot)("lockedRoot", &UpgradeIndicator::lockedRoot)(
            "unlockVfx", &UpgradeIndicator::unlockVfx);
    }
};
ENGINE_ENUM(UpgradeIndicator::IndicatorState, None, Unlocked, Highlighted, Locked)

class UiTargetPointer : public engine::Component {
public:
    using UiPointerType = game::UiPointerType;

    engine::Ref<engine::Image> image;
    float lerpCoeff = 0.5f;
    bool shouldRotate = true;
    engine::Ref<engine::RectTransform> rect;
    UiPointerType PointerType = UiPointerType::None;

    void Initialize(const engine::Color& color, UiPointerType type);
    void UpdateTransform(const engine::Vector3& position, float rotation);
    engine::Vector2 Size() const;

    void Awake() override { rect = engine::RectTransform::Of(gameObject()); }

    static void Describe(engine::Fields<UiTargetPointer>& f) {
        f("image", &UiTargetPointer::image)("lerpCoeff", &UiTargetPointer::lerpCoeff)("shouldRotate",
                                                                                      &UiTargetPointer::shouldRotate);
    }
};

class UiItemRotator : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    static constexpr float SpeedMinValue = 0.01f;

    engine::Ref<engine::Transform> targetObject;
    float rotationSpedMultiplier = 0.5f;
    float speedDecreaseCoeff = 0.5f;
    bool isDragging = false;
    float currentDragSpeed = 0;
    engine::Vector3 startItemRotation{0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    static void Describe(engine::Fields<UiItemRotator>& f) {
        f("targetObject", &UiItemRotator::targetObject)(
            "rotationSpedMultiplier", &UiItemRotator::rotationSpedMultiplier)("speedDecreaseCoeff",
                                                                              &UiItemRotator::speedDecreaseCoeff);
    }

private:
    void Turn(float delta);
};

}  // namespace game
