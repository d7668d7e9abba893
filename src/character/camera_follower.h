// CameraFollower: turns its object (a world-space label or bubble) to face the way the game camera faces.
//
// Every frame the object's forward direction becomes the target's. The level controller hands every
// follower below it the game camera's transform; a follower created while a level controller is
// active takes that controller's game camera itself.
#pragma once

#include "framework/level_scene_parts.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class CameraFollower : public engine::Component, public LevelCameraFollowerPart {
public:
    engine::Ref<engine::Transform> followTarget;

    void InitWithTargetTransform(engine::Transform* target) override { followTarget = target; }

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields<CameraFollower>&) {}
};

}  // namespace game
