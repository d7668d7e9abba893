// VipcustomerPopup and FirePopup: the screen popups of the two emergencies (PopupType VipCustomer and
// FirePopup), twins that differ in their rewarded placement. A watched video closes the popup with
// true (send the drone), the close button with false (camera back); either way the close action runs
// once and the popup is hidden through UiManager.HideCurrentPopup. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "framework/buttons.h"
#include "framework/money.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace game {

// The common body of the two popups.
class EmergencyPopupBase : public engine::Component {
public:
    engine::Ref<RewardedButton> rwButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> inactiveCloseButton;
    std::vector<engine::Ref<engine::GameObject>> rwTransforms;
    std::vector<engine::Ref<engine::GameObject>> notRwTransforms;
    std::function<void(bool)> collectAction;

    engine::Transform* RwButtonRoot() const;
    engine::Transform* CloseButtonRoot() const;

    void Initialize(std::function<void(bool)> collectAction);
    void CollectAllMoney(int reward, game::Currency currency);
    void Close();
    void CloseSelf(bool autoCollect);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<EmergencyPopupBase>& f) {
        f("rwButton", &EmergencyPopupBase::rwButton)("closeButton", &EmergencyPopupBase::closeButton)(
            "inactiveCloseButton", &EmergencyPopupBase::inactiveCloseButton)(
            "rwTransforms", &EmergencyPopupBase::rwTransforms)("notRwTransforms", &EmergencyPopupBase::notRwTransforms);
    }

protected:
    virtual const char* Placement() const = 0;

private:
    bool closed_ = false;
};

class VipcustomerPopup : public EmergencyPopupBase {
public:
    static constexpr const char* RwPlacement = "ad_rewarded_collect_vip_order";

    static void Describe(engine::Fields<VipcustomerPopup>& f) { f.Inherit<EmergencyPopupBase>(); }

protected:
    const char* Placement() const override { return RwPlacement; }
};

class FirePopup : public EmergencyPopupBase {
public:
    static constexpr const char* RwPlacement = "ad_rewarded_fire";

    static void Describe(engine::Fields<FirePopup>& f) { f.Inherit<EmergencyPopupBase>(); }

protected:
    const char* Placement() const override { return RwPlacement; }
};

}  // namespace game
