/*
 * Places a finger above the canvas around it and runs a speech bubble through grow, wait and
 * shrink. The wait starts together with the growth, so a lifeTime of 2 with the default
 * scaleDuration of 0.3 reaches onComplete after about 2.3 seconds.
 */
#include "tutorial/tutorial_views.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace game {

void TutorialFinger::Start() {
    engine::Transform* parent = transform()->parent();
    // The search starts at the parent, so the finger's own canvas is not taken for the one above
    // it.
    engine::Canvas* above = parent ? parent->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (!above) {
        engine::Log::Error("Canvas not found");
        return;
    }
    engine::Canvas* own = canvas.Get();
    if (!own) return;
    own->SetSortingLayerName(above->sortingLayerName());
    own->SetOverrideSorting(true);
    own->SetSortingOrder(above->sortingOrder() + 2);
}

void DialoguePopup::Initialize(const std::string& line, float lifeTime, std::function<void()> onComplete) {
    if (engine::Text* label = text.Get()) label->SetText(line);
    engine::Transform* root = popupRoot.Get();
    // A repeated call drops the earlier line's pending shrink, and with it that line's onComplete.
    scaleTween_.Kill();
    delay_.Kill();
    if (root) {
        root->SetLocalScale(engine::Vector3{0, 0, 0});
        scaleTween_ = engine::DOScale(root, 1.0f, scaleDuration).SetLink(gameObject());
    }
    const engine::Ref<engine::Transform> rootRef = root;
    const float duration = scaleDuration;
    delay_ = engine::Tween::DelayedCall(lifeTime, [this, rootRef, duration, onComplete = std::move(onComplete)] {
                 engine::Transform* r = rootRef.Get();
                 // If the root is gone there is nothing to shrink, but the caller is still told.
                 if (!r) {
                     if (onComplete) onComplete();
                     return;
                 }
                 scaleTween_ = engine::DOScale(r, 0.0f, duration).SetLink(gameObject()).OnComplete([onComplete] {
                     if (onComplete) onComplete();
                 });
             }).SetLink(gameObject());
}

}  // namespace game
