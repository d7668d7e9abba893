// LaboratoryVehiclePopup: the world popup of a laboratory stand (SwitchablePopupType Laboratory).
//
// Shows the vehicle's icon, carrying limit, speed and stored ride time ("CHARGE: " + duration), and
// one section: offer (not crafted), put-on (plain or rewarded rental), take-off, or recharging with a
// bar, an hh:mm:ss countdown and the rewarded recharge. The rental and recharge offers are reported
// to the SDK at most once per popup instance, only while no finger or mouse button is down. The
// hangar screen's popup handler re-initialises the same instance while it stays open. Main thread
// only.
#pragma once

#include <functional>
#include <vector>

#include "facilities/chargeable_item.h"
#include "facilities/laboratory_stand.h"
#include "framework/buttons.h"
#include "hangar/switchable_popup_base.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class LaboratoryVehiclePopup : public SwitchablePopupBase {
public:
    static constexpr const char* ChargeLeft = "CHARGE: ";
    static constexpr const char* RentPlacement = "ad_rewarded_vehicle_rent";
    static constexpr const char* ChargePlacement = "ad_rewarded_charge_speed_up";

    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> chargeTexts;
    std::vector<engine::Ref<engine::Text>> boxesText;
    std::vector<engine::Ref<engine::Text>> speedText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> tooMuchCostText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Transform> defaultRoot;
    engine::Ref<engine::Transform> putOnRoot;
    engine::Ref<engine::Button> putOnButton;
    engine::Ref<RewardedButton> putOnButtonRw;
    engine::Ref<engine::Transform> takeOffRoot;
    engine::Ref<engine::Button> takeOffButton;
    engine::Ref<engine::Transform> putOnChargingRoot;
    engine::Ref<RewardedButton> speedUpButton;
    engine::Ref<engine::RectTransform> craftBar;
    engine::Ref<engine::Text> craftingTimer;

    std::function<void()> onBuy;
    VehicleBuyPopupData data;
    std::function<float()> getProgress;
    std::function<ChargeableItem::TimeSpan()> getTime;
    ChargeableItem::TimeSpan currentTime{0};
    float craftBarWidth = 0;
    bool isCharging = false;
    bool wasChargingTracked = false;
    bool wasRentTracked = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // `data` must be a VehicleBuyPopupData (anything else is logged and ignored).
    void Initialize(SwitchablePopupData* data) override;

    static void Describe(engine::Fields<LaboratoryVehiclePopup>& f);

private:
    void OnBuyClicked();
    void TrackOffers();
    static bool IsScreenHeld();
};

}  // namespace game
