/*
 * Carries a velocity from one physics step to the next and moves the rigid body by it. FixedUpdate
 * asks NextMovement for the new velocity, applies it and stores it in movementVector as the next
 * step's input. OnCollisionEnter moves nothing itself: it leaves a flag and a velocity for the
 * next step to use.
 */
#include "character/pile_run_behaviour.h"

#include "character/movement_controller.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/time/time.h"

namespace game {

using engine::Vector3;
namespace Math = engine::Math;

void PileRunBehaviour::Initialize(MovementControllerBase* controller) {
    InitializeWithCharacter(controller ? controller->transform() : nullptr);
}

void PileRunBehaviour::InitializeWithCharacter(engine::Transform* characterTransform) {
    character = characterTransform;
    rb = gameObject()->GetComponent<engine::Rigidbody>();
}

Vector3 PileRunBehaviour::NextMovement(const Vector3& v) {
    // A pending collision replaces steering for one step; clearing the flag here makes it count
    // once.
    if (isCollisionPending) {
        isCollisionPending = false;
        return Math::Lerp(v, collisionVelocity, boxesPushForceInterpolationCoeff);
    }
    const float speedNow = glm::length(v);
    const engine::Transform* characterTransform = character.Get();
    const Vector3 self = transform()->position();
    if (characterTransform && Math::Distance(characterTransform->position(), self) <= maxDistanceFromCharacter) {
        const Vector3 away = Math::Normalized(self - characterTransform->position());
        const Vector3 direction = Math::Lerp(Math::Normalized(v), away, directionInterpolationCoeff);
        return direction * Math::Lerp(speedNow, movementSpeed, speedInterpolationCoeff);
    }
    // Speed shrinks by a fixed share per step: with a coefficient of 0.1, 5 becomes 4.5, then
    // 4.05.
    return Math::Normalized(v) * Math::Lerp(speedNow, 0.0f, speedInterpolationCoeff);
}

void PileRunBehaviour::FixedUpdate() {
    Vector3 v = NextMovement(movementVector);
    engine::Rigidbody* body = rb.Get();
    // That decay alone never reaches zero, so very small speeds are cut to a full stop.
    if (glm::length(v) <= 0.01f) {
        v = Vector3(0);
        if (body) body->SetVelocity(Vector3(0));
    } else if (body) {
        body->MovePosition(body->position() + v * engine::Time::fixedDeltaTime());
    }
    movementVector = v;
}

void PileRunBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || other->layer() != engine::Layers::NameToLayer("PileCollidable")) return;
    isCollisionPending = true;
    if (const engine::Rigidbody* otherBody = other->GetComponentInChildren<engine::Rigidbody>())
        collisionVelocity = otherBody->velocity();
}

}  // namespace game
