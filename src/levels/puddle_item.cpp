/*
 * Takes steering from a character on entry, pushes the bodies inside at each physics step and
 * gives steering back on exit.
 */
#include "levels/puddle_item.h"

#include "character/movement_controller.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

namespace {

// The collider may sit on a child object, so the controller is looked up through the parents.
void SetSteering(const engine::Collider* collider, bool canMove) {
    if (auto* movement = collider->gameObject()->GetComponentInParent<MovementControllerBase>())
        movement->SetCanMove(canMove);
}

}  // namespace

void PuddleItem::Describe(engine::Fields<PuddleItem>& f) {
    f.Inherit<InteractiveItem>()("forcePower", &PuddleItem::forcePower);
}

void PuddleItem::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    affectedItems.ForEach([&](IForceAffectedItem& item, engine::Transform& body) {
        // With the default 20 and a step of 0.02 s, each push is 0.4 forward.
        item.ApplyForce(forcePower * body.forward() * step);
    });
}

void PuddleItem::OnTriggerEnter(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    affectedItems.Add(other);
    SetSteering(other, false);
}

void PuddleItem::OnTriggerExit(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    affectedItems.Remove(other);
    SetSteering(other, true);
}

}  // namespace game
