/*
 * Drives a car on wheel colliders from the player's drag. The movement behaviour's callbacks store
 * a direction and a speed; each physics step turns them into motor torque, braking and steering,
 * copies the wheel poses to the models, adds the outside push and reports the distance moved.
 */
#include "character/car_movement_controller.h"

#include <cmath>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {
namespace {

// The collider's pose is in world space, so it is written to the model as a world pose, whatever
// the model's parent. A wheel lacking either part is skipped.
void UpdateWheel(const engine::WheelCollider* collider, engine::Transform* model) {
    if (!collider || !model) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    model->SetPositionAndRotation(position, rotation);
}

void SetBrake(engine::WheelCollider* wheel, float torque) {
    if (wheel) wheel->brakeTorque = torque;
}

}  // namespace

engine::Vector3 CarMovementController::DragStartPosition() const {
    return movementBehaviour ? movementBehaviour->DragStartPosition() : engine::Vec3::Zero;
}

void CarMovementController::Initialize(InputManager* manager, engine::Camera* gameCamera, PlayerCharacter*,
                                       const engine::Vector3& startDragPos) {
    Simulator();
    StartMovementBehaviour(this, manager, gameCamera, startDragPos);
    canvasScaleFactor = RootCanvasScaleFactor();
    // Starts the distance count here, so the first AfterMove does not report the way from an old
    // position as a move.
    lastFramePosition = transform()->position();
    rb = gameObject()->GetComponent<engine::Rigidbody>();
}

void CarMovementController::MovementBehaviour_OnMovementOccured(const engine::Vector3& delta) {
    newMovementDirection = delta;
    // The canvas scale shrinks the drag length needed for full speed. With a threshold of 100 and
    // a scale of 2, full speed takes a delta of 50, so a delta of 25 gives half of speed.
    newFrameSpeed =
        engine::Math::InverseLerp(0, speedThreshold / canvasScaleFactor, engine::Math::Magnitude(delta)) * speed;
}

// The direction is kept, so after release the wheels brake but stay steered the way of the last
// drag.
void CarMovementController::MovementBehaviour_OnMovementFinished() { newFrameSpeed = 0; }

void CarMovementController::FixedUpdate() {
    // Must come first: motor and steering use the inputs and the brake flag it sets, and would
    // otherwise act on the previous step's command.
    HandleInput();
    HandleMotor();
    HandleSteering();
    UpdateWheels();
    ApplyPush();
    AfterMove();
}

void CarMovementController::HandleInput() {
    const engine::Vector3 command = engine::Math::Normalized(newMovementDirection);
    // Normalized so that drag length counts only through newFrameSpeed. A command 60 degrees right
    // of forward gives about 0.87 sideways and 0.5 forward; at a frame speed of 4 the vertical
    // input is 2. A command straight back gives negative torque and no steering, so the car
    // reverses in a line.
    horizontalInput = glm::dot(command, transform()->right());
    verticalInput = glm::dot(command, transform()->forward()) * newFrameSpeed;
    isBreaking = std::abs(newFrameSpeed) < 1e-6f;
}

// The front wheels drive, while all four brake. The brake force is written every step, so it
// returns to 0 as soon as there is speed again.
void CarMovementController::HandleMotor() {
    if (engine::WheelCollider* wheel = frontLeftWheelCollider.Get()) wheel->motorTorque = motorForce * verticalInput;
    if (engine::WheelCollider* wheel = frontRightWheelCollider.Get()) wheel->motorTorque = motorForce * verticalInput;
    currentbreakForce = isBreaking ? breakForce : 0;
    SetBrake(frontLeftWheelCollider.Get(), currentbreakForce);
    SetBrake(frontRightWheelCollider.Get(), currentbreakForce);
    SetBrake(rearLeftWheelCollider.Get(), currentbreakForce);
    SetBrake(rearRightWheelCollider.Get(), currentbreakForce);
}

void CarMovementController::HandleSteering() {
    currentSteerAngle = maxSteerAngle * horizontalInput;
    if (engine::WheelCollider* wheel = frontLeftWheelCollider.Get()) wheel->steerAngle = currentSteerAngle;
    if (engine::WheelCollider* wheel = frontRightWheelCollider.Get()) wheel->steerAngle = currentSteerAngle;
}

void CarMovementController::UpdateWheels() {
    UpdateWheel(frontLeftWheelCollider.Get(), frontLeftWheelTransform.Get());
    UpdateWheel(frontRightWheelCollider.Get(), frontRightWheeTransform.Get());
    UpdateWheel(rearRightWheelCollider.Get(), rearRightWheelTransform.Get());
    UpdateWheel(rearLeftWheelCollider.Get(), rearLeftWheelTransform.Get());
}

void CarMovementController::ApplyPush() {
    engine::Rigidbody* body = rb.Get();
    const CharacterPhysicsSimulator* sim = simulator.Get();
    if (!body || !sim) return;
    // The inner force acts as a velocity here: a value of 2 with a step of 0.02 shifts the body by
    // 0.04, whatever its mass.
    body->MovePosition(body->position() + sim->InnerForce() * engine::Time::fixedDeltaTime());
}

void CarMovementController::AfterMove() {
    const engine::Vector3 position = transform()->position();
    // Reports the change since the last call, whether it came from the wheels, the push or a
    // forced placement.
    if (EventsService* events = ServiceHub::EventsService()) events->MovePlayer(position - lastFramePosition);
    lastFramePosition = position;
    const engine::Vector3 euler = transform()->localEulerAngles();
    // Roll is set to zero so the car cannot tip sideways; pitch and heading stay.
    transform()->SetLocalEulerAngles({euler.x, euler.y, 0});
}

void CarMovementController::ForceUpdateTransform(const engine::Vector3& pos, const engine::Quaternion& rotation) {
    transform()->SetPositionAndRotation(pos, rotation);
    // Reports the jump as a move and updates lastFramePosition at once, so the next physics step
    // does not count it again.
    AfterMove();
}

}  // namespace game
