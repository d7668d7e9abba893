/*
 * Moves a pile's body by the sum of the pushes it receives, once Initialize has found or built
 * that body. ApplyForce only adds up, and FixedUpdate spends the sum, so several pushes between
 * two steps act as one.
 */
#include "character/pile_force_effect_handler.h"

#include "character/pile_of_boxes.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

void PileForceEffectHandler::Initialize(PileOfBoxes* pile) {
    if (!pile) return;
    engine::GameObject* pileObject = pile->gameObject();
    engine::Rigidbody* rb = pileObject->GetComponent<engine::Rigidbody>();
    if (!rb) {
        rb = pileObject->AddComponent<engine::Rigidbody>();
        engine::Transform* root = pile->BoxesRoot();
        // A root on the pile's own object is left out, as that object has just received its body.
        if (root && root->gameObject() != pileObject) {
            auto* rootBody = root->gameObject()->AddComponent<engine::Rigidbody>();
            rootBody->isKinematic = true;
            rootBody->useGravity = false;
            rootBody->constraints = engine::RigidbodyConstraints::FreezeAll;
        }
        pile->SetAdditionalCollider(pileObject->AddComponent<engine::BoxCollider>());
        // Boxes that the pile spawns or receives from now on become triggers.
        pile->SetShouldUseTriggerBoxes(true);
    }
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->constraints = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
    rb->drag = drag;
    rb->angularDrag = drag;
    body = rb;
}

void PileForceEffectHandler::ApplyForce(const engine::Vector3& force) {
    if (!body) return;
    calculatedForce += force;
}

void PileForceEffectHandler::FixedUpdate() {
    engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    // Halving alone would never reach zero. The rest is dropped so that it does not leak into the
    // next push.
    if (glm::length(calculatedForce) < 0.01f) {
        calculatedForce = engine::Vector3(0);
        return;
    }
    // A push of 8 moves the body by 8, 4, 2 and so on times the step, nearly 16 steps' worth in
    // total.
    rb->MovePosition(rb->position() + calculatedForce * engine::Time::fixedDeltaTime());
    calculatedForce *= 0.5f;
}

}  // namespace game
