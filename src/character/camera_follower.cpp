/*
 * Takes the active level's game camera on Awake and copies its forward direction every frame.
 */
#include "character/camera_follower.h"

#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/render/camera.h"

namespace game {

void CameraFollower::Awake() {
    const LevelService* levels = ServiceHub::LevelService();
    const LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    // If no camera is found, followTarget stays as it is, and Update does nothing until a target
    // is handed in.
    if (const engine::Camera* camera = level ? level->GameCamera() : nullptr) followTarget = camera->transform();
}

void CameraFollower::Update() {
    if (const engine::Transform* target = followTarget.Get()) transform()->SetForward(target->forward());
}

}  // namespace game
