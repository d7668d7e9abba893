/*
 * Shows one shop item as a cell: a model centred on a root, a lock, a selection frame and a
 * button. Initialize places the model and stores the callback, and a click passes the cell itself
 * to that callback. The cell keeps no ownership or selection state of its own; its owner pushes
 * both in through UpdateItemAvailability and UpdateItemSelected.
 */
#include "levels/shop_screen_item.h"

#include <string>

#include "character/character_items_data.h"
#include "character/drop_item.h"
#include "framework/utilities.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace game {

void ShopScreenItem::Describe(engine::Fields<ShopScreenItem>& f) {
    f("itemRoot", &ShopScreenItem::itemRoot)("itemButton", &ShopScreenItem::itemButton)(
        "lockRoot", &ShopScreenItem::lockRoot)("selectedRoot", &ShopScreenItem::selectedRoot)(
        "unlockEffectTemplate", &ShopScreenItem::unlockEffectTemplate);
}

void ShopScreenItem::Initialize(CharacterItemInfo& info, std::function<void(ShopScreenItem*)> onSelected) {
    const std::string& path = info.UiItemPath();
    // If the model is missing, the cell stays empty but can still be selected, since the callback
    // is stored either way.
    const engine::Template model = engine::Resources::Exists(path) ? engine::Resources::Load(path) : engine::Template();
    if (engine::GameObject* go = model ? engine::Instantiate(model, itemRoot.Get()) : nullptr) PlaceModel(go);
    onItemSelected = std::move(onSelected);
}

// Centres the model on the root by its size collider and takes the root's layer.
void ShopScreenItem::PlaceModel(engine::GameObject* model) {
    engine::Transform* t = model->transform();
    // Clears the template's own offset, rotation and scale, so the centring below starts from a
    // known pose.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    t->SetLocalScale({1, 1, 1});
    DropItem* drop = model->GetComponent<DropItem>();
    if (engine::BoxCollider* size = drop ? drop->SizeCollider() : nullptr) {
        const engine::Quaternion inverse =
            itemRoot ? glm::inverse(itemRoot->rotation()) : engine::Quaternion(1, 0, 0, 0);
        // The collider's centre is turned by the inverse of the root's rotation and scaled by the
        // renderer's local scale, then negated. With an unrotated root, a centre of (0, 2, 0) and
        // a scale of 0.5 place the model at (0, -1, 0).
        engine::Vector3 centre = inverse * size->center;
        if (engine::MeshRenderer* renderer = model->GetComponentInChildren<engine::MeshRenderer>(true))
            centre *= renderer->transform()->localScale();
        t->SetLocalPosition(-centre);
    }
    if (engine::Transform* root = itemRoot.Get())
        SceneObjectExtension::SetLayerRecursively(model, root->gameObject()->layer());
    if (drop) drop->DisablePhysics();
}

void ShopScreenItem::UpdateItemAvailability(bool isAvailable, bool shouldUseEffect) {
    engine::GameObject* lock = lockRoot.Get();
    if (shouldUseEffect && lock && unlockEffectTemplate) {
        // Parented beside the lock, not under it, so that hiding the lock below doesn't hide the
        // effect too.
        if (engine::GameObject* effect = engine::Instantiate(unlockEffectTemplate, lock->transform()->parent())) {
            engine::RectTransform* from = engine::RectTransform::Of(lock);
            engine::RectTransform* to = engine::RectTransform::Of(effect);
            // The pivot is copied before the position, because a rect's position is that of its
            // pivot; with different pivots the effect would sit off the lock.
            if (from && to) to->SetPivot(from->pivot());
            effect->transform()->SetPosition(lock->transform()->position());
            engine::Destroy(effect, UnlockEffectLifetime);
        }
    }
    // Runs with or without the effect, so a missing template costs just the animation.
    if (lock) lock->SetActive(!isAvailable);
}

void ShopScreenItem::UpdateItemSelected(bool isSelected) {
    if (engine::GameObject* frame = selectedRoot.Get()) frame->SetActive(isSelected);
}

void ShopScreenItem::ItemButton_OnClick() {
    if (onItemSelected) onItemSelected(this);
}

void ShopScreenItem::OnEnable() {
    if (engine::Button* b = itemButton.Get(); b && !wired_) {
        b->onClick.Subscribe(this, &ShopScreenItem::ItemButton_OnClick);
        wired_ = true;
    }
}

void ShopScreenItem::OnDisable() {
    if (engine::Button* b = itemButton.Get(); b && wired_)
        b->onClick.Unsubscribe(this, &ShopScreenItem::ItemButton_OnClick);
    wired_ = false;
}

}  // namespace game
