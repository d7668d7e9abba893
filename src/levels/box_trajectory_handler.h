// Throws of the basketball levels: the aim line and throw driver, the self-integrated flight, the
// rest watcher that delivers or breaks a landed box, and the bouncing wall.
//
// One integration step (BoxPhysicsFlightSimulator::CalculateNewPosition) serves both the prediction
// drawn as the aim line and the real flight, with the engine's fixed step, so the line shows where
// the box goes. A step whose speed falls below minMagnitude stops, and a flight stops after
// kMaxFlightSteps steps, so neither the prediction nor a real flight can run for ever.
// When the integrated flight stops the box becomes an ordinary body with an impulse; its
// BoxCollisionTransformator raises OnBoxStopped when it sleeps (or, outside a car, when its wait runs
// out) and turns boxes resting outside a car into debris.
//
// BoxTrajectoryHandler is a plain object owned by the basketball scenario; it ticks through
// TimeService (Default) from Initialize to Deinitialize and holds the components by Ref. Main thread.
#pragma once

#include <optional>
#include <vector>

#include "character/box.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace game {

class Box;
class BoxesTarget;
class BasketballLevelSetup;
class BoxCollisionTransformator;

class BoxPhysicsFlightSimulator : public engine::Component {
public:
    static constexpr float g = 9.81f;
    static constexpr float minMagnitude = 0.01f;
    static constexpr float boxRadius = 0.28f;
    // 10 s of physics steps at the engine's fixed step: the longest flight.
    static constexpr int kMaxFlightSteps = 500;

    struct Contact {
        engine::Vector3 point{0};
        engine::Vector3 normal{0};
        bool stops = false;
        float drag = 1;
    };

    engine::Event<BoxPhysicsFlightSimulator*, BoxCollisionTransformator*> OnTargetReached;
    engine::Ref<BasketballLevelSetup> setup;
    engine::Vector3 movementVector{0};
    engine::Vector3 directionVector{0};
    engine::Ref<engine::Rigidbody> boxRb;
    bool hasStoppedMovement = false;
    engine::Vector3 previousFramePos{0};
    engine::Ref<BoxCollisionTransformator> transformator;

    // The thrown box.
    game::Box* Box() const { return box_.Get(); }

    // The predicted flight from the start point (not included) to the first stopping step.
    static std::vector<engine::Vector3> CalculatePath(const BasketballLevelSetup& setup, float currentAngle);
    // One integration step; updates the three vectors in place.
    static engine::Vector3 CalculateNewPosition(const BasketballLevelSetup& setup, engine::Vector3& previousPos,
                                                engine::Vector3& movementVector, engine::Vector3& directionVector,
                                                bool canCollide, bool& wasStopped, int& collisionLayer);
    static std::optional<Contact> CheckForCollision(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                                    uint32_t mask, bool canCollide, int& layer);
    // The throw's start direction for an aim angle: the pointer's forward turned about world up.
    static engine::Vector3 StartDirection(const BasketballLevelSetup& setup, float currentAngle);

    void Initialize(BasketballLevelSetup* setup, float currentAngle, game::Box* box);

    void FixedUpdate() override;

private:
    engine::Vector3 ComOffset() const;
    engine::Ref<game::Box> box_;
    int steps_ = 0;
};

class BoxCollisionTransformator : public engine::Component {
public:
    engine::Event<Box*> OnBoxStopped;
    engine::Ref<Box> box;
    engine::Ref<engine::Rigidbody> boxRb;
    bool isAsleep = true;
    float currentWaitTime = -1;
    float maxWaitTime = 0;
    bool WasManagebleFlightEnded = false;
    engine::Ref<BoxesTarget> Target;
    bool IsMarkedForDestroy = false;
    std::vector<engine::Ref<engine::Collider>> CollisionLayers;

    void Initialize(Box* box, float maxTime);
    // Replaces the box with its debris variant, at rest where the box is.
    void Transformate();

    void FixedUpdate() override;
    void Update() override;
};

// The debris type of a box type: the first "Trash"/"Broken" type sharing its first three letters,
// else BoxTrash.
BoxType DebrisTypeFor(BoxType type);

class BouncingWall : public engine::Component {
public:
    float itemDrag = 0.85f;
    engine::AnimationCurve bounceCurve;
    float bounceTime = 0.25f;
    engine::Tween bounceSequence;

    float ItemDrag() const { return itemDrag; }
    void OnItemCollision();

    static void Describe(engine::Fields<BouncingWall>& f) {
        f("itemDrag", &BouncingWall::itemDrag)("bounceCurve", &BouncingWall::bounceCurve)("bounceTime",
                                                                                          &BouncingWall::bounceTime);
    }
};

class BoxTrajectoryHandler {
public:
    BoxTrajectoryHandler() = default;
    ~BoxTrajectoryHandler();
    BoxTrajectoryHandler(const BoxTrajectoryHandler&) = delete;
    BoxTrajectoryHandler& operator=(const BoxTrajectoryHandler&) = delete;

    engine::Event<> OnBoxReachedTarget;
    std::vector<engine::Ref<engine::GameObject>> dots;
    std::vector<engine::Ref<engine::GameObject>> dotsPool;
    std::vector<engine::Vector3> pathPoints;
    engine::Ref<BasketballLevelSetup> setup;
    bool shouldShowTrajectory = false;
    float currentAngle = 0;
    float currentSign = 1;
    engine::Ref<BoxCollisionTransformator> transformator;
    std::vector<engine::Ref<engine::Collider>> walls;

    void Initialize(BasketballLevelSetup* setup, const std::vector<engine::Ref<engine::Collider>>& wallsColliders);
    void Deinitialize();
    void HideTrajectory();
    // Throws the carried box; false (nothing thrown) without a box or a physical template.
    bool ThrowBox(Box* box);
    // The per-frame step: the lost-box check, then the aim line while shown.
    void CustomUpdate(float deltaTime);

    // Dots `spacing` apart along a path, at most one per segment.
    static std::vector<engine::Vector3> GetRecalculatedTrajectoryPoints(const std::vector<engine::Vector3>& path,
                                                                        float spacing);

private:
    void Simulator_OnTargetReached(BoxPhysicsFlightSimulator* simulator, BoxCollisionTransformator* watcher);
    void Transformator_OnBoxStopped(Box* box);
    void CheckLostBox();
    void UpdateTrajectory(float deltaTime);
    void PlaceDots(const std::vector<engine::Vector3>& points);
    bool subscribed_ = false;
};

}  // namespace game
