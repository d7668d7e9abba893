// CharacterMovementController: steering on foot, by displacement through a character controller.
//
// A drag report sets the commanded direction (normalised) and the drag length; lifting the finger
// sets the length to 0. Each physics step the direction and the speed are smoothed toward the
// command (t = drag length / (speedThreshold / canvas scale), clamped, x speed), the body moves by
// (direction x speed + fall + push) x fixed step, a speed of 0.01 or less stops it, the facing turns
// toward the newest drag direction (or the smoothed one without uncontrolledRotation), and the
// speed report (zero while CanMove is off) and the move report are raised. While CanMove is off the
// last command stays in force. Initialize adds an AnimationController when the model has animators.
#pragma once

#include "character/movement_controller.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

namespace game {

class CharacterMovementController : public MovementControllerBase {
public:
    float directionInterpolationFactor = 0.5f;
    float speedInterpolationFactor = 0.5f;
    float speedThreshold = 1;
    float speed = 2;
    bool uncontrolledRotation = true;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<PlayerCharacter> player;
    engine::Vector3 lastMovementDirection{0, 0, 0};
    engine::Vector3 newMovementDirection{0, 0, 0};
    float lastFrameSpeed = 0;
    float newFrameSpeed = 0;
    engine::Vector3 lastFramePosition{0, 0, 0};
    float canvasScaleFactor = 1;

    engine::Vector3 DragStartPosition() const override;
    float Speed() const override { return speed; }
    void SetSpeed(float value) override { speed = value; }
    void Awake() override;
    void Initialize(InputManager* manager, engine::Camera* gameCamera, PlayerCharacter* player,
                    const engine::Vector3& startDragPos) override;
    void ForceUpdateTransform(const engine::Vector3& pos, const engine::Quaternion& rotation) override;
    void MoveOn(const engine::Vector3& delta) override;
    void MoveImmediately(const engine::Vector3& moveTo) override;
    void MoveImmediatelyWithJump(const engine::Vector3& moveTo, const engine::Vector3& targetJumpPoint,
                                 float jumpDuration, const engine::AnimationCurve& jumpYCurve,
                                 std::function<void()> onComplete) override;
    void TurhSelfControlling(bool turnOn) override;

    void FixedUpdate() override;

    void MovementBehaviour_OnMovementOccured(const engine::Vector3& delta);
    void MovementBehaviour_OnMovementFinished();

    static void Describe(engine::Fields<CharacterMovementController>& f) {
        f.Inherit<MovementControllerBase>()("directionInterpolationFactor",
                                            &CharacterMovementController::directionInterpolationFactor)(
            "speedInterpolationFactor", &CharacterMovementController::speedInterpolationFactor)(
            "speedThreshold", &CharacterMovementController::speedThreshold)(
            "speed", &CharacterMovementController::speed)("uncontrolledRotation",
                                                          &CharacterMovementController::uncontrolledRotation);
    }

private:
    void TakeParts();
};

}  // namespace game
