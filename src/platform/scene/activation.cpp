#include "platform/scene/activation.h"

#include <vector>

#include "platform/scene/game_object.h"

namespace engine {

void CompleteActivationBelow(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    std::vector<GameObject*> children;
    for (Transform* child : root->transform()->children()) children.push_back(child->gameObject());
    for (GameObject* child : children) {
        if (!child->activeSelf() || child->activeInHierarchy()) continue;
        // Switched off and on under an active parent: the object and its subtree wake as on a load.
        child->SetActive(false);
        child->SetActive(true);
    }
}

}  // namespace engine
