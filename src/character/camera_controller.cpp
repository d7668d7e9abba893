/*
 * Moves the camera rig in two stages: FixedUpdate eases currentPosition toward the goal, and
 * LateUpdate writes it to the transform and reports larger moves. Initialize must run before
 * either does anything, since it measures the offset they depend on. Hub events only change the
 * stored target or position, so their effect shows at the next stage.
 */
#include "character/camera_controller.h"

#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"

namespace game {
namespace {

constexpr float kDefaultSoftness = 0.75f;

float CameraSoftness() {
    const DataHub* hub = DataHub::instance.Get();
    return hub && hub->levels ? hub->levels->CameraMovingSoftness() : kDefaultSoftness;
}

LevelController* ActiveLevel() {
    const LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

}  // namespace

engine::Transform* CameraController::PlayerAnchor() const {
    const PlayerCharacter* player = targetPlayer.Get();
    const CharacterRoots* roots = player ? player->Roots() : nullptr;
    return roots ? roots->transform() : nullptr;
}

void CameraController::Initialize() {
    currentPosition = transform()->position();
    const LevelController* level = ActiveLevel();
    targetPlayer = level ? level->PlayerCharacter() : nullptr;
    // The offset runs from rig to anchor, so subtracting it from the anchor gives the rig's place.
    // An anchor at z 10 and a rig at z 2 give 8, and 10 - 8 is 2 again.
    if (const engine::Transform* anchor = PlayerAnchor()) shift = anchor->position() - currentPosition;
    previousPosition = currentPosition;
    targetCamera = level ? level->GameCamera() : nullptr;
    initialized_ = true;
}

void CameraController::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // Without a hub subscribed_ stays false, so the next enable tries again; when it is already
    // true, a second subscription is avoided.
    if (!events || subscribed_) return;
    events->OnCharacterPositionForceSet.Subscribe(this, &CameraController::Events_OnCharacterPositionForceSet);
    events->OnCustomCameraTargetSet.Subscribe(this, &CameraController::Events_OnCustomCameraTargetSet);
    subscribed_ = true;
}

void CameraController::OnDisable() {
    if (!subscribed_) return;
    // Cleared before the hub is looked up, so a later enable subscribes again even if the hub is
    // gone by now.
    subscribed_ = false;
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    events->OnCharacterPositionForceSet.Unsubscribe(this, &CameraController::Events_OnCharacterPositionForceSet);
    events->OnCustomCameraTargetSet.Unsubscribe(this, &CameraController::Events_OnCustomCameraTargetSet);
}

void CameraController::FixedUpdate() {
    if (!initialized_) return;
    const engine::Transform* target = customTarget.Get();
    if (!target) target = PlayerAnchor();
    if (!target) return;
    // The goal is the first argument, so the softness is the share of the old position that is
    // kept. At 0.75, a rig 4 units away is 3 away after one step and 2.25 after two.
    currentPosition = engine::Math::Lerp(target->position() - shift, currentPosition, CameraSoftness());
}

void CameraController::LateUpdate() {
    if (!initialized_) return;
    transform()->SetPosition(currentPosition);
    // The limit is squared: 0.25 means 0.5 units. previousPosition advances only on a report, so
    // slow moves add up: at 0.2 per frame, the third frame reaches 0.6 and reports.
    if (engine::Math::SqrMagnitude(currentPosition - previousPosition) < MinCameraShiftSquared) return;
    if (EventsService* events = ServiceHub::EventsService()) events->ChangeGameCameraPosition(targetCamera.Get());
    previousPosition = currentPosition;
}

void CameraController::Events_OnCharacterPositionForceSet() {
    // Skips the easing only. previousPosition is left alone, so LateUpdate still reports a large
    // jump.
    if (const engine::Transform* anchor = PlayerAnchor()) currentPosition = anchor->position() - shift;
}

void CameraController::Events_OnCustomCameraTargetSet(engine::Transform* target) { customTarget = target; }

}  // namespace game
