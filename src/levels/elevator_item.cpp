/*
 * Moves a platform between two world positions and carries characters by making them its children.
 * The child receiver's events, subscribed in Awake, re-parent the character and call Activate or
 * Deactivate, except for PingPongMovement. OnActivate picks the destination from the platform's
 * present position, and OnDeactivate sends it back to the start. For PingPongMovement the
 * completion callbacks of these two call each other, which keeps the shuttle going.
 */
#include "levels/elevator_item.h"

#include "levels/curve_ease.h"
#include "platform/physics/character_controller.h"
#include "platform/tween/transform_tweens.h"

namespace game {

void ElevatorItem::Describe(engine::Fields<ElevatorItem>& f) {
    f.Inherit<InteractiveItem>()("offset", &ElevatorItem::offset)("duration", &ElevatorItem::duration)(
        "movementCurve", &ElevatorItem::movementCurve)("platformType", &ElevatorItem::type)(
        "colliderBorders", &ElevatorItem::colliderBorders)("triggerReceiver", &ElevatorItem::triggerReceiver)(
        "boxCollider", &ElevatorItem::boxCollider);
}

void ElevatorItem::Awake() {
    // Both ends are fixed here in world space, so offset is not turned by the platform's rotation,
    // and later movement of a parent does not shift them.
    startPosition = transform()->position();
    targetPosition = startPosition + offset;
    if (TriggerReceiver* receiver = triggerReceiver.Get()) {
        receiver->OnTriggerEnterEvent.Subscribe(this, &ElevatorItem::Receiver_OnTriggerEnter);
        receiver->OnTriggerExitEvent.Subscribe(this, &ElevatorItem::Receiver_OnTriggerExit);
        listening_ = true;
    }
}

void ElevatorItem::OnDestroy() {
    if (TriggerReceiver* receiver = triggerReceiver.Get(); receiver && listening_) {
        receiver->OnTriggerEnterEvent.Unsubscribe(this, &ElevatorItem::Receiver_OnTriggerEnter);
        receiver->OnTriggerExitEvent.Unsubscribe(this, &ElevatorItem::Receiver_OnTriggerExit);
    }
    listening_ = false;
}

void ElevatorItem::Receiver_OnTriggerEnter(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    // The true keeps the character's world pose while the parent changes. A matching collider
    // without a character controller is not carried but still activates the platform.
    if (auto* controller = other->gameObject()->GetComponentInParent<engine::CharacterController>())
        controller->transform()->SetParent(transform(), true);
    if (type != TypePlatform::PingPongMovement) Activate();
}

void ElevatorItem::Receiver_OnTriggerExit(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    // The parent check leaves alone a character that something else has re-parented meanwhile. One
    // that is released goes to the platform's own parent, whatever its parent was before it
    // boarded.
    if (auto* controller = other->gameObject()->GetComponentInParent<engine::CharacterController>();
        controller && controller->transform()->parent() == transform())
        controller->transform()->SetParent(transform()->parent(), true);
    if (type != TypePlatform::PingPongMovement) Deactivate();
}

engine::Tween ElevatorItem::MoveTo(const engine::Vector3& to) {
    // The duration is the same for any distance, so a shorter trip runs slower.
    engine::Tween move = engine::DOMove(transform(), to, duration);
    SetCurveEase(move, movementCurve).SetUpdate(engine::UpdateType::Fixed);
    return move;
}

void ElevatorItem::ShowBorders(bool shown) {
    if (engine::GameObject* borders = colliderBorders.Get()) borders->SetActive(shown);
}

void ElevatorItem::OnActivate() {
    if (tween.IsActive()) return;
    engine::Vector3 to = targetPosition;
    // The position, not a stored flag, tells which way to go. With offset (0, 1, 0), a platform at
    // rest is 0 from the start and rises; at the top it is 1 away, more than 0.01, so WaitPlayer
    // goes down and Once stays.
    if (engine::Math::Distance(transform()->position(), startPosition) > AtStartDistance) {
        if (type == TypePlatform::Once) return;
        to = startPosition;
    }
    tween = MoveTo(to);
    if (type != TypePlatform::PingPongMovement) ShowBorders(true);
    tween.OnComplete([this] {
        ShowBorders(false);
        if (type == TypePlatform::PingPongMovement) OnDeactivate();
    });
}

void ElevatorItem::OnDeactivate() {
    // WaitPlayer and Once ignore deactivation, so the platform stays where it is when the player
    // steps off.
    if (type != TypePlatform::ReturnBack && type != TypePlatform::PingPongMovement) return;
    MoveTo(startPosition).OnComplete([this] {
        ShowBorders(false);
        if (type == TypePlatform::PingPongMovement) OnActivate();
    });
}

}  // namespace game
