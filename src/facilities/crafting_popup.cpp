/*
 * Shows either a craft offer or the running craft, as described by the record given to Initialize.
 * Initialize copies the record's callbacks and chooses the section; Update then polls them every
 * frame for the bar and the countdown. Both decide through CraftRuns, which asks the stored
 * isCraftInProgress. They also share wasCraftingTracked, so an offer held back by a touch in
 * Initialize is reported later by Update.
 */
#include "facilities/crafting_popup.h"

#include <cmath>

#include "facilities/vehicle_craft_stand.h"
#include "facilities/vehicle_texts.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/number_format.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"

namespace game {

using vehicle_popup::SetActive;
using vehicle_popup::SetTexts;

bool CraftingPopup::IsScreenHeld() { return vehicle_popup::IsScreenHeld(); }

// The try-on step is matched by equality, so an earlier step of an unfinished tutorial gives
// false.
bool CraftingPopup::IsSpeedUpAvailable() {
    return HangarTutorialDataHolder::WasLaboratoryTutorialCompleted() ||
           HangarTutorialDataHolder::LaboratoryTutorialState() == HangarQuestState::LaboratoryFirstVehicleTryOn;
}

// The full width is taken before Update starts moving the bar's edge. Measured later, a shortened
// bar would pass for the full one.
void CraftingPopup::Awake() {
    if (engine::RectTransform* bar = craftBar.Get()) craftBarWidth = std::fabs(bar->rect().width);
}

void CraftingPopup::OnEnable() {
    if (engine::Button* b = buyButton.Get()) b->onClick.Subscribe(this, &CraftingPopup::OnBuyClicked);
}

void CraftingPopup::OnDisable() {
    if (engine::Button* b = buyButton.Get()) b->onClick.Unsubscribe(this, &CraftingPopup::OnBuyClicked);
}

void CraftingPopup::OnBuyClicked() {
    if (onBuy) onBuy();
}

void CraftingPopup::Initialize(SwitchablePopupData* popupData) {
    auto* data = dynamic_cast<CraftingPopupData*>(popupData);
    // The test precedes the base call, so a wrong record leaves the popup exactly as it was.
    if (!data) {
        engine::Log::Error("CraftingPopup: the popup record is not a crafting record");
        return;
    }
    SwitchablePopupBase::Initialize(popupData);
    for (const engine::Ref<engine::Image>& ref : icons)
        if (engine::Image* image = ref.Get()) image->SetSprite(data->icon);
    if (RewardedButton* speedUp = speedUpButton.Get()) {
        // Copied out of the record, so the button's callback does not refer back to the record.
        const std::function<void()> action = data->speedUpAction;
        speedUp->Initialize(
            0, Currency::money,
            [action](int, Currency) {
                if (action) action();
            },
            SpeedUpPlacement, CustomizedButton::ButtonType::Rw);
    }
    getTimeFunc = data->getTimeFunc;
    getProgressFunc = data->getProgressFunc;
    SetTexts(boxesText, std::to_string(data->currentBoxes));
    SetTexts(speedText, NumberFormat::General(data->currentSpeed));
    if (engine::Text* text = chargeText.Get())
        text->SetText(std::string(ChargeText) + VehicleDurationText(data->craftTime));

    for (CustomTextCounter* counter : {costText.Get(), tooMuchCostText.Get()})
        if (counter) counter->UpdateValue(data->cost);
    SetActive(costText, data->canBuy);
    SetActive(buyButton, data->canBuy);
    SetActive(tooMuchCostText, !data->canBuy);
    SetActive(disabledBuyButton, !data->canBuy);
    onBuy = data->onBuyAction;
    // Must be stored before CraftRuns is called below, or the section would be chosen from the
    // previous record.
    isCraftInProgress = data->isCraftInProgress;

    const bool speedUpShown = IsSpeedUpAvailable();
    SetActive(speedUpButton, speedUpShown);
    const bool crafting = CraftRuns();
    SetActive(defaultRoot, !crafting);
    SetActive(inProgressRoot, crafting);

    // With a finger down during a craft no branch applies, and Update reports once the screen is
    // released. Without a craft the flag is cleared for the next one. With the speed-up hidden it
    // is set, which silences Update, as Update does not test visibility.
    if (speedUpShown && crafting && !wasCraftingTracked && !IsScreenHeld()) {
        engine::Vantro::trackRewardedOffer(SpeedUpPlacement, "");
        wasCraftingTracked = true;
    } else if (speedUpShown && !crafting && wasCraftingTracked) {
        wasCraftingTracked = false;
    } else if (!speedUpShown) {
        wasCraftingTracked = true;
    }

    if (crafting || data->canBuy) {
        wasRwButtonShown = false;
        wasRwTracked = false;
    } else {
        // The rewarded button appears only when no craft runs and the price is too high. A section
        // bottom at y -120 puts it at -170.
        const engine::Vector2 bottom = CalculateRootBottomPosition(defaultRoot.Get());
        ShowRwButton({bottom.x, bottom.y - RwButtonOffset});
    }
}

void CraftingPopup::Update() {
    SwitchablePopupBase::Update();
    if (!CraftRuns()) return;
    if (engine::RectTransform* bar = craftBar.Get()) {
        // With a bar width of 200 and progress 0.25, the left offset becomes 50.
        const float progress = getProgressFunc ? getProgressFunc() : 0.0f;
        bar->SetOffsetMin({craftBarWidth * progress, bar->offsetMax().y});
    }
    currentTime = getTimeFunc ? getTimeFunc() : ChargeableItem::TimeSpan::zero();
    if (engine::Text* text = craftingTimer.Get()) text->SetText(VehicleCountdownText(currentTime));
    if (!wasCraftingTracked && !IsScreenHeld()) {
        engine::Vantro::trackRewardedOffer(SpeedUpPlacement, "");
        wasCraftingTracked = true;
    }
}

void CraftingPopup::Describe(engine::Fields<CraftingPopup>& f) {
    f.Inherit<SwitchablePopupBase>();
    f("icons", &CraftingPopup::icons)("boxesText", &CraftingPopup::boxesText)("speedText", &CraftingPopup::speedText)(
        "costText", &CraftingPopup::costText)("tooMuchCostText", &CraftingPopup::tooMuchCostText)(
        "chargeText", &CraftingPopup::chargeText)("buyButton", &CraftingPopup::buyButton)(
        "disabledBuyButton", &CraftingPopup::disabledBuyButton)("defaultRoot", &CraftingPopup::defaultRoot)(
        "inProgressRoot", &CraftingPopup::inProgressRoot)("speedUpButton", &CraftingPopup::speedUpButton)(
        "craftBar", &CraftingPopup::craftBar)("craftingTimer", &CraftingPopup::craftingTimer);
}

}  // namespace game
