// FanItem: blows every pushable body in its wind volume along its forward axis, once per physics
// step (windForce x forward x step). On, the volume is enabled, the propeller spins up over
// rotationStartTime and the wind particles play; off, the volume is disabled, every body is dropped
// at once, the propeller runs down and the particles stop. A fan that starts off keeps its
// propeller still until first switched on. The lamp is its own "DoorLight" material instance.
#pragma once

#include <memory>
#include <string>

#include "levels/affected_items.h"
#include "levels/interactive_item.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"

namespace game {

class FanItem : public InteractiveItem {
public:
    float fanRotationSpeed = 360;
    float rotationStartTime = 0.8f;
    engine::Ref<engine::Transform> propeller;
    engine::Ref<engine::BoxCollider> triggerCollider;
    float windForce = 5;
    engine::Ref<engine::MeshRenderer> lampRenderer;
    engine::Color enabledColor{0, 1, 0, 1};
    engine::Color disabledColor{1, 0, 0, 1};
    engine::Template vfxTemplate;
    engine::Ref<engine::Transform> vfxRoot;
    std::string colorHash = "_Color";
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Ref<engine::Transform> particleCollider;
    AffectedItems affectedItems;
    float currentPropellerSpeed = -1;
    float rotationAcceleration = 0;
    std::shared_ptr<engine::Material> lampMat;

    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<FanItem>& f);
};

}  // namespace game
