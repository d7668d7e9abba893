// ExchangeCurrency: the exchanger, an upgradable item (kind CurrencyConverter) that swaps one
// currency for another. Standing near it opens its ExchangeCurrency popup (exchange_currency_popup.h)
// with the rate and the default amount; the popup is rebuilt on approach and after every balance
// change while the player stands in its radius. Its rates are authored until the hangar's
// CurrencyExchangeHandler hands it the settings of an opened zone. Main thread only.
#pragma once

#include <memory>

#include "facilities/currency_exchange_handler.h"
#include "hangar/upgradable_item.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace game {

class ExchangePopupData;

class ExchangeCurrency : public UpgradableItem {
public:
    static constexpr const char* ExchangePlace = "exchange_currency";

    // After every press of the exchange button, also one that the balance did not cover (the
    // hangar's HangarEvents.ExchangeCurrency only follows an exchange that took place).
    engine::Event<> OnCurrencyExchanged;
    Currency from = Currency::money;
    Currency to = Currency::oil;
    float exchangeRate = 10;
    int defaultValue = 25;
    int rewarded = 25;

    ExchangeCurrency();
    ~ExchangeCurrency() override;

    // RoundToInt(exchangeRate x defaultValue).
    int MinAmountForExchange() const;
    int DefaultAmount() const { return defaultValue; }

    void UpdateExchangeData(const CurrencyExchangeHandler::ExchangeData& data);
    // Buys `value` of `to` for RoundToInt(exchangeRate x value) of `from` when the balance covers it.
    // A press the balance no longer covers changes no balance.
    void OnExchange(int value);
    // The popup record as the proximity handler sends it.
    std::shared_ptr<ExchangePopupData> BuildPopupData();

    void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius) override;

    static void Describe(engine::Fields<ExchangeCurrency>& f) {
        f.Inherit<UpgradableItem>()("from", &ExchangeCurrency::from)("to", &ExchangeCurrency::to)(
            "exchangeRate", &ExchangeCurrency::exchangeRate)("defaultValue", &ExchangeCurrency::defaultValue)(
            "rewarded", &ExchangeCurrency::rewarded);
    }

private:
    // The exchanger's point on the root canvas, through the game camera.
    engine::Vector3 CanvasPoint() const;

    // The record last sent, kept alive while its popup may read it.
    std::shared_ptr<ExchangePopupData> popupData_;
};

}  // namespace game
