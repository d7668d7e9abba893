// Component lookups below an object by the authored active flags.
//
// A character is linked right after it is instantiated, which may happen inside its scene's load,
// before the hierarchy is marked active: these lookups read the objects' own active flags from the
// root down instead of the hierarchy state.
#pragma once

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

// Every object from `go` up to `root` is active by its own flag (and, above root, in the hierarchy
// unless the scene is still being built).
inline bool ActiveByFlagsBelow(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == root) return true;
    }
    return true;
}

// Components T on `root` and below it whose objects are active by their flags, in hierarchy order.
template <typename T>
std::vector<T*> ActivePartsBelow(const engine::GameObject* root) {
    std::vector<T*> out;
    for (T* part : root->GetComponentsInChildren<T>(true)) {
        const auto* component = dynamic_cast<const engine::Component*>(part);
        if (component && ActiveByFlagsBelow(component->gameObject(), root)) out.push_back(part);
    }
    return out;
}

// The first of them, or null.
template <typename T>
T* ActivePartBelow(const engine::GameObject* root) {
    const std::vector<T*> parts = ActivePartsBelow<T>(root);
    return parts.empty() ? nullptr : parts.front();
}

}  // namespace game
