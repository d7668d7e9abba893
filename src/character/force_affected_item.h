// IForceAffectedItem: a body that the levels mode's fans, puddles and moving walkways push.
//
// A pusher calls ApplyForce every physics step with a force already multiplied by the fixed step.
#pragma once

#include "platform/core/math.h"

namespace game {

class IForceAffectedItem {
public:
    virtual ~IForceAffectedItem() = default;
    virtual void ApplyForce(const engine::Vector3& force) = 0;
};

}  // namespace game
