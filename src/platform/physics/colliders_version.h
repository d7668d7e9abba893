// A counter of changes to the set of colliders in the world.
#pragma once

#include <cstdint>

namespace engine {

// Changes whenever any collider is enabled, disabled or destroyed.
uint32_t CollidersVersion();

}  // namespace engine
