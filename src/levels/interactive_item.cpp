/*
 * Switches items on and off and passes each switch along their links. Trigger contacts and links
 * both enter through the virtual Activate and Deactivate, which here run SwitchOn and SwitchOff.
 * Those walk the links first, then set the item's own state and call its hook, while a flag held
 * during the walk stops cycles.
 */
#include "levels/interactive_item.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace game {

void InteractiveListItem::Describe(engine::Fields<InteractiveListItem>& f) {
    f("OnActivateAction", &InteractiveListItem::OnActivateAction)("item", &InteractiveListItem::item);
}

void InteractiveItem::Describe(engine::Fields<InteractiveItem>& f) {
    f("defaultState", &InteractiveItem::defaultState)("LinkedItems", &InteractiveItem::LinkedItems)(
        "layerMask", &InteractiveItem::layerMask);
}

void InteractiveItem::Start() {
    isActivate = defaultState == InteractiveListItem::ActivateAction::On;
    if (isActivate) OnActivate();
    else OnDeactivate();
}

void InteractiveItem::Activate() { SwitchOn(); }

void InteractiveItem::Deactivate() { SwitchOff(); }

void InteractiveItem::SwitchOn() {
    // Leaves before isActivate or the hook is touched, so the outer switch that is still walking
    // the links decides the final state.
    if (IsInOwnChain()) return;
    SwitchLinks(true);
    isActivate = true;
    OnActivate();
}

void InteractiveItem::SwitchOff() {
    if (IsInOwnChain()) return;
    SwitchLinks(false);
    isActivate = false;
    OnDeactivate();
}

bool InteractiveItem::IsInOwnChain() const {
    if (!switchingLinks_) return false;
    engine::Log::Error("InteractiveItem '" + GetName() + "' is reached again through its own links; skipped");
    return true;
}

void InteractiveItem::SwitchLinks(bool on) {
    switchingLinks_ = true;
    // The list is copied: a switched item may not change it under the walk.
    const std::vector<InteractiveListItem> links = LinkedItems;
    for (const InteractiveListItem& link : links) {
        InteractiveItem* target = link.item.Get();
        if (!target || target == this) continue;
        // Equality covers both directions: an Off link with `on` false compares false == false and
        // activates its target.
        const bool activate = (link.OnActivateAction == InteractiveListItem::ActivateAction::On) == on;
        if (activate) target->Activate();
        else target->Deactivate();
    }
    switchingLinks_ = false;
}

void InteractiveItem::OnTriggerEnter(engine::Collider* other) {
    if (CheckLayer(other)) Activate();
}

void InteractiveItem::OnTriggerExit(engine::Collider* other) {
    if (CheckLayer(other)) Deactivate();
}

bool InteractiveItem::CheckLayer(const engine::Collider* other) const {
    if (!other || !other->gameObject()) return false;
    const int layer = other->gameObject()->layer();
    // The modulo keeps the shift below 32, as shifting a 32-bit value further is undefined. Layer
    // 33 therefore tests bit 1.
    const uint32_t bit = 1u << (uint32_t(layer) % 32u);
    return (layerMask & bit) != 0;
}

}  // namespace game
