/*
 * Turns pointer drags and leftover velocity into anchored positions for the content, and computes
 * the clip rectangle of a mask. UpdateBounds measures view and content in the view's space,
 * CalculateOffset reads those cached bounds to find the correction back to the edge, and
 * SetContentAnchoredPosition writes the result. OnDrag and LateUpdate therefore refresh the bounds
 * before they ask for an offset. During a drag LateUpdate only estimates velocity; afterwards it
 * spends that velocity or springs the content back.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/time/time.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui.h"

namespace engine {
namespace {

// Maps an overshoot to a distance that grows ever more slowly and stays below viewSize, keeping
// the sign. With a view of 100, an overshoot of 50 gives (1 - 1 / 1.275) * 100, about 21.6.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of e^-x, close for the small x of a normal frame.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when a step from below ends above the target, or one from above ends at or below it:
    // the spring stops there instead of swinging past.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Content corners in the viewport's space.
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Every corner is folded in, since rotation or a flip between the two spaces can make any of
    // them the extreme one.
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector3 p = view->transform()->InverseTransformPoint(corner);
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f;
    Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {  // smaller than the view: treat it as the view's size, kept at its pivot
            // The padding goes on the side away from the pivot. View 0..100, content 40..100,
            // pivot 1: excess is 40, the center moves from 70 to 50 and the bounds become 0..100,
            // so the content rests at the top or right edge.
            center[axis] -= excess[axis] * (c->pivot()[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = Rect::MinMax(center - size * 0.5f, center + size * 0.5f);
}

// Gives the shift still needed once the content has moved by `delta`; zero on an axis that is
// locked or has no gap at an edge.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.xMax() - max.x;
        float minOffset = viewBounds_.xMin() - min.x;
        // View 0..100 and content 10..200 leave a gap of 10 at the left, so minOffset is -10. The
        // 0.001 tolerance keeps rounding noise from counting as a gap.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.yMax() - max.y;
        float minOffset = viewBounds_.yMin() - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // A locked axis keeps its current value, so callers may compute both axes freely.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !content) return;
    UpdateBounds();
    pointerStartLocal_ = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, nullptr, pointerStartLocal_);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerEventData::InputButton::Left || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, nullptr, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so edge corrections do not add
    // up and the content meets the pointer again when it comes back.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already put the content at the edge; this lets it out again by the damped
        // part. A pointer 50 past the edge of a 100 wide view shows about 21.6 of overshoot.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // velocity_ is kept: it is what LateUpdate coasts on after release.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The target is the current position plus the remaining gap, recomputed each
                // frame, so the spring follows content that changes size.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.135, a speed of 1000 falls to 135.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The first offset was taken before inertia moved the position, so the clamp needs a
            // new one for the place reached.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the newest speed to smooth out uneven pointer events: a frame of 0.02 s
        // takes 20% of the difference, one of 0.1 s or longer takes all of it.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10);
    }
    // Stored outside drags too, so the first frame of a drag measures only that frame's movement.
    prevPosition_ = c->anchoredPosition();
}

void ScrollRect::Describe(Fields<ScrollRect>& f) {
    f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)("horizontal", &ScrollRect::horizontal)(
        "vertical", &ScrollRect::vertical)("movementType", &ScrollRect::movementType)(
        "elasticity", &ScrollRect::elasticity)("inertia", &ScrollRect::inertia)("decelerationRate",
                                                                                &ScrollRect::decelerationRate);
}

// ---- RectMask2D ----

Rect RectMask2D::ScreenClip() const {
    const RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return {};
    Rect r = rect->rect();
    Vector2 lo(r.xMin() + padding_.x, r.yMin() + padding_.y);
    Vector2 hi(r.xMax() - padding_.z, r.yMax() - padding_.w);
    // Padding wider than the rectangle gives an empty clip, not an inverted one: width 100 with 70
    // left and 50 right yields 70..70.
    hi = glm::max(lo, hi);
    rect->Refresh();
    const Matrix4& m = rect->transform()->localToWorldMatrix();
    Vector2 a(m * Vector4(lo, 0, 1)), b(m * Vector4(hi, 0, 1));
    // Sorted again because a negative scale can swap the two corners.
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

void RectMask2D::Awake() {
    InstallUiSystems();
    EnsureRectTransform(gameObject());
}

void RectMask2D::Describe(Fields<RectMask2D>& f) { f("padding", &RectMask2D::padding_); }

}  // namespace engine
