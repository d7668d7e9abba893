// CharacterPhysicsSimulator: the fall and the external pushes of a character model.
//
// Sits on the model beside the movement controller, which reads FallForce and InnerForce every
// physics step and adds them to the commanded motion. Each physics step (FixedUpdate):
//   with a character controller: the fall velocity is reset while grounded, else it grows by
//   mass x 0.0981 downwards (a fixed increment per step); without one, on a rigid body, a push below
//   0.01 is dropped and the step ends there; a push left over loses `drag` of itself.
// A move of the character controller that hits a "DynamicObstacle" while grounded kicks the hit
// body with the controller's velocity x kickForceDecreaseCoeff at the hit point.
// The body and controller are taken when the object is created (Awake). Main thread only.
#pragma once

#include "character/force_affected_item.h"
#include "framework/level_scene_parts.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

namespace game {

class CharacterPhysicsSimulator : public engine::Component, public IForceAffectedItem {
public:
    float mass = 1;
    float drag = 0.8f;
    float kickForceDecreaseCoeff = 0.5f;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::CharacterController> controller;

    const engine::Vector3& FallForce() const { return fallForce; }
    const engine::Vector3& InnerForce() const { return innerForce; }

    void ApplyForce(const engine::Vector3& force) override;
    void UpdateParameters(const SpecialCharacterSettings& settings);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<CharacterPhysicsSimulator>& f) {
        f("mass", &CharacterPhysicsSimulator::mass)("drag", &CharacterPhysicsSimulator::drag)(
            "kickForceDecreaseCoeff", &CharacterPhysicsSimulator::kickForceDecreaseCoeff);
    }

protected:
    engine::Vector3 fallForce{0, 0, 0};
    engine::Vector3 innerForce{0, 0, 0};

private:
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit);
    bool created_ = false;
};

}  // namespace game
