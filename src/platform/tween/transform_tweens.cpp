/*
 * Builds the transform shortcuts by giving Tween::To a getter, a setter and an end value for the
 * wanted property. The closures hold the raw transform pointer, and the transform is also passed
 * as the tween's target, which ties the two together. No getter runs when a shortcut is called;
 * the start is read when the tween captures it. Moves along one axis and blendable moves share two
 * templates, which take the property as a pair of free functions.
 */
#include "platform/tween/transform_tweens.h"

#include <cmath>
#include <memory>

namespace engine {
namespace {

// These return copies, so AxisTween can change one component and write the whole vector back.
Vector3 Position(const Transform* t) { return t->position(); }
Vector3 LocalPosition(const Transform* t) { return t->localPosition(); }
Vector3 LocalScale(const Transform* t) { return t->localScale(); }

template <typename Get, typename Set>
Tween AxisTween(Transform* t, int axis, float to, float duration, Get get, Set set) {
    if (!t) return {};
    return Tween::To(
        t, [t, axis, get] { return get(t)[axis]; },
        [t, axis, get, set](float v) {
            // Read afresh at each step. A vector remembered from the start would put back old
            // values on the other two axes and undo, say, a DOMoveY running beside a DOMoveX.
            Vector3 value = get(t);
            value[axis] = v;
            set(t, value);
        },
        to, duration);
}

void SetPosition(Transform* t, const Vector3& v) { t->SetPosition(v); }
void SetLocalPosition(Transform* t, const Vector3& v) { t->SetLocalPosition(v); }
void SetLocalScale(Transform* t, const Vector3& v) { t->SetLocalScale(v); }

// The tweened value is the part of `by` applied so far; each step adds only what is new.
template <typename Get, typename Set>
Tween BlendableMove(Transform* t, const Vector3& by, float duration, Get get, Set set) {
    if (!t) return {};
    // Shared because the getter and the setter are separate closures that must see the same
    // amount.
    auto applied = std::make_shared<Vector3>(0.0f);
    return Tween::To(
        t,
        [applied] {
            *applied = Vector3(0.0f);
            // Starting from zero makes `by` both the end value and the whole change. A new capture
            // also forgets what was applied before, so that earlier movement stays and the next
            // run adds to it. For `by` = 10 on x, a step to 3 adds 3 and a following step to 5
            // adds 2.
            return *applied;
        },
        [t, applied, get, set](Vector3 v) {
            set(t, get(t) + (v - *applied));
            *applied = v;
        },
        by, duration);
}

}  // namespace

// Writes all three axes at each step, so it overrides other moves of the same transform instead of
// combining with them as the per-axis and blendable ones do.
Tween DOMove(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return Tween::To(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}
Tween DOMoveX(Transform* t, float to, float duration) { return AxisTween(t, 0, to, duration, Position, SetPosition); }
Tween DOMoveY(Transform* t, float to, float duration) { return AxisTween(t, 1, to, duration, Position, SetPosition); }
Tween DOMoveZ(Transform* t, float to, float duration) { return AxisTween(t, 2, to, duration, Position, SetPosition); }

Tween DOLocalMove(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return Tween::To(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}
Tween DOLocalMoveX(Transform* t, float to, float duration) {
    return AxisTween(t, 0, to, duration, LocalPosition, SetLocalPosition);
}
Tween DOLocalMoveY(Transform* t, float to, float duration) {
    return AxisTween(t, 1, to, duration, LocalPosition, SetLocalPosition);
}
Tween DOLocalMoveZ(Transform* t, float to, float duration) {
    return AxisTween(t, 2, to, duration, LocalPosition, SetLocalPosition);
}

Tween DOBlendableMoveBy(Transform* t, const Vector3& by, float duration) {
    return BlendableMove(t, by, duration, Position, SetPosition);
}
Tween DOBlendableLocalMoveBy(Transform* t, const Vector3& by, float duration) {
    return BlendableMove(t, by, duration, LocalPosition, SetLocalPosition);
}

Tween DOScale(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return Tween::To(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}
Tween DOScale(Transform* t, float uniform, float duration) { return DOScale(t, Vector3(uniform), duration); }
Tween DOScaleX(Transform* t, float to, float duration) {
    return AxisTween(t, 0, to, duration, LocalScale, SetLocalScale);
}
Tween DOScaleY(Transform* t, float to, float duration) {
    return AxisTween(t, 1, to, duration, LocalScale, SetLocalScale);
}
Tween DOScaleZ(Transform* t, float to, float duration) {
    return AxisTween(t, 2, to, duration, LocalScale, SetLocalScale);
}

// The quaternion overload interpolates with slerp, so the path depends only on the two rotations
// and not on the angles they were made from.
Tween DORotate(Transform* t, const Quaternion& to, float duration) {
    if (!t) return {};
    return Tween::To(
        t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, to, duration);
}
// The angles become a rotation before the tween exists, so whole turns are lost: from no rotation,
// 360 degrees does not move and 270 degrees turns 90 the other way.
Tween DORotate(Transform* t, const Vector3& euler, float duration) { return DORotate(t, Math::Euler(euler), duration); }

Tween DOLocalRotate(Transform* t, const Quaternion& to, float duration) {
    if (!t) return {};
    return Tween::To(
        t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, to, duration);
}
Tween DOLocalRotate(Transform* t, const Vector3& euler, float duration) {
    return DOLocalRotate(t, Math::Euler(euler), duration);
}

// Tweens the progress along the path, from 0 to 1, and works out the position from it. The end
// value is therefore always 1, and SetRelative has no effect: `to` stays a world position. A jump
// count below 1 is treated as 1.
Tween DOJump(Transform* t, const Vector3& to, float height, int jumps, float duration) {
    if (!t) return {};
    auto start = std::make_shared<Vector3>(0.0f);
    int arcs = std::max(jumps, 1);
    return Tween::To(
        t,
        [t, start] {
            *start = t->position();
            return 0.0f;
        },
        [t, start, to, height, arcs](float p) {
            float arc = p * float(arcs);
            // The fraction within the current arc; 4f(1 - f) is a parabola that is 0 at both ends
            // and 1 in the middle. With 2 jumps of height 3, p = 0.25 gives f = 0.5 and adds 3,
            // while p = 0.5 gives f = 0 and touches the path.
            float f = arc - std::floor(arc);
            // An overshooting ease such as OutBack takes p past 1, which would otherwise begin
            // another hop beyond the landing point.
            if (p >= 1.0f) f = 0.0f;
            Vector3 along = *start + (to - *start) * p;
            along.y += height * 4.0f * f * (1.0f - f);
            t->SetPosition(along);
        },
        1.0f, duration);
}

}  // namespace engine
