/*
 * Supplies the shared parts of the steering controllers: finding the simulator, empty default
 * operations and the lifetime of the drag translator. StartMovementBehaviour subscribes the
 * owner's handlers before initialising the translator, because a carried-over drag is reported
 * during that initialisation.
 */
#include "character/movement_controller.h"

#include "framework/ui_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace game {

void MovementControllerBase::Awake() {
    if (!simulator) simulator = gameObject()->GetComponent<CharacterPhysicsSimulator>();
}

// Looks the simulator up again if Awake has not found it. May return null when the object has
// none.
CharacterPhysicsSimulator* MovementControllerBase::Simulator() {
    if (!simulator) simulator = gameObject()->GetComponent<CharacterPhysicsSimulator>();
    CharacterPhysicsSimulator* sim = simulator.Get();
    // The simulator's own creation step may not have run yet either.
    if (sim) sim->Awake();
    return sim;
}

void MovementControllerBase::Initialize(InputManager*, engine::Camera*, PlayerCharacter*, const engine::Vector3&) {}
void MovementControllerBase::ForceUpdateTransform(const engine::Vector3&, const engine::Quaternion&) {}
void MovementControllerBase::MoveOn(const engine::Vector3&) {}
void MovementControllerBase::MoveImmediately(const engine::Vector3&) {}
void MovementControllerBase::MoveImmediatelyWithJump(const engine::Vector3&, const engine::Vector3&, float,
                                                     const engine::AnimationCurve&, std::function<void()>) {}
void MovementControllerBase::TurhSelfControlling(bool) {}

void MovementControllerBase::OnDestroy() { StopMovementBehaviour(); }

// Can be called with nothing running, so both a restart and OnDestroy may use it freely.
void MovementControllerBase::StopMovementBehaviour() {
    if (!movementBehaviour) return;
    movementBehaviour->DeInitialize();
    movementBehaviour.reset();
}

// The result is always above zero, so callers can divide by it; a canvas reporting 0 gives 1.
float MovementControllerBase::RootCanvasScaleFactor() {
    const UiManager* ui = UiManager::Instance();
    const engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

}  // namespace game
