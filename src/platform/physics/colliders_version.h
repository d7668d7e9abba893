// A counter of changes to the set of colliders in the world.
#pragma once

#include <cstdint>

namespace engine {

class Collider;

// Whether a collider can shape the navigation surface: one of the scene's own, not instantiated in
// play (boxes, money, customers come and go without a rebuild).
bool CountsForNavigation(const Collider& collider);

// Changes whenever a collider that counts for navigation is enabled, disabled or destroyed.
uint32_t CollidersVersion();

}  // namespace engine
