/*
 * Each shortcut hands Tween::To a getter and a setter for one property, with the element itself as
 * the first argument. The lambdas hold a raw pointer, so they rely on the tween ending with that
 * element.
 */
#include "platform/ui/ui_tweens.h"

namespace engine {

Tween DOFade(CanvasGroup* group, float endValue, float duration) {
    if (!group) return {};
    return Tween::To(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endValue, duration);
}

Tween DOFade(Graphic* graphic, float endValue, float duration) {
    if (!graphic) return {};
    return Tween::To(
        graphic, [graphic] { return graphic->color().a; }, [graphic](float a) { graphic->SetAlpha(a); }, endValue,
        duration);
}

// Animates alpha along with the other channels, so a DOFade running on the same graphic competes
// for it.
Tween DOColor(Graphic* graphic, const Color& endValue, float duration) {
    if (!graphic) return {};
    return Tween::To(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, endValue,
        duration);
}

Tween DOAnchorPos(RectTransform* rect, const Vector2& endValue, float duration) {
    if (!rect) return {};
    return Tween::To(
        rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 p) { rect->SetAnchoredPosition(p); },
        endValue, duration);
}

}  // namespace engine
