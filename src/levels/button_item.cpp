/*
 * Turns colliders entering and leaving a trigger into presses and releases of a button with a
 * lamp. Entries are kept in a list, and a release is handled only when an exit leaves that list
 * empty. The button type then decides whether the on state changes, while separate hooks move the
 * cap and recolour the lamp.
 */
#include "levels/button_item.h"

#include <algorithm>

namespace game {

void RemoveCollider(std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider* collider) {
    // Erases a single match, so a collider listed twice stays listed once: removing A from A, A, B
    // leaves A, B.
    const auto found =
        std::find_if(list.begin(), list.end(), [collider](const auto& r) { return r.Get() == collider; });
    if (found != list.end()) list.erase(found);
    // Dropping dead entries here keeps a collider destroyed while on the button from blocking the
    // release at the next exit.
    engine::RemoveDead(list);
}

void ButtonItem::Describe(engine::Fields<ButtonItem>& f) {
    f.Inherit<InteractiveItem>()("button", &ButtonItem::button)("yOffset", &ButtonItem::yOffset)(
        "onColor", &ButtonItem::onColor)("onColorShaded", &ButtonItem::onColorShaded)(
        "offColor", &ButtonItem::offColor)("offColorShaded", &ButtonItem::offColorShaded)(
        "indicationRenderer", &ButtonItem::indicationRenderer)("buttonType", &ButtonItem::buttonType);
}

void ButtonItem::Start() {
    if (engine::MeshRenderer* renderer = indicationRenderer.Get()) {
        // Starts from the renderer's current block, so properties other than the two lamp colours
        // survive when ShowLamp sets the whole block again.
        const engine::MaterialPropertyBlock* current = renderer->PropertyBlockFor(0);
        materialproperty = current ? *current : engine::MaterialPropertyBlock();
    }
    InteractiveItem::Start();
}

void ButtonItem::Activate() {
    switch (buttonType) {
        case ButtonTriggerType::Once:
        case ButtonTriggerType::OnWhileHold:
            // A second collider stepping on while the button is on changes nothing.
            if (!isActivate) SwitchOn();
            break;
        case ButtonTriggerType::OnOff:
            // Each entering collider counts as a press here, even while another still stands on
            // the button: two in a row switch it on and off again.
            if (isActivate) SwitchOff();
            else SwitchOn();
            break;
    }
}

void ButtonItem::Deactivate() {
    switch (buttonType) {
        case ButtonTriggerType::OnOff:
            break;  // only a new press toggles
        case ButtonTriggerType::Once:
            if (!isActivate) SwitchOff();
            break;
        case ButtonTriggerType::OnWhileHold:
            SwitchOff();
            break;
    }
}

void ButtonItem::OnActivate() {
    // The position is absolute in local space, so the cap must be authored with its rest position
    // at its parent's origin.
    if (engine::Transform* cap = button.Get()) cap->SetLocalPosition({0, -yOffset, 0});
    ShowLamp(onColor, onColorShaded);
}

void ButtonItem::OnDeactivate() {
    if (engine::Transform* cap = button.Get()) cap->SetLocalPosition({0, 0, 0});
    ShowLamp(offColor, offColorShaded);
}

void ButtonItem::ShowLamp(const engine::Color& color, const engine::Color& shaded) {
    materialproperty.SetColor(colorHash, color);
    materialproperty.SetColor(colorShadedHash, shaded);
    if (engine::MeshRenderer* renderer = indicationRenderer.Get()) renderer->SetPropertyBlock(materialproperty, 0);
}

void ButtonItem::OnTriggerEnter(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    collidedObjects.emplace_back(other);
    Activate();
}

void ButtonItem::OnTriggerExit(engine::Collider* other) {
    if (!CheckLayer(other)) return;
    RemoveCollider(collidedObjects, other);
    if (collidedObjects.empty()) Deactivate();
}

}  // namespace game
