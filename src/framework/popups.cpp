/*
 * Fills two popups and handles their buttons. Initialize supplies texts and callbacks, while
 * enabling and disabling add and remove the click handlers in pairs. Both popups close through
 * ClosePopup, straight after a tap or, once a reward was watched, after a delay. The reward itself
 * is paid before that delay starts.
 */
#include "framework/popups.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "platform/tween/tween.h"

namespace game {
namespace {

void ClosePopup() {
    if (UiManager* ui = UiManager::Instance()) ui->HideCurrentPopup();
}

}  // namespace

// ---------------------------------------------------------------- MessagePopup

void MessagePopup::Initialize(const std::string& message, std::function<void()> onClick, int reward, bool autoClose) {
    if (engine::Text* t = text.Get()) t->SetText(message);
    // A reward of 0 or less hides the row; the counter is updated all the same.
    if (engine::GameObject* row = additionalRewardRoot.Get()) row->SetActive(reward > 0);
    if (CustomTextCounter* counter = additionalReward.Get()) counter->UpdateValue(reward);
    onCloseAction = std::move(onClick);
    shouldAutoClose = autoClose;
}

void MessagePopup::OnEnable() {
    if (engine::Button* b = okButton.Get()) b->onClick.Subscribe(this, &MessagePopup::OkButton_OnClick);
}

void MessagePopup::OnDisable() {
    if (engine::Button* b = okButton.Get()) b->onClick.Unsubscribe(this, &MessagePopup::OkButton_OnClick);
}

void MessagePopup::OkButton_OnClick() {
    if (engine::Button* b = okButton.Get()) b->SetInteractable(false);
    // Runs a copy, so the callable stays alive if it replaces onCloseAction, for example by
    // calling Initialize again.
    if (std::function<void()> action = onCloseAction) action();
    if (shouldAutoClose) ClosePopup();
}

// ---------------------------------------------------------------- RwPopup

void RwPopup::Awake() { engine::Vantro::trackRewardedOffer("ad_rewarded_hangar_button", ""); }

void RwPopup::OnEnable() {
    if (engine::Button* b = closeButton.Get()) b->onClick.Subscribe(this, &RwPopup::CloseButton_OnClick);
}

void RwPopup::OnDisable() {
    if (engine::Button* b = closeButton.Get()) b->onClick.Unsubscribe(this, &RwPopup::CloseButton_OnClick);
}

void RwPopup::Initialize(int reward, game::Currency currency) {
    // The callback outlives this call, so it holds a Ref and tests it when it runs instead of
    // keeping a raw this.
    engine::Ref<RwPopup> self = this;
    if (RewardedButton* button = rwButton.Get())
        button->Initialize(
            reward, currency,
            [self](int amount, game::Currency cur) {
                if (RwPopup* popup = self.Get()) popup->OnRewardWatched(amount, cur);
            },
            "ad_rewarded_hangar_button", CustomizedButton::ButtonType::Rw);
    if (engine::Text* t = text.Get()) {
        std::string shown = PopupText;
        // PopupText must keep its "{}": without it find returns npos and replace throws.
        shown.replace(shown.find("{}"), 2, CustomTextCounter::ConvertValue(static_cast<float>(reward), AmountFormat));
        t->SetText(shown);
    }
    if (CustomTextCounter* amount = moneyAmount.Get()) amount->UpdateValue(reward);
}

void RwPopup::CloseButton_OnClick() { ClosePopup(); }

// Both buttons are locked first, so that neither a second watch nor an early close comes in during
// the delay. The money changes before the flight animation starts, so the payment does not depend
// on it.
void RwPopup::OnRewardWatched(int reward, game::Currency currency) {
    if (RewardedButton* button = rwButton.Get())
        if (engine::Button* b = button->Button()) b->SetInteractable(false);
    if (engine::Button* b = closeButton.Get()) b->SetInteractable(false);
    if (EventsService* events = ServiceHub::EventsService())
        events->AnalyticsEvents().TrackMoneyChange(reward, currency, "rw_popup");
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(reward, currency);
    if (ManualMoneyWidget* w = widget.Get()) {
        const engine::Transform* point = moneyFlightPoint.Get();
        w->UpdateAmountAnimated(point ? point->localPosition() : engine::Vector3{0, 0, 0}, reward, nullptr);
    }
    // ClosePopup hides whichever popup is current when it fires, so the call is linked to this
    // popup's object.
    engine::Tween::DelayedCall(1.0f, ClosePopup).SetLink(gameObject());
}

}  // namespace game
