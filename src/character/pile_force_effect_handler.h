// PileForceEffectHandler: makes a pile a rigid body that fans, puddles and walkways can push.
//
// Initialize(pile) takes the pile object's body, or builds one (with a frozen body on the flight root
// and a second collider on the pile) when there is none. Pushes add up in calculatedForce; every
// physics step moves the body by the force times the step and halves the force until it is below
// 0.01. A handler without a body (never initialised) ignores pushes. Main thread only.
#pragma once

#include "character/force_affected_item.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

namespace game {

class PileOfBoxes;

class PileForceEffectHandler : public engine::Component, public IForceAffectedItem {
public:
    static constexpr float drag = 0.5f;

    engine::Ref<engine::Rigidbody> body;
    engine::Vector3 calculatedForce{0, 0, 0};  // the push still to apply

    void Initialize(PileOfBoxes* pile);
    void ApplyForce(const engine::Vector3& force) override;

    void FixedUpdate() override;
};

}  // namespace game
