/*
 * Turns camera moves into inside and outside events for one item. Both the camera event and
 * CheckState lead to Check, which compares the item's squared distance from the viewport centre
 * with the threshold and raises the event when the flag flips.
 */
#include "framework/on_screen_checker.h"

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"

namespace game {

void IsItemOnScreenChecker::Initialize(float threshold) {
    minSqrMagnitude = threshold;
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    gameCamera = level ? level->GameCamera() : nullptr;
}

void IsItemOnScreenChecker::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnGameCameraPositionChanged.Subscribe(this, &IsItemOnScreenChecker::Events_OnGameCameraPositionChanged);
        subscribed_ = true;
    }
}

void IsItemOnScreenChecker::OnDisable() {
    // OnEnable may have found no events service, so the flag tells whether there is a subscription
    // to take back.
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnGameCameraPositionChanged.Unsubscribe(this,
                                                        &IsItemOnScreenChecker::Events_OnGameCameraPositionChanged);
}

void IsItemOnScreenChecker::CheckState() { Check(gameCamera.Get()); }

void IsItemOnScreenChecker::Events_OnGameCameraPositionChanged(engine::Camera* camera) { Check(camera); }

void IsItemOnScreenChecker::Check(const engine::Camera* camera) {
    if (!camera) return;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
    const engine::Vector2 d = engine::Vector2(viewport.x, viewport.y) - ScreenCenter;
    const float sqr = d.x * d.x + d.y * d.y;
    // The flag changes before the event, so listeners already read the new state. With threshold
    // 1, viewport (1.5, 0.5) gives 1 and turns outside; (1.4, 0.5) gives 0.81 and turns inside.
    if (isOutsideOfCamera && sqr < minSqrMagnitude) {
        isOutsideOfCamera = false;
        OnInsideCameraStateChanged.Raise(true);
    } else if (!isOutsideOfCamera && sqr >= minSqrMagnitude) {
        isOutsideOfCamera = true;
        OnInsideCameraStateChanged.Raise(false);
    }
}

}  // namespace game
