// TravolatorItem: a moving walkway of three belt sections (start, middle stretched to length, end).
// While on, the belt texture scrolls ("_MainTex_ST" through a property block per section) and
// bodies entering its volume (layer in mask) are taken; every taken body is carried along the
// belt's forward axis each physics step (force x speed x forward x step) until it leaves, also
// after the belt is switched off.
#pragma once

#include <string>

#include "levels/affected_items.h"
#include "levels/interactive_item.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

class TravolatorItem : public InteractiveItem {
public:
    float speed = 1;
    float length = 1;
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> middle;
    engine::Ref<engine::Transform> end;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::BoxCollider> triggerCollider;
    AffectedItems affectedItems;
    engine::MaterialPropertyBlock materialpropertyStart;
    engine::MaterialPropertyBlock materialpropertyMiddle;
    engine::MaterialPropertyBlock materialpropertyEnd;
    int startMaterialIndex = 1;
    int middleMaterialIndex = 1;
    int endMaterialIndex = 1;
    engine::Ref<engine::MeshRenderer> renderStart;
    engine::Ref<engine::MeshRenderer> renderMiddle;
    engine::Ref<engine::MeshRenderer> renderEnd;
    engine::Bounds startBounds;
    engine::Bounds middleBounds;
    engine::Bounds endBounds;
    float force = 20;
    float offset = 0;
    std::string uv_MainTexHash = "_MainTex_ST";
    bool isinitialized = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Stretches the middle section to length, places the end sections and sizes both colliders.
    void ApplySize();

    static void Describe(engine::Fields<TravolatorItem>& f);

private:
    void Initialize();
    void Scroll(engine::MeshRenderer* renderer, engine::MaterialPropertyBlock& block, int index, float scaleX);
};

}  // namespace game
