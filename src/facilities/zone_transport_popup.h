// ZoneTransportPopup: the transport's world popup (kind ZoneTransport) with one okay button that runs
// the record's action while the popup is enabled. Nothing in the game opens it yet. Main thread only.
#pragma once

#include <functional>

#include "hangar/switchable_popup_base.h"
#include "hangar/switchable_popup_data.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace game {

class ZoneTransportPopupData : public SwitchablePopupData {
public:
    std::function<void()> okayAction;
};

class ZoneTransportPopup : public SwitchablePopupBase {
public:
    engine::Ref<engine::Button> okayButton;
    std::function<void()> okayAction;

    void Initialize(SwitchablePopupData* data) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ZoneTransportPopup>& f) {
        f.Inherit<SwitchablePopupBase>();
        f("okayButton", &ZoneTransportPopup::okayButton);
    }

private:
    void OkayButton_OnClick();
};

}  // namespace game
