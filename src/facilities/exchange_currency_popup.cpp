/*
 * Turns a popup record into button states, prices and callbacks, then keeps the popup over its
 * anchor. Initialize copies the record into the fields, and UpdateValues redraws from those
 * fields, so every change of targetValue has to be followed by that call. The plus and exchange
 * buttons are wired while the component is enabled, whereas the rewarded button gets its callback
 * from Initialize.
 */
#include "facilities/exchange_currency_popup.h"

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/canvas.h"

namespace game {

namespace {

// Without a money service the balance reads as 0, so the plus button refuses any step whose price
// is 1 or more.
int Balance(Currency currency) {
    MoneyService* money = ServiceHub::MoneyService();
    return money ? money->GetValue(currency) : 0;
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(active);
}

}  // namespace

engine::Vector3 ExchangeCurrencyPopup::TutorialFingerRootPosition() const {
    return transform()->position() + engine::Vector3(0, 1, 0) * FingerHeight;
}

void ExchangeCurrencyPopup::Awake() { engine::Vantro::trackRewardedOffer(RwExchangePlacement, ""); }

void ExchangeCurrencyPopup::Initialize(SwitchablePopupData* data) {
    // The anchor is taken before the record's type is checked, so a record of another kind still
    // moves the popup but leaves amounts and buttons as they were.
    followTransform = data ? data->followTransform.Get() : nullptr;
    auto* record = dynamic_cast<ExchangePopupData*>(data);
    if (!record) return;
    source = record->source;
    dist = record->dist;
    targetValue = record->defaultValue;
    exchangeRate = record->exchangeRate;
    if (RewardedButton* rw = rwButton.Get()) {
        // The button may call back after the popup is gone; the Ref then yields null and the
        // reward call is dropped.
        const engine::Ref<ExchangeCurrencyPopup> self(this);
        rw->Initialize(
            record->reward, dist,
            [self](int reward, Currency currency) {
                if (ExchangeCurrencyPopup* popup = self.Get()) popup->RwButton_OnClick(reward, currency);
            },
            RwExchangePlacement, CustomizedButton::ButtonType::Rw);
    }
    onClickExchange = record->onClickExchange;
    // Exactly one of the two buttons is shown, going by the record's canBuy; raising the amount
    // later does not switch them.
    SetActive(exchangeBtn, record->canBuy);
    SetActive(exchangeBtnInactive, !record->canBuy);
    UpdateValues();
}

void ExchangeCurrencyPopup::UpdateValues() {
    if (CustomTextCounter* counter = targetCurrency.Get()) counter->UpdateValue(targetValue);
    // The price is rate times amount: at a rate of 10 and an amount of 3 the counters get 30.
    for (const engine::Ref<CustomTextCounter>& ref : exchangeBtnText)
        if (CustomTextCounter* counter = ref.Get()) counter->UpdateValue(exchangeRate * float(targetValue));
}

void ExchangeCurrencyPopup::PlusButton_OnClick() {
    // The whole new total must be covered, not just the added step: with rate 10, amount 2 and
    // step 1 the balance has to reach 30. The product is cut to a whole number before the
    // comparison.
    if (Balance(source) < int(exchangeRate * float(targetValue + increaseValue))) return;
    targetValue += increaseValue;
    UpdateValues();
}

void ExchangeCurrencyPopup::ExchangeButton_OnClick() {
    // No money moves here; the callback receives the amount to receive, not the price.
    if (onClickExchange) onClickExchange(targetValue);
}

void ExchangeCurrencyPopup::RwButton_OnClick(int rewardAmount, Currency rewardCurrency) {
    // The button is locked before anything is paid out, so another press cannot start while this
    // reward is handled.
    if (RewardedButton* rw = rwButton.Get())
        if (engine::Button* b = rw->Button()) b->SetInteractable(false);
    EventsService* events = ServiceHub::EventsService();
    MoneyService* money = ServiceHub::MoneyService();
    // Analytics and the balance are each skipped on their own when their service is absent.
    if (events) events->AnalyticsEvents().TrackMoneyChange(rewardAmount, rewardCurrency, RwExchangePlace);
    if (money) money->ChangeMoneyCount(rewardAmount, rewardCurrency);
    if (events) events->UpdateMoneyAmount(transform()->localPosition(), rewardAmount, rewardCurrency, nullptr);
}

void ExchangeCurrencyPopup::Update() { FollowTarget(); }

void ExchangeCurrencyPopup::FollowTarget() {
    const engine::Transform* anchor = followTransform.Get();
    if (!anchor) return;
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    engine::Camera* camera = level ? level->GameCamera() : nullptr;
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    if (!camera || !canvas) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(anchor->position());
    const engine::Vector2 size = canvas->size();
    // Viewport coordinates run from 0 to 1, while local positions count from the canvas centre. On
    // a canvas 1000 wide, x = 0.75 gives 750 - 500 = 250, and x = 0.5 gives 0.
    transform()->SetLocalPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, 0});
}

void ExchangeCurrencyPopup::OnEnable() {
    if (engine::Button* plus = btnPlus.Get()) plus->onClick.Subscribe(this, &ExchangeCurrencyPopup::PlusButton_OnClick);
    if (engine::Button* exchange = exchangeBtn.Get())
        exchange->onClick.Subscribe(this, &ExchangeCurrencyPopup::ExchangeButton_OnClick);
}

// Mirrors OnEnable pair by pair; a subscription left behind would make a press count twice after
// the next enable.
void ExchangeCurrencyPopup::OnDisable() {
    if (engine::Button* plus = btnPlus.Get())
        plus->onClick.Unsubscribe(this, &ExchangeCurrencyPopup::PlusButton_OnClick);
    if (engine::Button* exchange = exchangeBtn.Get())
        exchange->onClick.Unsubscribe(this, &ExchangeCurrencyPopup::ExchangeButton_OnClick);
}

}  // namespace game
