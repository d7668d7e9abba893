// MovementInfinity: turns a one-finger drag into a displacement on the ground.
//
// Listens to the InputManager's pointer-down, pointer-up and drag events between Initialize and
// DeInitialize. Pointer-down stores the screen point as the drag start (z = 0; the zero vector means
// no drag). A drag raises OnMovementOccured(G(p) - G(start)) when someone listens, where G casts a ray
// from the game camera through a screen point against layer "Ground" only, with no distance limit,
// and gives the hit point, or the world origin when the ray hits no ground. Pointer-up raises
// OnMovementFinished and clears the drag start. Initialize with a non-zero start handles a drag at
// the current pointer position at once, so a drag in progress carries over to a new controller.
// Plain object, one per movement controller; main thread only.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace game {

class InputManager;

class MovementInfinity {
public:
    MovementInfinity() = default;
    ~MovementInfinity();
    MovementInfinity(const MovementInfinity&) = delete;
    MovementInfinity& operator=(const MovementInfinity&) = delete;

    int GroundLayer = -1;
    engine::Event<const engine::Vector3&> OnMovementOccured;
    engine::Event<> OnMovementFinished;

    void Initialize(InputManager* manager, engine::Camera* gameCamera, const engine::Vector3& startPosition);
    void DeInitialize();

    const engine::Vector3& DragStartPosition() const { return dragStartPosition; }

    // The ground point under a screen point (the world origin when the ray hits no ground).
    engine::Vector3 GroundPoint(const engine::Vector2& screenPoint) const;

private:
    void Input_OnPointerDown(const engine::Vector2& position);
    void Input_OnPointerUp(const engine::Vector2& position);
    void Input_OnDrag(const engine::Vector2& position);

    InputManager* inputManager = nullptr;
    engine::Vector3 dragStartPosition{0, 0, 0};
    engine::Ref<engine::Camera> gameCamera;
    bool managerOfUi_ = false;
};

}  // namespace game
