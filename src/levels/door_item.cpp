#include "levels/door_item.h"

#include <algorithm>

#include "levels/button_item.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

void DoorItem::Describe(engine::Fields<DoorItem>& f) {
    f.Inherit<InteractiveItem>()("leftDoor", &DoorItem::leftDoor)("rightDoor", &DoorItem::rightDoor)(
        "openingTime", &DoorItem::openingTime)("openColor", &DoorItem::openColor)("closeColor", &DoorItem::closeColor)(
        "indicationRenderer", &DoorItem::indicationRenderer)("materialIndex", &DoorItem::materialIndex);
}

void DoorItem::Start() {
    if (engine::MeshRenderer* renderer = indicationRenderer.Get()) {
        const engine::MaterialPropertyBlock* current = renderer->PropertyBlockFor(size_t(std::max(materialIndex, 0)));
        materialproperty = current ? *current : engine::MaterialPropertyBlock();
    }
    InteractiveItem::Start();
}

void DoorItem::OnActivate() { Slide(0, openColor); }

void DoorItem::OnDeactivate() { Slide(1, closeColor); }

void DoorItem::Slide(float scaleX, const engine::Color& lamp) {
    for (const auto& leafRef : {leftDoor, rightDoor}) {
        engine::Transform* leaf = leafRef.Get();
        if (!leaf) continue;
        engine::Tween::Kill(leaf);
        engine::DOScaleX(leaf, scaleX, openingTime).SetEase(engine::Ease::OutCubic);
    }
    if (engine::MeshRenderer* renderer = indicationRenderer.Get()) {
        materialproperty.SetColor(colorHash, lamp);
        renderer->SetPropertyBlock(materialproperty, materialIndex);
    }
}

void DoorItem::OnTriggerEnter(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    collidedObjects.emplace_back(other);
    if (!isActivate) Activate();
}

void DoorItem::OnTriggerExit(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    RemoveCollider(collidedObjects, other);
    if (collidedObjects.empty()) Deactivate();
}

}  // namespace game
