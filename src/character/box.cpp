/*
 * Finds a box's parts, measures it, and picks live boxes out of lists that may still hold
 * references to destroyed ones.
 */
#include "character/box.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

void Box::Awake() {
    col = gameObject()->GetComponentInChildren<engine::BoxCollider>(true);
    appearVfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

engine::Vector3 Box::BoxSize() const {
    const engine::BoxCollider* collider = col.Get();
    if (!collider) return {0, 0, 0};
    // Only the collider's own local scale counts, so a scaled parent does not change the result.
    return collider->size * collider->transform()->localScale();
}

Box* LastLiveBox(const std::vector<engine::Ref<Box>>& boxes) {
    // Dead references are stepped over and left in the list.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (Box* box = it->Get()) return box;
    return nullptr;
}

Box* FirstLiveBox(const std::vector<engine::Ref<Box>>& boxes) {
    for (const engine::Ref<Box>& ref : boxes)
        if (Box* box = ref.Get()) return box;
    return nullptr;
}

}  // namespace game
