/*
 * Extends the base pickup with a rise on contact and, after landing, an event and a delayed
 * removal.
 */
#include "hangar/key_card_item.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

void KeyCardItem::TriggerEnterActions(engine::Collider* other) {
    DropItem::TriggerEnterActions(other);
    if (!other) return;
    // The card becomes a child of the collider it touched, so it follows that object while it
    // rises.
    transform()->SetParent(other->transform());
    RaiseSelf({0, RaiseHeight, 0}, false);
}

void KeyCardItem::FlightFinishActions() {
    DropItem::FlightFinishActions();
    // Raised before destruction is scheduled, so listeners receive a card that still exists.
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().RaiseKeyCard(this);
    engine::Destroy(gameObject(), DestroyDelay);
}

}  // namespace game
