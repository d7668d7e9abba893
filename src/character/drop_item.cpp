#include "character/drop_item.h"

#include "character/character_items_data.h"
#include "framework/data_hub.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

engine::Transform* DropItem::EffectRoot() const { return effectRoot.Get(); }

CharacterItemsData* DropItem::Data() {
    if (!data && DataHub::instance.Get()) data = DataHub::instance->Items();
    return data;
}

engine::BoxCollider* DropItem::SizeCollider() const { return dynamic_cast<engine::BoxCollider*>(physicCollider.Get()); }

engine::Transform* DropItem::SizeColliderTransform() const {
    engine::BoxCollider* collider = SizeCollider();
    return collider ? collider->transform() : nullptr;
}

void DropItem::DropSelf() {}
void DropItem::RaiseSelf(const engine::Vector3&, bool) {}
void DropItem::DisablePhysics() {}
void DropItem::Awake() {}
void DropItem::OnTriggerEnter(engine::Collider*) {}
void DropItem::TriggerEnterActions(engine::Collider*) {}
void DropItem::FlightFinishActions() {}
void DropItem::SetCollidersEnabled(bool) {}
void DropItem::FinishFlight() {}

void DropItem::Describe(engine::Fields<DropItem>& f) {
    f("triggerCollider", &DropItem::triggerCollider)("physicCollider", &DropItem::physicCollider)(
        "effectRoot", &DropItem::effectRoot)("flightVfx", &DropItem::flightVfx)("staticVfx", &DropItem::staticVfx)(
        "flightFinishVfx", &DropItem::flightFinishVfx);
}

}  // namespace game
