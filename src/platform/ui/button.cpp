/*
 * Raises onClick for a left click while the button is active and interactable, and sets up what it
 * needs from the UI in Awake.
 */
#include "platform/ui/button.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"

namespace engine {

bool Button::IsInteractable() const { return interactable_ && GroupStateOf(gameObject()).interactable; }

void Button::OnPointerClick(PointerEventData& data) {
    // Clicks from other pointer buttons are dropped.
    if (data.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::Awake() {
    InstallUiSystems();
    EnsureRectTransform(gameObject());
}

void Button::Describe(Fields<Button>& f) { f("interactable", &Button::interactable_); }

}  // namespace engine
