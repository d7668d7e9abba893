// Basketball levels: the setup component, the scenario with its states, the box feeder and the fill
// component that turns a box resting in a car's loading volume into a delivered box.
//
// The player stands still for the whole level. From the launch every pointer-down is a tap: in GetBox
// it hands the next box over and starts aiming, in Aim it throws (after 0.35 s), in the other states
// it does nothing. A settled throw (BoxTrajectoryHandler.OnBoxReachedTarget) waits newBoxDelay and
// hands the next box over. Delays run in unscaled time, bound to the root's object. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/boxes_target.h"
#include "levels/level_scenario_controller.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Box;
class BoxesTarget;
class BoxCollisionTransformator;
class BoxTrajectoryHandler;
class PileOfBoxes;

class BasketballLevelSetup : public LevelScenarioSetup {
public:
    struct VfxRoot {
        engine::Ref<BoxesTarget> target;
        engine::Ref<engine::Transform> root;
        static void Describe(engine::Fields<VfxRoot>& f) { f("target", &VfxRoot::target)("root", &VfxRoot::root); }
    };

    float newBoxDelay = 0.5f;
    engine::Template dotTemplate;
    float force = 0;
    engine::Vector2 trajectoryAngleBorders{0, 0};
    float trajectoryRotationSpeed = 0;
    engine::Ref<engine::Transform> directionPointer;
    engine::Ref<engine::Transform> pathRoot;
    engine::Ref<engine::Transform> startPoint;
    float distanceBetweenPoints = 0.3f;
    uint32_t mask = 0;
    float maxDistanceFromChar = 12;
    float boxMass = 1;
    float boxBounceValue = 0.5f;
    float maxBoxWaitTime = 1.5f;
    std::vector<VfxRoot> vfxRoots;
    engine::Template vfx;

    static void Describe(engine::Fields<BasketballLevelSetup>& f) {
        f("newBoxDelay", &BasketballLevelSetup::newBoxDelay)("dotTemplate", &BasketballLevelSetup::dotTemplate)(
            "force", &BasketballLevelSetup::force)("trajectoryAngleBorders",
                                                   &BasketballLevelSetup::trajectoryAngleBorders)(
            "trajectoryRotationSpeed", &BasketballLevelSetup::trajectoryRotationSpeed)(
            "directionPointer", &BasketballLevelSetup::directionPointer)("pathRoot", &BasketballLevelSetup::pathRoot)(
            "startPoint", &BasketballLevelSetup::startPoint)(
            "distanceBetweenPoints", &BasketballLevelSetup::distanceBetweenPoints)("mask", &BasketballLevelSetup::mask)(
            "maxDistanceFromChar", &BasketballLevelSetup::maxDistanceFromChar)(
            "boxMass", &BasketballLevelSetup::boxMass)("boxBounceValue", &BasketballLevelSetup::boxBounceValue)(
            "maxBoxWaitTime", &BasketballLevelSetup::maxBoxWaitTime)("vfxRoots", &BasketballLevelSetup::vfxRoots)(
            "vfx", &BasketballLevelSetup::vfx);
    }
};

// Feeds the character one box at a time from the level's piles, in scene order.
class BoxesManager {
public:
    std::vector<engine::Ref<PileOfBoxes>> piles;
    engine::Ref<PileOfBoxes> charPile;

    void Initialize(const std::vector<PileOfBoxes*>& levelPiles, PileOfBoxes* characterPile);
    // The top box of the first pile holding one flies onto the character's pile; false when none.
    bool GiveBoxToCharacter();
    // The character's top box, taken out of its pile (not destroyed); null when it holds none.
    Box* GetBoxForThrow();
};

// Added at run time to a car's loading volume (a trigger on the layer "BasketballTarget").
class BoxTargetFillHelper : public engine::Component {
public:
    engine::Event<BoxTargetFillHelper*> OnBoxAdded;
    engine::Ref<BoxesTarget> target;
    std::vector<engine::Ref<Box>> tempBoxes;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

private:
    void Transformator_OnBoxStopped(Box* box);
    std::vector<engine::Ref<BoxCollisionTransformator>> watched_;
};

class BasketballLevelScenarioController : public LevelScenarioController {
public:
    enum class BasketballState : int { None = 0, GetBox = 1, Aim = 2, Shoot = 3, Reaction = 4 };

    explicit BasketballLevelScenarioController(LevelController* controller);
    ~BasketballLevelScenarioController() override;

    std::unique_ptr<BoxTrajectoryHandler> trajectoryHandler;
    std::unique_ptr<BoxesManager> boxesManager;
    engine::Ref<BasketballLevelSetup> setup;
    BasketballState currentState = BasketballState::None;
    std::map<BoxTargetFillHelper*, engine::Ref<engine::ParticleSystem>> vfxByCar;
    std::vector<engine::Ref<engine::Collider>> invisibleWalls;

    void LaunchScenario() override;
    void Deinitialize() override;

    // One tap, by state (the pointer-down handler; the position is ignored).
    void HandleTap();

private:
    void InputManager_OnPointerDown(const engine::Vector2& position);
    void TrajectoryHandler_OnBoxReachedTarget();
    void FillHelper_OnBoxAdded(BoxTargetFillHelper* helper);
    void SetUpCar(BoxesTarget* target);
    void Unsubscribe();
    std::vector<engine::Ref<BoxTargetFillHelper>> helpers_;
    bool inputSubscribed_ = false;
};
ENGINE_ENUM(BasketballLevelScenarioController::BasketballState, None, GetBox, Aim, Shoot, Reaction)

}  // namespace game
