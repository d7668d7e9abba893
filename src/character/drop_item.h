// DropItem: the base of every pick-up object (cosmetic items, key cards, money items). It lies on a
// level with physics, is thrown out with an impulse (DropSelf) and flies onto a holder (RaiseSelf).
//
// The item reacts to colliders on layer "PileCollidable" entering its trigger (TriggerEnterActions).
// A thrown item can be taken again only after one second of real time: its trigger is off until
// then. Delays and flights are tweens bound to the item's lifetime. Main thread only.
#pragma once

#include "framework/level_scene_parts.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace engine {
class Collider;
class BoxCollider;
class Rigidbody;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class CharacterItemsData;

class DropItem : public engine::Component, public LevelItemPart {
public:
    int PileCollidable = 0;
    engine::Ref<engine::Collider> triggerCollider;
    engine::Ref<engine::Collider> physicCollider;
    engine::Ref<engine::Transform> effectRoot;
    engine::Template flightVfx;
    engine::Template staticVfx;
    engine::Template flightFinishVfx;
    engine::Ref<engine::Rigidbody> rb;
    CharacterItemsData* data = nullptr;
    engine::Ref<engine::ParticleSystem> flightEffect;
    engine::Ref<engine::ParticleSystem> staticEffect;
    engine::Ref<engine::ParticleSystem> flightFinishEffect;

    engine::Transform* EffectRoot() const override;
    // DataHub.items, taken on first use.
    CharacterItemsData* Data();
    // The physic collider when it is a box collider, else null.
    engine::BoxCollider* SizeCollider() const;
    engine::Transform* SizeColliderTransform() const override;

    // Throws the item out with a random impulse; takeable again after 1 s of real time.
    void DropSelf();
    // Takes the item: flies it to `localPosition` under its parent (or places it at once).
    void RaiseSelf(const engine::Vector3& localPosition, bool immediately);
    // Removes the body and switches the colliders and the static effect off.
    void DisablePhysics();

    // The creation step (virtual slot 1).
    void Awake() override;
    // Trigger entry (virtual slot 2): layer "PileCollidable" only.
    void OnTriggerEnter(engine::Collider* other) override;
    virtual void TriggerEnterActions(engine::Collider* other);
    virtual void FlightFinishActions();

    static void Describe(engine::Fields<DropItem>& f);

private:
    void SetCollidersEnabled(bool enabled);
    void FinishFlight();
};

}  // namespace game
