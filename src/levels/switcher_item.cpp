/*
 * Turns the lever and recolours the lamp when the item is switched on or off; the lamp material is
 * looked up once in Awake, and either part is skipped when absent.
 */
#include "levels/switcher_item.h"

namespace game {

std::shared_ptr<engine::Material> FindOwnMaterial(engine::MeshRenderer* renderer, const char* part) {
    if (!renderer) return nullptr;
    for (const auto& material : renderer->materials())
        if (material && material->name.find(part) != std::string::npos) return material;
    return nullptr;
}

void SwitcherItem::Describe(engine::Fields<SwitcherItem>& f) {
    f.Inherit<ButtonItem>()("switchAngle", &SwitcherItem::switchAngle);
}

void SwitcherItem::Awake() { lampMat = FindOwnMaterial(indicationRenderer.Get(), LampMaterialName); }

void SwitcherItem::OnActivate() {
    // The angle is set outright, not added, so a repeated call leaves the lever where it is.
    if (engine::Transform* lever = button.Get()) lever->SetLocalEulerAngles({-switchAngle, 0, 0});
    if (lampMat) lampMat->SetColor("_Color", onColor);
}

void SwitcherItem::OnDeactivate() {
    if (engine::Transform* lever = button.Get()) lever->SetLocalEulerAngles({switchAngle, 0, 0});
    if (lampMat) lampMat->SetColor("_Color", offColor);
}

}  // namespace game
