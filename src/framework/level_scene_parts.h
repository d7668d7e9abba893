// What the level controller needs of the scene parts that later libraries build.
//
// The controller finds these below itself by interface, so the framework names no type of the
// character, hangar or levels-mode libraries: each of their components derives from the interface
// here whose operation carries the component's own name (CameraFollower.InitWithTargetTransform,
// BoxesHolderBase.Initialize(LevelType), ...). Calls that are not on scene parts (the character
// template, the video reward, the scenario factory, the in-level screen) go through
// LevelController::Subsystems, which those libraries fill when they register.
//
// Timing: the controller is initialised inside its own creation step. Parts below it are found and
// called by their authored active flags; their own Awake may not have run yet.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/level_settings.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class MovementControllerBase;
class PlayerCharacter;
class LevelScenarioController;

// Active components with a plain set-up step (the camera controller).
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// CameraFollower.
class LevelCameraFollowerPart {
public:
    virtual ~LevelCameraFollowerPart() = default;
    virtual void InitWithTargetTransform(engine::Transform* target) = 0;
};

// BoxTargetMoneyCounter.
class LevelMoneyCounterPart {
public:
    virtual ~LevelMoneyCounterPart() = default;
    virtual void InitWithCamera(engine::Camera* gameCam) = 0;
};

// PileRunBehaviour and CheckPointsHandler.
class LevelCharacterPart {
public:
    virtual ~LevelCharacterPart() = default;
    virtual void Initialize(MovementControllerBase* character) = 0;
};
class LevelCheckPointsPart : public LevelCharacterPart {};
class LevelPileRunPart : public LevelCharacterPart {};

// BoxesFlightTargetBase and BoxesHolderBase.
class LevelFlightTargetPart {
public:
    virtual ~LevelFlightTargetPart() = default;
    virtual void Initialize(LevelType levelType) = 0;
};
class LevelBoxesHolderPart {
public:
    virtual ~LevelBoxesHolderPart() = default;
    virtual void Initialize(LevelType levelType) = 0;
};

// PropsThemeHandler.
class LevelPropsThemePart {
public:
    virtual ~LevelPropsThemePart() = default;
    virtual void Initialize(LevelThemeType type) = 0;
};

// BoxesTarget.
class LevelBoxesTargetPart {
public:
    virtual ~LevelBoxesTargetPart() = default;
    virtual BoxesTarget* Target() = 0;
    virtual engine::Event<BoxesTarget*>& TargetReachedEvent() = 0;
    virtual BoxType TypeLimiter() const = 0;
    virtual int CurrentBoxesCount() const = 0;
    virtual engine::Transform* UiFollowRoot() const = 0;
};

// The cosmetic item template's root (CharacterItemInfo): the two anchors the placement reads.
class LevelItemPart {
public:
    virtual ~LevelItemPart() = default;
    virtual engine::Transform* SizeColliderTransform() const = 0;
    virtual engine::Transform* EffectRoot() const = 0;
};

// Items found on a level, one per slot, in the order they were first found.
using FoundItems = std::vector<std::pair<CharacterItemType, std::string>>;

// ItemsControllerOnLevel (added to the controller's object by its registered name).
class LevelItemsRecorderPart {
public:
    virtual ~LevelItemsRecorderPart() = default;
    virtual FoundItems NewItems() const = 0;
};

// Hangar.
class LevelHangarPart {
public:
    virtual ~LevelHangarPart() = default;
    virtual void Initialize() = 0;
};

// The per-level override of the character's body (a character record, authored on the controller).
struct SpecialCharacterSettings {
    float drag = 0;
    float colliderHeight = 0;
    bool shouldOverrideWidth = false;
    float colliderWidth = 0;

    float Drag() const { return drag; }
    float ColliderHeight() const { return colliderHeight; }
    bool ShouldOverrideWidth() const { return shouldOverrideWidth; }
    float ColliderWidth() const { return colliderWidth; }

    static void Describe(engine::Fields<SpecialCharacterSettings>& f) {
        f("drag", &SpecialCharacterSettings::drag)("colliderHeight", &SpecialCharacterSettings::colliderHeight)(
            "shouldOverrideWidth", &SpecialCharacterSettings::shouldOverrideWidth)(
            "colliderWidth", &SpecialCharacterSettings::colliderWidth);
    }
};

}  // namespace game
