/*
 * Switches an item between lying loose, with a dynamic body and its colliders on, and being held,
 * with a kinematic body and its colliders off. DropSelf leads to the first state and RaiseSelf to
 * the second, while DisablePhysics removes the body altogether. Awake has to run before them, as
 * it finds the body and creates the effects they use. Touches and finished flights are passed on
 * to TriggerEnterActions and FlightFinishActions, which do nothing here.
 */
#include "character/drop_item.h"

#include <cmath>
#include <random>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

// Seeded on first use; all items draw from this one sequence.
std::mt19937& Random() {
    static std::mt19937 random(engine::Random::NextSeed());
    return random;
}

// A uniformly random point inside the unit circle.
engine::Vector2 InsideUnitCircle() {
    std::uniform_real_distribution<float> unit(-1, 1);
    for (;;) {
        // Draws from the enclosing square until a point lies in the circle: (0.9, 0.9) gives 1.62
        // and is drawn again. This keeps the points evenly spread.
        const engine::Vector2 p{unit(Random()), unit(Random())};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

void StopAndClear(engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->Stop();
    effect->Clear();
}

void Play(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

// The template instantiated under `root`, and its first particle system.
engine::ParticleSystem* SpawnEffect(const engine::Template& templ, engine::Transform* root) {
    if (!templ) return nullptr;
    engine::GameObject* effect = engine::Instantiate(templ, root);
    return effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

}  // namespace

engine::Transform* DropItem::EffectRoot() const { return effectRoot.Get(); }

// The result is cached once it is not null; until then each call asks the source again.
CharacterItemsData* DropItem::Data() {
    if (!data && CharacterSkinService::ItemsDataSource()) data = CharacterSkinService::ItemsDataSource()();
    return data;
}

// Null when the solid collider is missing or is not a box.
engine::BoxCollider* DropItem::SizeCollider() const { return dynamic_cast<engine::BoxCollider*>(physicCollider.Get()); }

engine::Transform* DropItem::SizeColliderTransform() const {
    engine::BoxCollider* collider = SizeCollider();
    return collider ? collider->transform() : nullptr;
}

void DropItem::Awake() {
    // Resolved once by name, so that OnTriggerEnter only compares numbers.
    PileCollidable = engine::Layers::NameToLayer("PileCollidable");
    rb = gameObject()->GetComponentInChildren<engine::Rigidbody>(true);
    engine::Transform* root = effectRoot.Get() ? effectRoot.Get() : transform();
    flightEffect = SpawnEffect(flightVfx, root);
    flightFinishEffect = SpawnEffect(flightFinishVfx, root);
    staticEffect = SpawnEffect(staticVfx, root);
    Play(staticEffect.Get());
}

void DropItem::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->layer() != PileCollidable) return;
    TriggerEnterActions(other);
}

void DropItem::TriggerEnterActions(engine::Collider*) {}

void DropItem::FlightFinishActions() {}

void DropItem::DropSelf() {
    const float force = Data() ? Data()->DropForce() : 0.0f;
    const engine::Vector2 u = InsideUnitCircle();
    const engine::Vector2 s{Sign(u.x), Sign(u.y)};
    // Pushes each non-zero axis by at least half the force and at most all of it, so the item does
    // not just drop in place. With force 10 and u = (0.4, -0.6), s is (1, -1) and ab is (5 + 2, -5
    // - 3) = (7, -8); the upward part below is 2.
    const engine::Vector2 ab = s * force / 2.0f + u * force / 2.0f;
    if (engine::Rigidbody* body = rb.Get()) {
        // Must come before AddForce, because a kinematic body does not react to forces.
        body->isKinematic = false;
        body->AddForce({ab.x, force * 0.2f, ab.y}, engine::ForceMode::Impulse);
    }
    if (engine::Collider* solid = physicCollider.Get()) solid->SetEnabled(true);
    transform()->SetLocalScale({1, 1, 1});
    // The solid collider works at once, but the trigger waits 1 s, so the thrown item is not
    // touched again through it straight away. The link ends the call with the item, which the
    // captured this relies on.
    engine::Tween::DelayedCall(
        1.0f,
        [this] {
            if (engine::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(true);
            Play(staticEffect.Get());
        },
        true)
        .SetLink(this);
}

// The position is relative to the parent, so the item must already hang under its anchor.
void DropItem::RaiseSelf(const engine::Vector3& localPosition, bool immediately) {
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    SetCollidersEnabled(false);
    StopAndClear(staticEffect.Get());
    Play(flightEffect.Get());
    engine::Transform* self = transform();
    self->SetLocalScale({1, 1, 1});
    // The immediate path skips FinishFlight, so neither the finish effect nor FlightFinishActions
    // runs.
    if (immediately) {
        self->SetLocalPosition(localPosition);
        self->SetLocalRotation(engine::Math::Identity());
        StopAndClear(flightEffect.Get());
        return;
    }
    const float duration = Data() ? Data()->ItemFlightDuration() : 0.0f;
    engine::DOLocalMove(self, localPosition, duration).SetLink(this);
    // Both tweens last equally long, so only the rotation carries the completion callback and
    // FinishFlight runs once per flight.
    engine::DOLocalRotate(self, engine::Math::Identity(), duration).SetLink(this).OnComplete([this] {
        FinishFlight();
    });
}

void DropItem::DisablePhysics() {
    if (engine::Rigidbody* body = rb.Get()) engine::Destroy(body);
    // With the ref empty, later DropSelf and RaiseSelf calls skip their body steps.
    rb = nullptr;
    SetCollidersEnabled(false);
    StopAndClear(staticEffect.Get());
}

void DropItem::SetCollidersEnabled(bool enabled) {
    if (engine::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(enabled);
    if (engine::Collider* solid = physicCollider.Get()) solid->SetEnabled(enabled);
}

void DropItem::FinishFlight() {
    StopAndClear(flightEffect.Get());
    Play(flightFinishEffect.Get());
    FlightFinishActions();
}

void DropItem::Describe(engine::Fields<DropItem>& f) {
    f("triggerCollider", &DropItem::triggerCollider)("physicCollider", &DropItem::physicCollider)(
        "effectRoot", &DropItem::effectRoot)("flightVfx", &DropItem::flightVfx)("staticVfx", &DropItem::staticVfx)(
        "flightFinishVfx", &DropItem::flightFinishVfx);
}

}  // namespace game
