// CharacterController: a capsule moved by displacement, not by forces.
//
// Move(displacement) sweeps the capsule through the world and slides along what it hits: it climbs
// ledges up to stepOffset, walks up slopes up to slopeLimit (steeper ones act as walls), keeps
// skinWidth away from surfaces, and reports grounding. Standing on a collider that moves (a
// kinematic platform, a moved static collider) carries the controller with it at the next physics
// step. Every hit of a Move is raised on onControllerColliderHit after the move. The capsule is a
// collider in the world (triggers see it, queries hit it, bodies bump into it); disabling the
// component takes it out. Move only runs while the component is active and enabled.
#pragma once

#include "platform/core/event.h"
#include "platform/physics/collider.h"

namespace engine {

class Rigidbody;

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
ENGINE_ENUM(CollisionFlags, None, Sides, Above, Below)
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) { return (uint32_t(set) & uint32_t(flag)) != 0; }

class CharacterController;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    Vector3 moveDirection{0, 0, 0};
    float moveLength = 0;

    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

class CharacterController final : public Collider {
public:
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;
    float radius = 0.5f;
    float height = 2.0f;  // y axis, end to end

    Kind kind() const override { return Kind::Controller; }

    // Moves by `displacement` with collide-and-slide; returns what the capsule touched.
    CollisionFlags Move(const Vector3& displacement);
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last Move over the step it ran in.
    Vector3 velocity() const { return velocity_; }

    Event<const ControllerColliderHit&> onControllerColliderHit;

    static void Describe(Fields<CharacterController>& f) {
        f.Inherit<Collider>()("slopeLimit", &CharacterController::slopeLimit)(
            "stepOffset", &CharacterController::stepOffset)("skinWidth", &CharacterController::skinWidth)(
            "minMoveDistance", &CharacterController::minMoveDistance)("radius", &CharacterController::radius)(
            "height", &CharacterController::height);
    }

private:
    friend class PhysicsWorld;
    bool isGrounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
    // The collider stood on, and where on it (its local space), to ride it.
    Ref<Collider> ground_;
    Vector3 groundLocalPoint_{0, 0, 0};
    uint32_t placedStamp_ = 0;  // the Transform's stamp after the controller last placed itself
};

}  // namespace engine
