/*
 * Copies the okay action out of the popup's data record and runs it on each click heard between
 * OnEnable and OnDisable.
 */
#include "facilities/zone_transport_popup.h"

namespace game {

void ZoneTransportPopup::Initialize(SwitchablePopupData* data) {
    SwitchablePopupBase::Initialize(data);
    auto* record = dynamic_cast<ZoneTransportPopupData*>(data);
    // A null record or one of another type clears the action, so a reused popup cannot run an
    // earlier one.
    okayAction = record ? record->okayAction : nullptr;
}

void ZoneTransportPopup::OnEnable() {
    if (engine::Button* button = okayButton.Get())
        button->onClick.Subscribe(this, &ZoneTransportPopup::OkayButton_OnClick);
}

void ZoneTransportPopup::OnDisable() {
    if (engine::Button* button = okayButton.Get())
        button->onClick.Unsubscribe(this, &ZoneTransportPopup::OkayButton_OnClick);
}

void ZoneTransportPopup::OkayButton_OnClick() {
    if (okayAction) okayAction();
}

}  // namespace game
