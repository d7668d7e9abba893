// Checkpoints: trigger volumes that move the player's respawn pose, and the handler on the level
// root that puts the player back there when the in-level screen's reset button is pressed.
//
// The handler listens to the checkpoints active below it when it is created; each counts once, the
// newest first entry wins. It hears EventsService.OnResetClicked while enabled. Main thread only.
#pragma once

#include <vector>

#include "framework/level_scene_parts.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class MovementControllerBase;

class CheckPointEnterHandler : public engine::Component {
public:
    engine::Event<CheckPointEnterHandler*, engine::Transform*> OnCheckPointEntered;
    engine::Ref<engine::Transform> perfectCharacterTransform;

    // Raises OnCheckPointEntered for a collider whose object is on the layer "Character".
    void OnTriggerEnter(engine::Collider* other) override;

    static void Describe(engine::Fields<CheckPointEnterHandler>& f) {
        f("perfectCharacterTransform", &CheckPointEnterHandler::perfectCharacterTransform);
    }
};

class CheckPointsHandler : public engine::Component, public LevelCheckPointsPart {
public:
    engine::Ref<MovementControllerBase> character;
    engine::Vector3 targetPos{0};
    engine::Quaternion targetRotation{1, 0, 0, 0};

    // The respawn pose becomes the controller's current pose.
    void Initialize(MovementControllerBase* controller) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CheckPoint_OnCheckPointEntered(CheckPointEnterHandler* checkPoint, engine::Transform* pose);
    void Events_OnResetClicked();

private:
    std::vector<engine::Ref<CheckPointEnterHandler>> listened_;
    bool resetSubscribed_ = false;
};

}  // namespace game
