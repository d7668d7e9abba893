// Rigidbody: makes its object (and the colliders on it and its children) a simulated body.
//
// Dynamic bodies move under gravity, forces and contacts, and write their pose to the Transform
// after every physics step; setting the Transform teleports them. Kinematic bodies follow their
// Transform (or MovePosition/MoveRotation) and push dynamic bodies out of the way. The body's centre
// of mass is the volume centre of its solid colliders. Settings (the public fields) are applied
// before the next step; forces and velocities act at once. Added and removed at run time.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Axes a body may not move along or turn around; flags, combined with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
ENGINE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
            FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) != 0;
}

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear: v *= 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Pose of the body (the object's), as of the last step or teleport.
    Vector3 position() const;
    Quaternion rotation() const;
    // Centre of mass in the object's local space, and in the world.
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic: moves there during the next step (pushing bodies on the way). Dynamic: teleports
    // there at the next step, keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<Rigidbody>& f) {
        f("mass", &Rigidbody::mass)("drag", &Rigidbody::drag)("angularDrag", &Rigidbody::angularDrag)(
            "useGravity", &Rigidbody::useGravity)("isKinematic", &Rigidbody::isKinematic)("constraints",
                                                                                          &Rigidbody::constraints);
    }

    uint32_t physicsId() const { return physicsId_; }

private:
    friend class PhysicsWorld;
    uint32_t physicsId_ = 0;
};

}  // namespace engine
