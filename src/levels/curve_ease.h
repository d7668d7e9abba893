// The levels-mode tweens eased by authored curves: an unauthored (empty) curve eases linearly, where
// the tween system would hold such a tween at its start.
#pragma once

#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace game {

inline engine::Tween& SetCurveEase(engine::Tween& tween, const engine::AnimationCurve& curve) {
    if (curve.empty()) return tween.SetEase(engine::Ease::Linear);
    return tween.SetEase(curve);
}

}  // namespace game
