#include "character/pile_force_effect_handler.h"

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

void PileForceEffectHandler::ApplyForce(const engine::Vector3& force) {
    if (!body) return;
    calculatedForce += force;
}

void PileForceEffectHandler::FixedUpdate() {
    engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    if (glm::length(calculatedForce) < 0.01f) {
        calculatedForce = engine::Vector3(0);
        return;
    }
    rb->MovePosition(rb->position() + calculatedForce * engine::Time::fixedDeltaTime());
    calculatedForce *= 0.5f;
}

}  // namespace game
