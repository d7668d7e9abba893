// DoorItem: a sliding door. It opens while any collider of its layer mask is inside its volume (or
// when a link opens it) and closes when the last one leaves: each leaf scales its local x to 0
// (open) or 1 (closed) over openingTime with an out-cubic ease, bound to the leaf. Either leaf may
// be unset; the lamp ("_Color" of material materialIndex, through a property block) shows
// openColor or closeColor when a renderer is set. A leaf's colliders are off while it is open.
#pragma once

#include <string>
#include <vector>

#include "levels/interactive_item.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace game {

class DoorItem : public InteractiveItem {
public:
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    float openingTime = 0.7f;
    engine::Color openColor{0, 1, 0, 1};
    engine::Color closeColor{1, 0, 0, 1};
    engine::Ref<engine::MeshRenderer> indicationRenderer;
    int materialIndex = 0;
    std::vector<engine::Ref<engine::Collider>> collidedObjects;
    engine::MaterialPropertyBlock materialproperty;
    std::string colorHash = "_Color";

    void Start() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<DoorItem>& f);

private:
    struct LeafCollider {
        engine::Ref<engine::Transform> leaf;
        engine::Ref<engine::Collider> collider;
    };
    // The colliders under the leaves at start, switched off while their leaf is (nearly) open.
    std::vector<LeafCollider> leafColliders;

    void Slide(float scaleX, const engine::Color& lamp);
    void UpdateLeafColliders();
};

}  // namespace game
