// Rigidbody: a body moved by the physics simulation.
#pragma once

#include "platform/scene/component.h"

namespace engine {

class Rigidbody final : public Component {
public:
};

}  // namespace engine
