// Transform shortcuts over Tween::To. Each tween targets the transform (Tween::Kill(transform) and
// IsTweening(transform) find it) and dies with it. A null transform gives an empty handle.
// Per-axis moves write only their axis, so x, y and z tweens of one transform run side by side.
// Blendable moves add a change instead of setting a value, so several of them add up.
#pragma once

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace engine {

Tween DOMove(Transform* t, const Vector3& to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);
// Moves by `by` in world (or local) space, adding to whatever else moves the transform.
Tween DOBlendableMoveBy(Transform* t, const Vector3& by, float duration);
Tween DOBlendableLocalMoveBy(Transform* t, const Vector3& by, float duration);

// Local scale.
Tween DOScale(Transform* t, const Vector3& to, float duration);
Tween DOScale(Transform* t, float uniform, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
Tween DOScaleZ(Transform* t, float to, float duration);

// Rotations, the shortest way, to Euler angles in degrees or to a rotation.
Tween DORotate(Transform* t, const Vector3& euler, float duration);
Tween DORotate(Transform* t, const Quaternion& to, float duration);
Tween DOLocalRotate(Transform* t, const Vector3& euler, float duration);
Tween DOLocalRotate(Transform* t, const Quaternion& to, float duration);

// A world move to `to` in `jumps` arcs of `height` above the straight path (the ease shapes the
// progress along the path; Linear gives even arcs).
Tween DOJump(Transform* t, const Vector3& to, float height, int jumps, float duration);

}  // namespace engine
