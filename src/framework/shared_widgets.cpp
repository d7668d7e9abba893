/*
 * Drives small display widgets whose scene references may be unset: each resolved pointer is
 * checked, so a missing image, bar or label skips just that part. After their Awake setup, the
 * timer, indicator and pointer change when a caller passes new values, while the rotator also runs
 * by itself in Update.
 */
#include "framework/shared_widgets.h"

#include <cmath>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_tweens.h"

namespace game {

// ---------------------------------------------------------------- RadialColorTimer

void RadialColorTimer::CustomReset() {
    const float start = isInverse ? 1.0f : 0.0f;
    // Stored before the image check, so crossings are measured from the right end even without an
    // image.
    previousValue = start;
    engine::Image* fill = radialFill.Get();
    if (!fill) return;
    fill->SetFillAmount(start);
    for (const TimeColor& stage : timerColorInfo) {
        // Takes the first listed stage strictly below the start: an inverse timer with stages 0.5
        // and 0.2 starts in the colour of 0.5. A normal timer starts at 0, so stages at 0 or above
        // leave the colour alone.
        if (stage.percentValue < start) {
            fill->SetColor(stage.color);
            break;
        }
    }
}

void RadialColorTimer::UpdateTime(float factor) {
    if (isInverse) factor = 1 - factor;
    engine::Image* fill = radialFill.Get();
    if (fill) fill->SetFillAmount(factor);
    for (const TimeColor& stage : timerColorInfo) {
        const float p = stage.percentValue;
        // Strict on the new value and inclusive on the old one, so a threshold hit exactly fires
        // once, on the following move: with 0.5, going 0.4 to 0.5 does nothing and 0.5 to 0.6
        // fires.
        const bool crossed = isInverse ? (factor < p && previousValue >= p) : (factor > p && previousValue <= p);
        if (!crossed) continue;
        if (fill) engine::DOColor(fill, stage.color, 0.25f);
        break;
    }
    previousValue = factor;
}

// ---------------------------------------------------------------- TransportProgressbar

void TransportProgressbar::SetProgress(float progress) {
    if (engine::RectTransform* bar = progressbar.Get()) {
        const engine::RectTransform* icon = transportIcon.Get();
        // The icon's width is the full length of the bar: 200 wide at progress 0.25 gives 50.
        const float width = icon ? icon->rect().width * progress : 0;
        bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
    // The cast truncates, so 0.999 shows 99%.
    if (engine::Text* text = progressText.Get()) text->SetText(std::to_string(static_cast<int>(progress * 100)) + "%");
}

// ---------------------------------------------------------------- UpgradeIndicator

void UpgradeIndicator::SetIndicatorState(IndicatorState state, bool useAnimationIfPossible) {
    if (engine::GameObject* alert = alertRootRoot.Get()) alert->SetActive(state == IndicatorState::Highlighted);
    engine::GameObject* locked = lockedRoot.Get();
    // Has to precede the final SetActive, because activeSelf must still tell the look from before
    // this call.
    if (locked && unlockVfx && useAnimationIfPossible && locked->activeSelf()) {
        engine::Transform* look = locked->transform();
        // Parented beside the locked object, not under it, so hiding that object does not hide the
        // effect.
        if (engine::GameObject* vfx =
                engine::Instantiate(unlockVfx, look->position(), look->rotation(), look->parent()))
            engine::Destroy(vfx, 2.0f);
    }
    if (locked) locked->SetActive(state == IndicatorState::Locked);
}

// ---------------------------------------------------------------- UiTargetPointer

void UiTargetPointer::Initialize(const engine::Color& color, UiPointerType type) {
    if (engine::Image* i = image.Get()) i->SetColor(color);
    PointerType = type;
}

void UiTargetPointer::UpdateTransform(const engine::Vector3& position, float rotation) {
    engine::Transform* t = transform();
    const engine::Vector3 from = t->localPosition();
    // Covers a fixed share of the remaining distance per call: with 0.5 and a target of 100, x
    // goes 0, 50, 75.
    t->SetLocalPosition(
        {engine::Math::Lerp(from.x, position.x, lerpCoeff), engine::Math::Lerp(from.y, position.y, lerpCoeff), 0});
    if (!shouldRotate) return;
    const engine::Vector3 euler = t->localEulerAngles();
    t->SetLocalEulerAngles({euler.x, euler.y, rotation});
}

engine::Vector2 UiTargetPointer::Size() const {
    const engine::RectTransform* r = rect.Get();
    return r ? r->rect().size() : engine::Vector2{0, 0};
}

// ---------------------------------------------------------------- UiItemRotator

void UiItemRotator::Awake() {
    if (const engine::Transform* target = targetObject.Get()) startItemRotation = target->localEulerAngles();
}

void UiItemRotator::OnEnable() {
    if (engine::Transform* target = targetObject.Get()) target->SetLocalEulerAngles(startItemRotation);
}

void UiItemRotator::Turn(float delta) {
    if (engine::Transform* target = targetObject.Get()) target->Rotate({0, -rotationSpedMultiplier * delta, 0});
}

void UiItemRotator::OnDrag(engine::PointerEventData& data) {
    isDragging = true;
    Turn(data.delta.x);
    currentDragSpeed = data.delta.x;
}

void UiItemRotator::OnEndDrag(engine::PointerEventData&) { isDragging = false; }

void UiItemRotator::Update() {
    // OnDrag already turns the target during a drag. Afterwards a speed of 8 with coefficient 0.5
    // turns by 8, 4, 2 and so on, stopping once it is at most 0.01.
    if (isDragging || std::fabs(currentDragSpeed) <= SpeedMinValue) return;
    Turn(currentDragSpeed);
    currentDragSpeed *= speedDecreaseCoeff;
}

}  // namespace game
