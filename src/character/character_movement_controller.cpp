/*
 * Moves a walking character from drag input. The drag callbacks only store a command; FixedUpdate
 * turns it into smoothed motion, adds the simulator's fall and push, moves the body, sets its
 * facing and then reports the distance really covered. lastFramePosition is the baseline of those
 * reports, so code that places the body directly decides, by updating it or not, which call
 * reports the jump.
 */
#include "character/character_movement_controller.h"

#include "character/active_parts.h"
#include "character/animation_controller.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace game {
namespace {

// Smoothing nears zero without quite reaching it, so a cut-off ends the motion. With a factor of
// 0.5, a speed of 2 halves each step and falls below 0.01 on the eighth.
constexpr float kStopSpeed = 0.01f;

// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(const engine::Vector3& v) { return engine::Math::SqrMagnitude(v) < 1e-10f; }

}  // namespace

engine::Vector3 CharacterMovementController::DragStartPosition() const {
    return movementBehaviour ? movementBehaviour->DragStartPosition() : engine::Vec3::Zero;
}

void CharacterMovementController::Awake() {
    MovementControllerBase::Awake();
    TakeParts();
}

void CharacterMovementController::TakeParts() {
    // Parts already held are kept, which lets both Awake and Initialize call this in either order.
    if (!rb) rb = gameObject()->GetComponent<engine::Rigidbody>();
    if (!controller) controller = gameObject()->GetComponent<engine::CharacterController>();
}

void CharacterMovementController::Initialize(InputManager* manager, engine::Camera* gameCamera,
                                             PlayerCharacter* playerCharacter, const engine::Vector3& startDragPos) {
    TakeParts();
    Simulator();
    StartMovementBehaviour(this, manager, gameCamera, startDragPos);
    canvasScaleFactor = RootCanvasScaleFactor();
    // Without this baseline the first physics step would report the whole distance from the origin
    // as movement.
    lastFramePosition = transform()->position();
    player = playerCharacter;

    const std::vector<engine::Animator*> animators = ActivePartsBelow<engine::Animator>(gameObject());
    if (animators.empty()) return;
    auto* driver = gameObject()->GetComponent<AnimationController>();
    // An existing driver is reused, so initializing again does not add a second one.
    if (!driver) driver = gameObject()->AddComponent<AnimationController>();
    driver->Initialize(animators, playerCharacter ? playerCharacter->Collecting() : nullptr, false);
}

void CharacterMovementController::MovementBehaviour_OnMovementOccured(const engine::Vector3& delta) {
    if (!CanMove()) return;
    newMovementDirection = engine::Math::Normalized(delta);
    newFrameSpeed = engine::Math::Magnitude(delta);
}

// Not gated by CanMove, so lifting the finger stops the character even while new commands are
// refused. The direction is kept, and the body slows down along it.
void CharacterMovementController::MovementBehaviour_OnMovementFinished() { newFrameSpeed = 0; }

void CharacterMovementController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // The blend is not normalised again, so a sharp turn also slows the body: from (1,0,0) to
    // (0,0,1) at 0.5 the length is about 0.71.
    lastMovementDirection =
        engine::Math::Lerp(lastMovementDirection, newMovementDirection, directionInterpolationFactor);
    // With a threshold of 100 and a canvas scale of 2, full speed needs a drag of 50. A drag of 25
    // gives t = 0.5, so a speed of 2 aims at 1, and a standing body reaches 0.5 in its first step
    // at a factor of 0.5.
    const float t = engine::Math::InverseLerp(0, speedThreshold / canvasScaleFactor, newFrameSpeed);
    lastFrameSpeed = engine::Math::Lerp(lastFrameSpeed, t * speed, speedInterpolationFactor);

    engine::Vector3 velocity = lastMovementDirection * lastFrameSpeed;
    // Fall and push are added after the smoothing, so they move the body at once and even with no
    // drag.
    if (const CharacterPhysicsSimulator* sim = simulator.Get()) velocity += sim->FallForce() + sim->InnerForce();
    MoveOn(velocity * dt);

    // newMovementDirection outlives the drag and refills the smoothed direction every step;
    // clearing it here, before the facing is set, keeps a standing body from turning.
    if (lastFrameSpeed <= kStopSpeed) {
        lastFrameSpeed = 0;
        lastMovementDirection = engine::Vec3::Zero;
    }
    if (!IsZero(lastMovementDirection)) {
        const engine::Vector3 facing = uncontrolledRotation ? newMovementDirection : lastMovementDirection;
        // Height is dropped so the body stays upright, and a purely vertical direction leaves the
        // facing as it was.
        const engine::Vector3 flat{facing.x, 0, facing.z};
        if (!IsZero(flat)) transform()->SetRotation(engine::Math::LookRotation(flat, engine::Vec3::Up));
    }

    const engine::Vector3 position = transform()->position();
    engine::Vector3 reported{0, 0, 0};
    // The length is the share of full speed (1 out of 2 gives 0.5), while the direction comes from
    // the real displacement, so falls, pushes and obstacles affect it.
    if (CanMove())
        reported = engine::Math::InverseLerp(0, speed, lastFrameSpeed) *
                   engine::Math::Normalized(position - lastFramePosition);
    if (EventsService* events = ServiceHub::EventsService()) {
        const PlayerCharacter* owner = player.Get();
        events->UpdateCharacterSpeed(owner ? owner->Collecting() : nullptr, reported);
        events->MovePlayer(position - lastFramePosition);
    }
    lastFramePosition = position;
}

void CharacterMovementController::ForceUpdateTransform(const engine::Vector3& pos, const engine::Quaternion& rotation) {
    transform()->SetPositionAndRotation(pos, rotation);
    const engine::Vector3 position = transform()->position();
    if (EventsService* events = ServiceHub::EventsService()) events->MovePlayer(position - lastFramePosition);
    // The jump has just been reported; moving the baseline keeps the next FixedUpdate from
    // reporting it again.
    lastFramePosition = position;
}

void CharacterMovementController::MoveOn(const engine::Vector3& delta) {
    if (engine::CharacterController* cc = controller.Get()) cc->Move(delta);
}

// Leaves lastFramePosition alone, so the next FixedUpdate includes this jump in its move report.
void CharacterMovementController::MoveImmediately(const engine::Vector3& moveTo) { transform()->SetPosition(moveTo); }

void CharacterMovementController::MoveImmediatelyWithJump(const engine::Vector3& moveTo,
                                                          const engine::Vector3& targetJumpPoint, float jumpDuration,
                                                          const engine::AnimationCurve& jumpYCurve,
                                                          std::function<void()> onComplete) {
    transform()->SetPosition(moveTo);
    const engine::Vector3 delta = targetJumpPoint - moveTo;
    // The path is split in two blendable tweens that add up: from (0,0,0) to (3,1,4), this one
    // covers (3,0,4) and the other the height of 1, shaped by jumpYCurve. onComplete hangs on this
    // tween alone, so it is not called twice.
    engine::Tween across = engine::DOBlendableMoveBy(transform(), {delta.x, 0, delta.z}, jumpDuration);
    across.SetUpdate(engine::UpdateType::Fixed).SetLink(gameObject());
    if (onComplete) across.OnComplete(std::move(onComplete));
    engine::DOBlendableMoveBy(transform(), {0, delta.y, 0}, jumpDuration)
        .SetEase(jumpYCurve)
        .SetUpdate(engine::UpdateType::Fixed)
        .SetLink(gameObject());
}

void CharacterMovementController::TurhSelfControlling(bool turnOn) {
    if (engine::CharacterController* cc = controller.Get()) cc->SetEnabled(turnOn);
}

}  // namespace game
