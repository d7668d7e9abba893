/*
 * Drives a fan's wind, propeller, lamp and particles from its on and off state. OnActivate and
 * OnDeactivate switch the trigger volume and flip the sign of rotationAcceleration, which Update
 * integrates into the propeller's speed. Trigger events keep affectedItems up to date, and
 * FixedUpdate pushes whatever is in it, independent of how fast the propeller turns.
 */
#include "levels/fan_item.h"

#include <algorithm>
#include <cmath>

#include "levels/switcher_item.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

void FanItem::Describe(engine::Fields<FanItem>& f) {
    f.Inherit<InteractiveItem>()("fanRotationSpeed", &FanItem::fanRotationSpeed)(
        "rotationStartTime", &FanItem::rotationStartTime)("propeller", &FanItem::propeller)(
        "triggerCollider", &FanItem::triggerCollider)("windForce", &FanItem::windForce)(
        "lampRenderer", &FanItem::lampRenderer)("enabledColor", &FanItem::enabledColor)(
        "disabledColor", &FanItem::disabledColor)("vfxTemplate", &FanItem::vfxTemplate)("vfxRoot", &FanItem::vfxRoot);
}

void FanItem::Awake() {
    // With the defaults this is 360 / 0.8 = 450 degrees per second squared. A start time of zero
    // or less avoids the division and takes one second to reach full speed.
    rotationAcceleration = rotationStartTime > 0 ? fanRotationSpeed / rotationStartTime : fanRotationSpeed;
    lampMat = FindOwnMaterial(lampRenderer.Get(), SwitcherItem::LampMaterialName);
    if (engine::GameObject* particles = vfxTemplate ? engine::Instantiate(vfxTemplate, vfxRoot.Get()) : nullptr) {
        vfx = particles->GetComponentInChildren<engine::ParticleSystem>(true);
        // Stopped here so that the particles wait for OnActivate.
        if (engine::ParticleSystem* system = vfx.Get()) system->Stop();
        if (engine::Collider* inside = particles->GetComponentInChildren<engine::Collider>(true)) {
            particleCollider = inside->transform();
            const float depth = triggerCollider ? triggerCollider->size.z : 0;
            // Puts the particles' collider as far along local z as the wind volume is deep, or at
            // 0 when there is no volume.
            inside->transform()->SetLocalPosition({0, 0, depth});
        }
    }
}

void FanItem::OnActivate() {
    if (engine::BoxCollider* volume = triggerCollider.Get()) volume->SetEnabled(true);
    rotationAcceleration = std::abs(rotationAcceleration);
    // Lifts the initial -1 to 0, which lets Update run. A propeller still running down keeps its
    // speed and picks up from there.
    currentPropellerSpeed = std::max(0.0f, currentPropellerSpeed);
    if (lampMat) lampMat->SetColor(colorHash, enabledColor);
    if (engine::ParticleSystem* system = vfx.Get()) system->Play();
}

void FanItem::OnDeactivate() {
    if (engine::BoxCollider* volume = triggerCollider.Get()) volume->SetEnabled(false);
    rotationAcceleration = -std::abs(rotationAcceleration);
    if (lampMat) lampMat->SetColor(colorHash, disabledColor);
    // Dropping the bodies here ends the push at once, without relying on exit events from the
    // disabled volume.
    affectedItems.Clear();
    if (engine::ParticleSystem* system = vfx.Get()) system->Stop();
}

void FanItem::Update() {
    // Negative means never switched on. Once started, the clamp below stops the run-down at 0, so
    // the value does not become negative again.
    if (currentPropellerSpeed < 0) return;
    const float dt = engine::Time::deltaTime();
    if (currentPropellerSpeed <= fanRotationSpeed)
        currentPropellerSpeed =
            std::clamp(currentPropellerSpeed + rotationAcceleration * dt, 0.0f, std::max(fanRotationSpeed, 0.0f));
    if (engine::Transform* p = propeller.Get()) p->Rotate({0, 0, currentPropellerSpeed * dt});
}

void FanItem::FixedUpdate() {
    // Scaling by the step keeps the total per second the same for any step length: with windForce
    // 5 and a 0.02 s step, each push is 0.1 and fifty of them add up to 5.
    const engine::Vector3 push = windForce * transform()->forward() * engine::Time::fixedDeltaTime();
    affectedItems.ForEach([&](IForceAffectedItem& item, engine::Transform&) { item.ApplyForce(push); });
}

void FanItem::OnTriggerEnter(engine::Collider* other) { affectedItems.Add(other); }

void FanItem::OnTriggerExit(engine::Collider* other) { affectedItems.Remove(other); }

}  // namespace game
