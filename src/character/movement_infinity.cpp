/*
 * Turns pointer events from the input manager into movement across the ground. Pointer down stores
 * the screen position, each drag casts that position and the current one onto the Ground layer and
 * raises the difference, and pointer up raises the finish event. A zero dragStartPosition stands
 * for no drag in progress.
 */
#include "character/movement_infinity.h"

#include <cmath>

#include "framework/input_manager.h"
#include "framework/ui_manager.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/layers.h"

namespace game {
namespace {

bool IsZero(const engine::Vector3& v) { return engine::Math::SqrMagnitude(v) < 1e-10f; }

// Compares addresses only and never reads through `manager`, so it can be asked about one that has
// already been destroyed.
bool OwnedByUiManager(const InputManager* manager) {
    const UiManager* ui = UiManager::Instance();
    return ui && ui->InputManager() == manager;
}

}  // namespace

MovementInfinity::~MovementInfinity() { DeInitialize(); }

void MovementInfinity::Initialize(InputManager* manager, engine::Camera* camera, const engine::Vector3& startPosition) {
    // Drops earlier subscriptions first, so initialising twice does not deliver each event twice.
    DeInitialize();
    inputManager = manager;
    gameCamera = camera;
    GroundLayer = engine::Layers::NameToLayer("Ground");
    if (inputManager) {
        inputManager->OnPointerDownEvent.Subscribe(this, &MovementInfinity::Input_OnPointerDown);
        inputManager->OnPointerUpEvent.Subscribe(this, &MovementInfinity::Input_OnPointerUp);
        inputManager->OnDragEvent.Subscribe(this, &MovementInfinity::Input_OnDrag);
        managerOfUi_ = OwnedByUiManager(inputManager);
    }
    dragStartPosition = startPosition;
    // Zero means there is no drag to continue; the test accepts lengths below 0.00001.
    if (IsZero(startPosition)) return;
    // A drag carried over from a replaced controller moves on at once.
    engine::Vector2 pointer;
    if (inputManager && inputManager->lastData()) {
        pointer = inputManager->lastData()->position;
    } else {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        pointer = {mouse.x, mouse.y};
    }
    Input_OnDrag(pointer);
}

void MovementInfinity::DeInitialize() {
    // The UiManager's input manager dies with it: it is only touched while that UiManager lives.
    if (inputManager && (!managerOfUi_ || OwnedByUiManager(inputManager))) {
        inputManager->OnPointerDownEvent.Unsubscribe(this, &MovementInfinity::Input_OnPointerDown);
        inputManager->OnPointerUpEvent.Unsubscribe(this, &MovementInfinity::Input_OnPointerUp);
        inputManager->OnDragEvent.Unsubscribe(this, &MovementInfinity::Input_OnDrag);
    }
    inputManager = nullptr;
    managerOfUi_ = false;
}

// Returns zero when the camera is gone, the layer is unknown or the ray hits no ground.
engine::Vector3 MovementInfinity::GroundPoint(const engine::Vector2& screenPoint) const {
    const engine::Camera* camera = gameCamera.Get();
    if (!camera || GroundLayer < 0) return engine::Vec3::Zero;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    engine::RaycastHit hit;
    // The mask has one bit set, so other colliders are passed over: layer 8 would give 256.
    if (engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, 1u << uint32_t(GroundLayer))) return hit.point;
    return engine::Vec3::Zero;
}

void MovementInfinity::Input_OnPointerDown(const engine::Vector2& position) {
    dragStartPosition = {position.x, position.y, 0};
}

void MovementInfinity::Input_OnPointerUp(const engine::Vector2&) {
    // Raised before the reset, so listeners can still read where the drag began.
    OnMovementFinished.Raise();
    dragStartPosition = engine::Vec3::Zero;
}

void MovementInfinity::Input_OnDrag(const engine::Vector2& position) {
    // Avoids two raycasts when nobody is listening.
    if (!OnMovementOccured.HasListeners()) return;
    // Both points go through the camera as it stands now, so a camera following the character does
    // not add its own motion to the result. A finger back at its start gives a zero delta.
    const engine::Vector3 delta = GroundPoint(position) - GroundPoint({dragStartPosition.x, dragStartPosition.y});
    OnMovementOccured.Raise(delta);
}

}  // namespace game
