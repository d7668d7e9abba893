// WheelCollider: a wheel on the Rigidbody of a parent object (a raycast wheel).
//
// Each physics step the wheel casts from its object's position down the body's up axis over
// suspensionDistance + radius. On ground it pushes the body up with its spring and damper, drives it
// along the wheel's forward direction with motorTorque / radius, brakes with up to
// brakeTorque / radius against the rolling speed, and grips sideways; both friction forces are
// limited by the load on the wheel. steerAngle turns the wheel around the body's up axis (degrees,
// positive to the right). GetWorldPose gives the pose for the wheel's model.
#pragma once

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

class Collider;
class Rigidbody;

class WheelCollider final : public Component {
public:
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;  // newtons per metre of compression
    float damper = 4500.0f;   // newtons per metre per second
    float friction = 1.0f;    // grip: friction force per newton of load
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;
    Vector3 center{0, 0, 0};  // wheel mount, the object's local space

    bool isGrounded() const { return grounded_; }
    // Rolling speed, revolutions per minute.
    float rpm() const { return rpm_; }
    Rigidbody* attachedRigidbody() const;
    // The ground collider under the wheel after the last step, or null.
    Collider* groundCollider() const;
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<WheelCollider>& f) {
        f("radius", &WheelCollider::radius)("suspensionDistance", &WheelCollider::suspensionDistance)(
            "spring", &WheelCollider::spring)("damper", &WheelCollider::damper)("friction", &WheelCollider::friction)(
            "center", &WheelCollider::center);
    }

private:
    friend class PhysicsWorld;
    uint32_t physicsId_ = 0;
    bool grounded_ = false;
    float compression_ = 0;  // metres, last step
    float extension_ = 0;    // current suspension length
    float spin_ = 0;         // degrees around the axle
    float rpm_ = 0;
    Ref<Collider> ground_;
};

}  // namespace engine
