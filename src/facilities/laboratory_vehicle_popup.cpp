/*
 * Turns a vehicle record into sprites, texts and one visible section, then keeps the recharge
 * display moving. Initialize copies the record and its callbacks, and Update polls the copied
 * getProgress and getTime while charging. Plain buttons reach the stand through OnBuyClicked and
 * rewarded ones through lambdas given to them on each Initialize. Both Initialize and Update end
 * up in TrackOffers, whose two flags keep an offer from being reported every frame.
 */
#include "facilities/laboratory_vehicle_popup.h"

#include <cmath>

#include "facilities/vehicle_texts.h"
#include "framework/number_format.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"

namespace game {

using vehicle_popup::SetActive;
using vehicle_popup::SetTexts;

bool LaboratoryVehiclePopup::IsScreenHeld() { return vehicle_popup::IsScreenHeld(); }

void LaboratoryVehiclePopup::Awake() {
    // Measured once, before Update starts moving the bar's left edge; a later reading would
    // already include that movement.
    if (engine::RectTransform* bar = craftBar.Get()) craftBarWidth = std::fabs(bar->rect().width);
}

void LaboratoryVehiclePopup::OnEnable() {
    // The three plain buttons share one handler because the record's single action covers them
    // all. OnDisable mirrors this list, so enabling again does not leave double subscriptions.
    for (engine::Button* b : {buyButton.Get(), putOnButton.Get(), takeOffButton.Get()})
        if (b) b->onClick.Subscribe(this, &LaboratoryVehiclePopup::OnBuyClicked);
}

void LaboratoryVehiclePopup::OnDisable() {
    for (engine::Button* b : {buyButton.Get(), putOnButton.Get(), takeOffButton.Get()})
        if (b) b->onClick.Unsubscribe(this, &LaboratoryVehiclePopup::OnBuyClicked);
}

void LaboratoryVehiclePopup::OnBuyClicked() {
    // Looked up at press time, so a new record changes the action without subscribing again.
    if (onBuy) onBuy();
}

void LaboratoryVehiclePopup::Initialize(SwitchablePopupData* popupData) {
    // The cast also gives null for a null pointer. Leaving before the base call keeps the previous
    // contents intact.
    auto* record = dynamic_cast<VehicleBuyPopupData*>(popupData);
    if (!record) {
        engine::Log::Error("LaboratoryVehiclePopup: the popup record is not a vehicle record");
        return;
    }
    SwitchablePopupBase::Initialize(popupData);
    data = *record;
    for (const engine::Ref<engine::Image>& ref : icons)
        if (engine::Image* image = ref.Get()) image->SetSprite(data.icon);

    // The rent lambda holds a reference rather than `this`, so a reward that arrives after the
    // popup is gone finds null and does nothing.
    const engine::Ref<LaboratoryVehiclePopup> self = this;
    if (RewardedButton* rent = putOnButtonRw.Get())
        rent->Initialize(
            0, Currency::money,
            [self](int, Currency) {
                if (LaboratoryVehiclePopup* popup = self.Get(); popup && popup->onBuy) popup->onBuy();
            },
            RentPlacement, CustomizedButton::ButtonType::Rw);
    if (RewardedButton* speedUp = speedUpButton.Get()) {
        // Captured by value, so this callback does not need the popup to exist when the reward
        // arrives.
        const std::function<void()> action = data.speedUpAction;
        speedUp->Initialize(
            0, Currency::money,
            [action](int, Currency) {
                if (action) action();
            },
            ChargePlacement, CustomizedButton::ButtonType::Rw);
    }

    getTime = data.getTimeFunc;
    getProgress = data.getProgress;
    SetTexts(boxesText, std::to_string(data.currentBoxes));
    SetTexts(speedText, NumberFormat::General(data.currentSpeed));
    SetTexts(chargeTexts, std::string(ChargeLeft) + VehicleDurationText(data.charge));

    for (engine::Text* text : {costText.Get(), tooMuchCostText.Get()})
        if (text) text->SetText(std::to_string(data.cost));
    SetActive(costText, data.canBuy);
    SetActive(tooMuchCostText, !data.canBuy);
    onBuy = data.onBuyAction;
    isCharging = data.isCharging;

    SetActive(putOnButton, !data.isRwPutOn);
    SetActive(putOnButtonRw, data.isRwPutOn);

    // At most one of the four sections is visible. Unlocked, not worn and charging shows only
    // putOnChargingRoot, while a worn vehicle shows the take-off even when it is charging.
    SetActive(defaultRoot, !data.isOn && !data.isUnlocked);
    SetActive(takeOffRoot, data.isUnlocked && data.isOn);
    SetActive(putOnRoot, data.isUnlocked && !data.isOn && !data.isCharging);
    SetActive(putOnChargingRoot, data.isUnlocked && !data.isOn && data.isCharging);

    // A record without charging re-arms the report, so the next recharge counts as a new offer.
    // The rental flag is re-armed once the rented vehicle is worn.
    if (!isCharging) wasChargingTracked = false;
    if (wasRentTracked && data.isOn && data.isRwPutOn) wasRentTracked = false;
    TrackOffers();
}

void LaboratoryVehiclePopup::TrackOffers() {
    // Leaves the flags untouched, so a held press only postpones the report until an Update after
    // the release.
    if (IsScreenHeld()) return;
    if (isCharging && !wasChargingTracked) {
        engine::Vantro::trackRewardedOffer(ChargePlacement, "");
        wasChargingTracked = true;
    }
    if (!data.isOn && data.isRwPutOn && !wasRentTracked) {
        engine::Vantro::trackRewardedOffer(RentPlacement, "");
        wasRentTracked = true;
    }
}

void LaboratoryVehiclePopup::Update() {
    SwitchablePopupBase::Update();
    TrackOffers();
    // Stays below TrackOffers, because a rental offer has to be reported when nothing is charging.
    if (!isCharging) return;
    if (engine::RectTransform* bar = craftBar.Get()) {
        // With a width of 200 and progress 0.25 the left offset becomes 50.
        const float progress = getProgress ? getProgress() : 0.0f;
        bar->SetOffsetMin({craftBarWidth * progress, bar->offsetMax().y});
    }
    currentTime = getTime ? getTime() : ChargeableItem::TimeSpan::zero();
    if (engine::Text* text = craftingTimer.Get()) text->SetText(VehicleCountdownText(currentTime));
}

void LaboratoryVehiclePopup::Describe(engine::Fields<LaboratoryVehiclePopup>& f) {
    f.Inherit<SwitchablePopupBase>();
    f("icons", &LaboratoryVehiclePopup::icons)("chargeTexts", &LaboratoryVehiclePopup::chargeTexts)(
        "boxesText", &LaboratoryVehiclePopup::boxesText)("speedText", &LaboratoryVehiclePopup::speedText)(
        "costText", &LaboratoryVehiclePopup::costText)("tooMuchCostText", &LaboratoryVehiclePopup::tooMuchCostText)(
        "buyButton", &LaboratoryVehiclePopup::buyButton)("defaultRoot", &LaboratoryVehiclePopup::defaultRoot)(
        "putOnRoot", &LaboratoryVehiclePopup::putOnRoot)("putOnButton", &LaboratoryVehiclePopup::putOnButton)(
        "putOnButtonRw", &LaboratoryVehiclePopup::putOnButtonRw)("takeOffRoot", &LaboratoryVehiclePopup::takeOffRoot)(
        "takeOffButton", &LaboratoryVehiclePopup::takeOffButton)("putOnChargingRoot",
                                                                 &LaboratoryVehiclePopup::putOnChargingRoot)(
        "speedUpButton", &LaboratoryVehiclePopup::speedUpButton)("craftBar", &LaboratoryVehiclePopup::craftBar)(
        "craftingTimer", &LaboratoryVehiclePopup::craftingTimer);
}

}  // namespace game
