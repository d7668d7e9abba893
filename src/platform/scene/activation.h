// Waking a scene's objects ahead of its load.
#pragma once

namespace engine {

class GameObject;

// A scene root that sets its scene up from its own Awake runs before the objects below it have woken.
// This wakes them now (Awake, then OnEnable of their enabled components) in the order the load would,
// so that what the set-up touches is ready and what it creates under them wakes as it is created.
// Objects authored inactive stay so, and an object already awake is left as it is.
void CompleteActivationBelow(GameObject* root);

}  // namespace engine
