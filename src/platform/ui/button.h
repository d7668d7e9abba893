// Button: raises onClick when clicked (pointer down and up on it, see event_system.h) while
// interactable. A button is interactable when its own flag is on and no canvas group above it
// has interactable off; a non-interactable button still catches the pointer.
#pragma once

#include "platform/core/event.h"
#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"

namespace engine {

class Button final : public Component, public IPointerClickHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Own flag and the canvas groups above.
    bool IsInteractable() const;

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override;

    static void Describe(Fields<Button>& f);

private:
    bool interactable_ = true;
};

}  // namespace engine
