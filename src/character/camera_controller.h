// CameraController: the camera rig of a playable scene, following the player character.
//
// Initialize (called by the level controller after the character exists) measures the offset from
// the rig to the player's CharacterRoots and takes the level's game camera. Each physics step the
// rig's goal is the custom target when one is set (a destroyed one counts as none), else the player's
// roots, minus that offset; the computed position keeps LevelsData.cameraMovingSoftness of itself
// per step and takes the rest from the goal. After all frame updates (LateUpdate) the rig is placed
// there, and once it is MinCameraShiftSquared or more away from the last reported position the game
// camera's move is reported (EventsService.ChangeGameCameraPosition). A forced placement of the
// character (OnCharacterPositionForceSet) snaps to the player at once; OnCustomCameraTargetSet lends
// the camera to a transform (none gives it back). Hub events are heard while enabled.
#pragma once

#include "framework/level_scene_parts.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class PlayerCharacter;

class CameraController : public engine::Component, public IInitializable {
public:
    static constexpr float MinCameraShiftSquared = 0.25f;

    engine::Vector3 currentPosition{0, 0, 0};
    engine::Vector3 shift{0, 0, 0};
    engine::Ref<PlayerCharacter> targetPlayer;
    engine::Ref<engine::Transform> customTarget;
    engine::Vector3 previousPosition{0, 0, 0};
    engine::Ref<engine::Camera> targetCamera;

    void Initialize() override;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void Events_OnCharacterPositionForceSet();
    void Events_OnCustomCameraTargetSet(engine::Transform* target);

    static void Describe(engine::Fields<CameraController>&) {}

private:
    // The player's anchor (its CharacterRoots' transform), or null.
    engine::Transform* PlayerAnchor() const;
    bool initialized_ = false;
    bool subscribed_ = false;
};

}  // namespace game
