// ScrollRect and RectMask2D.
//
// ScrollRect moves `content` (a RectTransform, usually a child of `viewport`) by dragging, with
// inertia after release and an elastic or clamped stop at the edges. Dragging follows the pointer
// in the viewport's local space; each LateUpdate (unscaled time) it keeps inertia and springs the
// content back inside. Moving content by its anchored position from code works at any time;
// StopMovement drops the velocity. `viewport` defaults to the ScrollRect's own rect.
//
// RectMask2D clips the graphics below it (and the pointer hits on them) to its rectangle, shrunk
// by `padding` (left, bottom, right, top).
#pragma once

#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(Fields<ScrollRect>& f);

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 prevPosition_{0, 0};
    Rect viewBounds_;
    Rect contentBounds_;
};
ENGINE_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

class RectMask2D final : public Component {
public:
    // left, bottom, right, top
    const Vector4& padding() const { return padding_; }
    void SetPadding(const Vector4& p) { padding_ = p; }
    // The clip area in screen pixels.
    Rect ScreenClip() const;

    void Awake() override;
    static void Describe(Fields<RectMask2D>& f);

private:
    Vector4 padding_{0, 0, 0, 0};
};

}  // namespace engine
