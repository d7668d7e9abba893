// CarMovementController: steering of a vehicle, a rigid body on four wheel colliders.
//
// A drag report sets the commanded direction (not normalised) and the commanded speed
// (drag length / (speedThreshold / canvas scale), clamped, x speed); lifting the finger sets the
// speed to 0. CanMove is not consulted. Each physics step: the side and forward components of the
// command drive the front wheels' steer angle (up to maxSteerAngle) and motor torque
// (motorForce x forward component x speed); with no command all four wheels brake with breakForce;
// the wheel models follow their colliders; the body is pushed by the simulator's push; the move is
// reported and the roll is cleared. The vehicle raises no speed report.
#pragma once

#include "character/movement_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/resources.h"

namespace game {

class CarMovementController : public MovementControllerBase {
public:
    float motorForce = 0;
    float breakForce = 0;
    float maxSteerAngle = 0;
    engine::Ref<engine::WheelCollider> frontLeftWheelCollider;
    engine::Ref<engine::WheelCollider> frontRightWheelCollider;
    engine::Ref<engine::WheelCollider> rearLeftWheelCollider;
    engine::Ref<engine::WheelCollider> rearRightWheelCollider;
    engine::Ref<engine::Transform> frontLeftWheelTransform;
    engine::Ref<engine::Transform> frontRightWheeTransform;
    engine::Ref<engine::Transform> rearLeftWheelTransform;
    engine::Ref<engine::Transform> rearRightWheelTransform;
    float speedThreshold = 1;
    float speed = 2;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 newMovementDirection{0, 0, 0};
    float newFrameSpeed = 0;
    engine::Vector3 lastFramePosition{0, 0, 0};
    float canvasScaleFactor = 1;
    float horizontalInput = 0;
    float verticalInput = 0;
    float currentSteerAngle = 0;
    float currentbreakForce = 0;
    bool isBreaking = false;

    engine::Vector3 DragStartPosition() const override;
    float Speed() const override { return speed; }
    void SetSpeed(float value) override { speed = value; }
    void Initialize(InputManager* manager, engine::Camera* gameCamera, PlayerCharacter* player,
                    const engine::Vector3& startDragPos) override;
    void ForceUpdateTransform(const engine::Vector3& pos, const engine::Quaternion& rotation) override;

    void FixedUpdate() override;

    void MovementBehaviour_OnMovementOccured(const engine::Vector3& delta);
    void MovementBehaviour_OnMovementFinished();

    static void Describe(engine::Fields<CarMovementController>& f) {
        f.Inherit<MovementControllerBase>()("motorForce", &CarMovementController::motorForce)(
            "breakForce", &CarMovementController::breakForce)("maxSteerAngle", &CarMovementController::maxSteerAngle)(
            "frontLeftWheelCollider", &CarMovementController::frontLeftWheelCollider)(
            "frontRightWheelCollider", &CarMovementController::frontRightWheelCollider)(
            "rearLeftWheelCollider", &CarMovementController::rearLeftWheelCollider)(
            "rearRightWheelCollider", &CarMovementController::rearRightWheelCollider)(
            "frontLeftWheelTransform", &CarMovementController::frontLeftWheelTransform)(
            "frontRightWheeTransform", &CarMovementController::frontRightWheeTransform)(
            "rearLeftWheelTransform", &CarMovementController::rearLeftWheelTransform)(
            "rearRightWheelTransform", &CarMovementController::rearRightWheelTransform)(
            "speedThreshold", &CarMovementController::speedThreshold)("speed", &CarMovementController::speed);
    }

private:
    void HandleInput();
    void HandleMotor();
    void HandleSteering();
    void UpdateWheels();
    void ApplyPush();
    void AfterMove();
};

}  // namespace game
