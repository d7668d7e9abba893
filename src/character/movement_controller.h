// MovementControllerBase: the steering of the player character's model, on foot or in a vehicle.
//
// One controller sits on the model beside its CharacterPhysicsSimulator. Calling order: Initialize
// once after the character is instantiated (or after a model swap, with the old controller's
// DragStartPosition so that a drag in progress continues); the implementations then steer in their
// physics step (FixedUpdate) from the drag displacement their MovementInfinity reports. The base
// stores its own DragStartPosition and Speed; both implementations replace the accessors. The other
// operations do nothing in the base. Destroying a controller unsubscribes its MovementInfinity from
// the input manager. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "character/character_physics_simulator.h"
#include "character/movement_infinity.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/tween/animation_curve.h"

namespace game {

class InputManager;
class PlayerCharacter;

class MovementControllerBase : public engine::Component {
public:
    engine::Ref<CharacterPhysicsSimulator> simulator;

    bool CanMove() const { return canMove_; }
    void SetCanMove(bool canMove) { canMove_ = canMove; }

    virtual engine::Vector3 DragStartPosition() const { return dragStartPosition_; }
    virtual float Speed() const { return speed_; }
    virtual void SetSpeed(float speed) { speed_ = speed; }
    // Creation: takes the simulator on the same object.
    void Awake() override;
    virtual void Initialize(InputManager* manager, engine::Camera* gameCamera, PlayerCharacter* player,
                            const engine::Vector3& startDragPos);
    virtual void ForceUpdateTransform(const engine::Vector3& pos, const engine::Quaternion& rotation);
    virtual void MoveOn(const engine::Vector3& delta);
    virtual void MoveImmediately(const engine::Vector3& moveTo);
    virtual void MoveImmediatelyWithJump(const engine::Vector3& moveTo, const engine::Vector3& targetJumpPoint,
                                         float jumpDuration, const engine::AnimationCurve& jumpYCurve,
                                         std::function<void()> onComplete);
    virtual void TurhSelfControlling(bool turnOn);

    void OnDestroy() override;

    static void Describe(engine::Fields<MovementControllerBase>&) {}

protected:
    // The simulator, taken now when the creation step has not run yet (a character initialised
    // inside its own scene's load).
    CharacterPhysicsSimulator* Simulator();
    // Creates the drag translator, subscribes `owner`'s handlers and initialises it.
    template <typename T>
    void StartMovementBehaviour(T* owner, InputManager* manager, engine::Camera* gameCamera,
                                const engine::Vector3& startDragPos) {
        StopMovementBehaviour();
        movementBehaviour = std::make_unique<MovementInfinity>();
        movementBehaviour->OnMovementOccured.Subscribe(owner, &T::MovementBehaviour_OnMovementOccured);
        movementBehaviour->OnMovementFinished.Subscribe(owner, &T::MovementBehaviour_OnMovementFinished);
        movementBehaviour->Initialize(manager, gameCamera, startDragPos);
    }
    void StopMovementBehaviour();
    // The root canvas's scale factor (1 without a UI manager).
    static float RootCanvasScaleFactor();

    std::unique_ptr<MovementInfinity> movementBehaviour;

private:
    bool canMove_ = true;
    engine::Vector3 dragStartPosition_{0, 0, 0};
    float speed_ = 0;
};

}  // namespace game
