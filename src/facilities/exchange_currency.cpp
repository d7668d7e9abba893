/*
 * Turns the exchanger's rate and default amount into a popup record, and carries out the exchange
 * when that popup's button calls back. A change of player distance builds a fresh record and
 * passes it to the visual handler; the record's callback leads to OnExchange, which checks the
 * balance again, moves the money and then tells the listeners. The from, to and rate fields are
 * shared by both paths, so a press uses their values at that moment, not those in the record.
 */
#include "facilities/exchange_currency.h"

#include <cmath>

#include "facilities/exchange_currency_popup.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace game {

namespace {

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return int(std::nearbyint(value)); }

// Without a money service the balance counts as 0.
int Balance(Currency currency) {
    MoneyService* money = ServiceHub::MoneyService();
    return money ? money->GetValue(currency) : 0;
}

}  // namespace

ExchangeCurrency::ExchangeCurrency() { itemType = UpgradeItemType::CurrencyConverter; }

ExchangeCurrency::~ExchangeCurrency() = default;

int ExchangeCurrency::MinAmountForExchange() const { return RoundToInt(exchangeRate * float(defaultValue)); }

void ExchangeCurrency::UpdateExchangeData(const CurrencyExchangeHandler::ExchangeData& data) {
    from = data.start;
    to = data.target;
    exchangeRate = float(data.exchangeRate);
    defaultValue = data.amount;
    rewarded = data.rwAmount;
}

std::shared_ptr<ExchangePopupData> ExchangeCurrency::BuildPopupData() {
    auto data = std::make_shared<ExchangePopupData>();
    data->source = from;
    data->dist = to;
    data->defaultValue = defaultValue;
    data->exchangeRate = exchangeRate;
    data->reward = rewarded;
    // The record is shared and may outlive the exchanger, so the callback holds a Ref and does
    // nothing once Get returns null.
    const engine::Ref<ExchangeCurrency> self(this);
    data->onClickExchange = [self](int value) {
        if (ExchangeCurrency* exchanger = self.Get()) exchanger->OnExchange(value);
    };
    data->canBuy = Balance(from) >= int(exchangeRate * float(defaultValue));
    return data;
}

void ExchangeCurrency::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler,
                                                                  bool isInRadius) {
    // Set before the early returns, so the handler is tracked even when there is no visual to
    // update.
    lastDistanceHandler = isInRadius ? handler : nullptr;
    if (handlingUnits.empty()) return;
    UpgradableItemVisualHandler* visual = handlingUnits.front().visualHandler.Get();
    if (!visual) return;
    // Built on leaving the radius as well, since the same call both shows and hides the popup.
    popupData_ = BuildPopupData();
    visual->UpdatePopupVisibility(isInRadius, std::shared_ptr<SwitchablePopupData>(popupData_),
                                  SwitchablePopupType::ExchangeCurrency);
}

void ExchangeCurrency::OnExchange(int value) {
    const int cost = RoundToInt(exchangeRate * float(value));
    MoneyService* money = ServiceHub::MoneyService();
    EventsService* events = ServiceHub::EventsService();
    // The balance may have changed since the record was built. With rate 10 and value 25 the cost
    // is 250, so a balance of 249 refuses the exchange.
    const bool exchanged = money && value > 0 && cost >= 0 && money->GetValue(from) >= cost;
    if (exchanged) {
        money->ChangeMoneyCount(-cost, from);
        money->ChangeMoneyCount(value, to);
        if (events) {
            events->UpdateMoneyAmount(CanvasPoint(), value, to, nullptr);
            events->UpdateMoneyAmount(engine::Vector3(0, 0, 0), -cost, from, nullptr);
            events->AnalyticsEvents().TrackMoneyChange(value, to, ExchangePlace);
            events->AnalyticsEvents().TrackMoneyChange(-cost, from, ExchangePlace);
        }
    }
    // A press that exchanged nothing is no exchange, for the tutorial waiting on it nor for the quests.
    if (!exchanged) return;
    // Raised after both balances have changed, so listeners read the new amounts.
    OnCurrencyExchanged.Raise();
    if (events) events->HangarEvents().ExchangeCurrency();
}

engine::Vector3 ExchangeCurrency::CanvasPoint() const {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    engine::Camera* camera = level ? level->GameCamera() : nullptr;
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    if (!camera || !canvas) return {0, 0, 0};
    const engine::Vector3 v = camera->WorldToViewportPoint(transform()->position());
    const engine::Vector2 size = canvas->size();
    // Viewport coordinates run from 0 to 1 from a corner, while the result is measured from the
    // canvas centre: x 0.75 on a width of 1000 gives 750 - 500 = 250.
    return {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, 0};
}

}  // namespace game
