// Registers the physics components for scenes and templates:
//   {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1], "isTrigger": true}
#pragma once

namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
