/*
 * Remembers the pose of the last checkpoint entered and moves the character there when a reset is
 * clicked. Checkpoints raise an event with their pose when something on the Character layer enters
 * them. The handler stores that pose and stops listening to that checkpoint, so each one counts
 * once. Until the first is entered, the pose taken from the controller in Initialize is used.
 */
#include "levels/check_points_handler.h"

#include "character/active_parts.h"
#include "character/movement_controller.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"

namespace game {
void CheckPointEnterHandler::OnTriggerEnter(engine::Collider* other) {
    if (!other || engine::Layers::LayerToName(other->gameObject()->layer()) != "Character") return;
    OnCheckPointEntered.Raise(this, perfectCharacterTransform.Get());
}

void CheckPointsHandler::Awake() {
    // The authored flags count: the load may not have activated the children yet.
    for (CheckPointEnterHandler* checkPoint : gameObject()->GetComponentsInChildren<CheckPointEnterHandler>(true)) {
        if (!checkPoint->enabled() || !ActiveByFlagsBelow(checkPoint->gameObject(), gameObject())) continue;
        checkPoint->OnCheckPointEntered.Subscribe(this, &CheckPointsHandler::CheckPoint_OnCheckPointEntered);
        // Remembered so that OnDestroy can unsubscribe from the checkpoints not yet entered.
        listened_.emplace_back(checkPoint);
    }
}

void CheckPointsHandler::Initialize(MovementControllerBase* controller) {
    character = controller;
    if (!controller) return;
    // The starting pose is the first reset target. A later call with a controller overwrites any
    // checkpoint reached so far; a null one keeps the stored pose but makes resets do nothing.
    targetPos = controller->transform()->position();
    targetRotation = controller->transform()->rotation();
}

void CheckPointsHandler::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // The flag prevents a double subscription. When the service is absent it stays false, so the
    // next enable tries again.
    if (!events || resetSubscribed_) return;
    events->OnResetClicked.Subscribe(this, &CheckPointsHandler::Events_OnResetClicked);
    resetSubscribed_ = true;
}

void CheckPointsHandler::OnDisable() {
    if (!resetSubscribed_) return;
    resetSubscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnResetClicked.Unsubscribe(this, &CheckPointsHandler::Events_OnResetClicked);
}

void CheckPointsHandler::OnDestroy() {
    for (const engine::Ref<CheckPointEnterHandler>& checkPoint : listened_)
        if (CheckPointEnterHandler* live = checkPoint.Get())
            live->OnCheckPointEntered.Unsubscribe(this, &CheckPointsHandler::CheckPoint_OnCheckPointEntered);
    listened_.clear();
}

void CheckPointsHandler::CheckPoint_OnCheckPointEntered(CheckPointEnterHandler* checkPoint, engine::Transform* pose) {
    if (checkPoint) {
        // Entry order decides, not the order in the level: entering the third checkpoint and then
        // the first, both new, leaves the first as the target. Entering the third again changes
        // nothing.
        checkPoint->OnCheckPointEntered.Unsubscribe(this, &CheckPointsHandler::CheckPoint_OnCheckPointEntered);
        std::erase_if(listened_,
                      [checkPoint](const engine::Ref<CheckPointEnterHandler>& r) { return r == checkPoint; });
    }
    // A checkpoint without a pose is still used up, but the previous target stays.
    if (!pose) return;
    targetPos = pose->position();
    targetRotation = pose->rotation();
}

void CheckPointsHandler::Events_OnResetClicked() {
    MovementControllerBase* movement = character.Get();
    if (!movement) return;
    movement->ForceUpdateTransform(targetPos, targetRotation);
    // Put to sleep after the move, so the body comes to rest at the target pose instead of
    // carrying its motion on from there.
    if (engine::Rigidbody* body = movement->gameObject()->GetComponentInChildren<engine::Rigidbody>(true))
        body->Sleep();
}

}  // namespace game
