/*
 * Keeps two velocities for a character, a fall that builds up in the air and a push that fades,
 * which the movement code reads and applies itself. ApplyForce adds to the push, FixedUpdate
 * updates both, and the hit callback passes the character's motion on to loose obstacles.
 */
#include "character/character_physics_simulator.h"

#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"

namespace game {
namespace {

constexpr float kFallStep = 9.81f * 0.01f;  // per physics step and unit of mass
constexpr float kMinInnerForce = 0.01f;

}  // namespace

void CharacterPhysicsSimulator::Awake() {
    // A second call would subscribe the hit handler twice and overwrite a drag set through
    // UpdateParameters.
    if (created_) return;
    created_ = true;
    body = gameObject()->GetComponent<engine::Rigidbody>();
    controller = gameObject()->GetComponent<engine::CharacterController>();
    if (engine::Rigidbody* rb = body.Get()) drag = rb->drag;
    if (engine::CharacterController* cc = controller.Get())
        cc->onControllerColliderHit.Subscribe(this, &CharacterPhysicsSimulator::OnControllerColliderHit);
}

void CharacterPhysicsSimulator::OnDestroy() {
    if (engine::CharacterController* cc = controller.Get())
        cc->onControllerColliderHit.Unsubscribe(this, &CharacterPhysicsSimulator::OnControllerColliderHit);
}

void CharacterPhysicsSimulator::ApplyForce(const engine::Vector3& force) { innerForce += force; }

void CharacterPhysicsSimulator::UpdateParameters(const SpecialCharacterSettings& settings) { drag = settings.drag; }

void CharacterPhysicsSimulator::FixedUpdate() {
    if (const engine::CharacterController* cc = controller.Get()) {
        // With a mass of 1, ten steps in the air build up a downward 0.981; touching ground clears
        // it.
        if (cc->isGrounded()) fallForce = engine::Vec3::Zero;
        else fallForce += engine::Vec3::Down * mass * kFallStep;
    } else if (body && engine::Math::Magnitude(innerForce) < kMinInnerForce) {
        // Only a body without a character controller has its small remaining push cut to zero.
        innerForce = engine::Vec3::Zero;
        return;
    }
    // A drag of 0.1 takes a push of 5 to 4.5, then 4.05; a drag of 0 never fades it.
    if (engine::Math::Magnitude(innerForce) > 0) innerForce *= 1.0f - drag;
}

void CharacterPhysicsSimulator::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    const engine::CharacterController* cc = controller.Get();
    if (!cc || !cc->isGrounded() || !hit.collider) return;
    const engine::GameObject* other = hit.gameObject();
    if (!other || other->layer() != engine::Layers::NameToLayer("DynamicObstacle")) return;
    engine::Rigidbody* rb = hit.rigidbody();
    if (!rb) return;
    // Applied at the contact point, so an off-centre hit can also spin the obstacle.
    rb->AddForceAtPosition(cc->velocity() * kickForceDecreaseCoeff, hit.point, engine::ForceMode::Impulse);
}

}  // namespace game
