/*
 * Slides a door by tweening the local x scale of its leaves and keeps their colliders in step with
 * that scale. Trigger entries and exits maintain collidedObjects, which decides when to call
 * Activate and Deactivate; OnActivate and OnDeactivate then go through Slide. Each tween update
 * calls UpdateLeafColliders, which uses the leaf and collider pairs gathered in Start.
 */
#include "levels/door_item.h"

#include <algorithm>
#include <cmath>

#include "levels/button_item.h"
#include "platform/physics/collider.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

// A leaf narrower than this share of its width counts as open: its colliders are off, so none is ever
// scaled down to nothing.
constexpr float kSolidLeafScale = 0.05f;

}  // namespace

void DoorItem::Describe(engine::Fields<DoorItem>& f) {
    f.Inherit<InteractiveItem>()("leftDoor", &DoorItem::leftDoor)("rightDoor", &DoorItem::rightDoor)(
        "openingTime", &DoorItem::openingTime)("openColor", &DoorItem::openColor)("closeColor", &DoorItem::closeColor)(
        "indicationRenderer", &DoorItem::indicationRenderer)("materialIndex", &DoorItem::materialIndex);
}

void DoorItem::Start() {
    if (engine::MeshRenderer* renderer = indicationRenderer.Get()) {
        // Starting from a copy of the block already on the renderer keeps its other properties
        // when Slide later writes the lamp colour and sets the whole block.
        const engine::MaterialPropertyBlock* current = renderer->PropertyBlockFor(size_t(std::max(materialIndex, 0)));
        materialproperty = current ? *current : engine::MaterialPropertyBlock();
    }
    for (const auto& leafRef : {leftDoor, rightDoor})
        if (engine::Transform* leaf = leafRef.Get())
            for (engine::Collider* collider : leaf->gameObject()->GetComponentsInChildren<engine::Collider>(false))
                leafColliders.push_back({leaf, collider});
    // The base Start comes last so that the property block and the collider list are ready if it
    // changes the door's state.
    InteractiveItem::Start();
}

void DoorItem::UpdateLeafColliders() {
    for (const LeafCollider& entry : leafColliders) {
        engine::Transform* leaf = entry.leaf.Get();
        engine::Collider* collider = entry.collider.Get();
        if (!leaf || !collider) continue;
        // Opening from scale 1 over 0.7 s, the out-cubic ease leaves (1 - t)^3 of the width, which
        // drops below 0.05 at t = 0.63, about 0.44 s in. When closing, the colliders return almost
        // at once, about 0.01 s in.
        const bool solid = std::abs(leaf->localScale().x) >= kSolidLeafScale;
        if (collider->enabled() != solid) collider->SetEnabled(solid);
    }
}

void DoorItem::OnActivate() { Slide(0, openColor); }

void DoorItem::OnDeactivate() { Slide(1, closeColor); }

void DoorItem::Slide(float scaleX, const engine::Color& lamp) {
    for (const auto& leafRef : {leftDoor, rightDoor}) {
        engine::Transform* leaf = leafRef.Get();
        if (!leaf) continue;
        // Ends the leaf's running tween first, so a door reversed half way moves on from its
        // present scale without two tweens writing it.
        engine::Tween::Kill(leaf);
        // The tween is bound to the leaf and not to the door, so the callback holds a Ref and does
        // nothing once the door is gone.
        const engine::Ref<DoorItem> self(this);
        engine::DOScaleX(leaf, scaleX, openingTime).SetEase(engine::Ease::OutCubic).OnUpdate([self] {
            if (DoorItem* door = self.Get()) door->UpdateLeafColliders();
        });
    }
    if (engine::MeshRenderer* renderer = indicationRenderer.Get()) {
        materialproperty.SetColor(colorHash, lamp);
        renderer->SetPropertyBlock(materialproperty, materialIndex);
    }
}

void DoorItem::OnTriggerEnter(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    // There is one entry per collider, so an object with two matching colliders holds the door
    // until both have left.
    collidedObjects.emplace_back(other);
    if (!isActivate) Activate();
}

void DoorItem::OnTriggerExit(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    RemoveCollider(collidedObjects, other);
    if (collidedObjects.empty()) Deactivate();
}

}  // namespace game
