// Tween shortcuts for UI elements, on top of Tween::To (platform/tween/tween.h): the tween is
// bound to the element and dies with it. A null element gives an inactive tween.
//   DOFade       the alpha of a CanvasGroup, or the colour alpha of an Image or Text
//   DOColor      the colour of an Image or Text
//   DOAnchorPos  the anchored position of a RectTransform
#pragma once

#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Tween DOFade(CanvasGroup* group, float endValue, float duration);
Tween DOFade(Graphic* graphic, float endValue, float duration);
Tween DOColor(Graphic* graphic, const Color& endValue, float duration);
Tween DOAnchorPos(RectTransform* rect, const Vector2& endValue, float duration);

}  // namespace engine
