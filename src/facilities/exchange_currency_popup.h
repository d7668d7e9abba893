// ExchangeCurrencyPopup: the exchanger's world popup (kind ExchangeCurrency). The player raises the
// amount to receive with the plus button while the balance covers it, exchanges it with the exchange
// button, or watches a rewarded video ("ad_rewarded_exchange") for a fixed amount for free. The
// chosen amount restarts from the default at every refill. It follows its anchor through the game
// camera every frame and does not report the base popup's rewarded offer. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "framework/buttons.h"
#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "hangar/switchable_popup_base.h"
#include "hangar/switchable_popup_data.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace game {

// The exchanger's popup record.
class ExchangePopupData : public SwitchablePopupData {
public:
    Currency source = Currency::money;  // paid
    Currency dist = Currency::oil;      // received
    bool canBuy = false;
    int defaultValue = 0;
    float exchangeRate = 0;
    int reward = 0;
    std::function<void(int)> onClickExchange;
};

class ExchangeCurrencyPopup : public SwitchablePopupBase {
public:
    static constexpr const char* RwExchangePlacement = "ad_rewarded_exchange";
    static constexpr const char* RwExchangePlace = "rw_exchange_popup";
    static constexpr float FingerHeight = 100;

    engine::Ref<RewardedButton> rwButton;
    engine::Ref<CustomTextCounter> targetCurrency;
    std::vector<engine::Ref<CustomTextCounter>> exchangeBtnText;
    engine::Ref<engine::Button> btnPlus;
    engine::Ref<engine::Button> exchangeBtn;
    engine::Ref<engine::Button> exchangeBtnInactive;
    Currency source = Currency::money;
    Currency dist = Currency::oil;
    int targetValue = 0;
    float exchangeRate = 1;
    int increaseValue = 1;
    std::function<void(int)> onClickExchange;

    engine::Vector3 TutorialFingerRootPosition() const override;
    void Initialize(SwitchablePopupData* data) override;
    void UpdateValues();
    void PlusButton_OnClick();
    void ExchangeButton_OnClick();
    void RwButton_OnClick(int reward, Currency currency);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ExchangeCurrencyPopup>& f) {
        f.Inherit<SwitchablePopupBase>();
        f("rwButton", &ExchangeCurrencyPopup::rwButton)("targetCurrency", &ExchangeCurrencyPopup::targetCurrency)(
            "exchangeBtnText", &ExchangeCurrencyPopup::exchangeBtnText)("btnPlus", &ExchangeCurrencyPopup::btnPlus)(
            "exchangeBtn", &ExchangeCurrencyPopup::exchangeBtn)(
            "exchangeBtnInactive", &ExchangeCurrencyPopup::exchangeBtnInactive)("increaseValue",
                                                                                &ExchangeCurrencyPopup::increaseValue);
    }

private:
    void FollowTarget();
};

}  // namespace game
