// PileRunBehaviour: a levels-mode pile with a rigid body that runs away from the player.
//
// The level controller calls Initialize with the player's movement controller. Every physics step
// the pile steers away from the character while it is within maxDistanceFromCharacter and slows down
// otherwise; a collision with an object on "PileCollidable" blends in that object's body velocity
// at the next step. Main thread only.
#pragma once

#include "framework/level_scene_parts.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class PileRunBehaviour : public engine::Component, public LevelPileRunPart {
public:
    float maxDistanceFromCharacter = 0;
    float movementSpeed = 0;
    float directionInterpolationCoeff = 0;
    float speedInterpolationCoeff = 0;
    float boxesPushForceInterpolationCoeff = 0;
    float someScaler = 1.6f;  // authored, not read

    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Rigidbody> rb;
    bool isCollisionPending = false;
    engine::Vector3 collisionVelocity{0, 0, 0};
    engine::Vector3 movementVector{0, 0, 0};  // units per second

    void Initialize(MovementControllerBase* controller) override;
    // The same with the character's transform (what Initialize takes from the controller).
    void InitializeWithCharacter(engine::Transform* characterTransform);

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::Fields<PileRunBehaviour>& f) {
        f("maxDistanceFromCharacter", &PileRunBehaviour::maxDistanceFromCharacter)(
            "movementSpeed", &PileRunBehaviour::movementSpeed)("directionInterpolationCoeff",
                                                               &PileRunBehaviour::directionInterpolationCoeff)(
            "speedInterpolationCoeff", &PileRunBehaviour::speedInterpolationCoeff)(
            "boxesPushForceInterpolationCoeff", &PileRunBehaviour::boxesPushForceInterpolationCoeff)(
            "someScaler", &PileRunBehaviour::someScaler);
    }

private:
    engine::Vector3 NextMovement(const engine::Vector3& v);
};

}  // namespace game
