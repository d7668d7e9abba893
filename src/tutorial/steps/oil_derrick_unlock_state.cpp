/*
 * Drives the harbor steps: an entry runs the base entry, picks its target, lets BeginHarborStep
 * silence the competing sensors, then calls BeginReach to send the player there. BeginHarborStep
 * can finish the step itself, so the entries test IsFinished before going on. The focused_ flag
 * pairs what was hidden with what HarborStepState::OnStateExit gives back. The oil derrick entry
 * also tops up the wallet, and the exchange step listens to the exchanger instead of the hangar's
 * purchase event.
 */
#include "tutorial/steps/oil_derrick_unlock_state.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "facilities/exchange_currency.h"
#include "facilities/oil_derrick.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_screen.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game {

namespace {

// The value of the first cost of that currency in the item's next price, 0 when it lists none.
long long PriceIn(const UpgradableItem* item, Currency currency) {
    // A null or fully upgraded item counts as 0, so CalculateMoney can add up a missing reception
    // or unpacker without testing for it.
    if (!item || item->IsFullyUpgraded()) return 0;
    for (const Cost& cost : item->NextUpgradeCost())
        if (cost.currency == currency) return cost.value;
    return 0;
}

// The candidate whose next price asks least oil (first in list order on a tie), or null.
template <typename T>
T* CheapestInOil(std::vector<T*> items) {
    // An item without an oil price sorts as 0: oil prices 50, 0, 20 pick the second item. The list
    // is a copy, so the caller's order is kept.
    std::stable_sort(items.begin(), items.end(),
                     [](const T* a, const T* b) { return PriceIn(a, Currency::oil) < PriceIn(b, Currency::oil); });
    return items.empty() ? nullptr : items.front();
}

HangarScreen* CurrentHangarScreen() {
    // Null when there is no UI manager, no active screen, or another kind of screen is showing;
    // TopUp then credits the wallet without moving a counter.
    UiManager* ui = UiManager::Instance();
    engine::GameObject* screen = ui ? ui->ActiveScreen() : nullptr;
    return screen ? screen->GetComponent<HangarScreen>() : nullptr;
}

void TopUp(MoneyService& wallet, HangarScreen* screen, Currency currency, long long needed) {
    const long long have = wallet.GetValue(currency);
    // Only the shortfall is credited: with 120 held and 500 needed, 380 is added; with 500 or more
    // held, nothing changes.
    if (have >= needed) return;
    // The clamp comes before the cast, so a shortfall beyond the int range cannot wrap to a
    // negative credit.
    const int credit = int(std::min<long long>(needed - have, INT_MAX));
    wallet.ChangeMoneyCount(credit, currency);
    if (ManualMoneyWidget* widget = screen ? screen->GetWidgetByCurrency(currency) : nullptr)
        widget->UpdateAmount(credit, true);
}

}  // namespace

// ---- HarborStepState ----

void HarborStepState::BeginHarborStep(UpgradableItem* item, const char* stepName, bool showTargetSensors) {
    // Returning here leaves focused_ false, so the exit will not switch on sensors this step never
    // hid.
    if (!item) {
        engine::Log::Error(std::string("Tutorial step ") + stepName + ": the tutorial zone lacks its target");
        FinishNow();
        return;
    }
    if (showTargetSensors) TutorialTargets::SetSensorsActive(item, true);
    TutorialTargets::SetFirstSensorEnabled(item, false);
    TutorialTargets::SetOtherZonesSensorsActive(HangarOf(), targetZone.Get(), false);
    // The target is passed as the exception, so hiding the zone's items leaves its own sensors as
    // set above.
    TutorialTargets::SetZoneItemsSensorsActive(targetZone.Get(), false, {item});
    // Set already here, ahead of BeginReach, because the exit needs the target to restore its
    // first sensor.
    buyTarget_ = item;
    focused_ = true;
}

void HarborStepState::OnStateExit() {
    // A repeated exit must not show sensors again that a later step may have hidden since.
    if (IsExited()) return;
    if (focused_) {
        focused_ = false;
        TutorialTargets::SetOtherZonesSensorsActive(HangarOf(), targetZone.Get(), true);
        TutorialTargets::SetZoneItemsSensorsActive(targetZone.Get(), true, {buyTarget_.Get()});
        TutorialTargets::SetFirstSensorEnabled(buyTarget_.Get(), true);
    }
    ReachAndBuyState::OnStateExit();
}

// ---- OilDerrickUnlockState ----

void OilDerrickUnlockState::OnStateEnter(StateData* data) {
    // The base entry comes first: it fills hangarRef_, which HangarOf() reads in the next lines.
    ReachAndBuyState::OnStateEnter(data);
    targetZone = TutorialTargets::TutorialZone(HangarOf());
    firstOilDerrick = TutorialTargets::FirstInBuyOrder(
        TutorialTargets::ItemsOfKindAs<OilDerrick>(targetZone.Get(), UpgradeItemType::OilDerrick));
    BeginHarborStep(firstOilDerrick.Get(), "OilDerrickUnlock", true);
    if (IsFinished()) return;
    // Runs before BeginReach, so the balances are already raised when the player is sent to the
    // target.
    CalculateMoney(targetZone.Get(), firstOilDerrick.Get());
    BeginReach(firstOilDerrick.Get());
}

// Example: money prices 100, 50 and 30 plus a minimum exchange of 20 need 200 money; oil prices
// 10, 5 and 5 less a default exchange of 15 need 5 oil.
void OilDerrickUnlockState::CalculateMoney(HangarZoneController* zone, OilDerrick* oilThing) {
    MoneyService* wallet = ServiceHub::MoneyService();
    if (!wallet) return;
    std::vector<HangarReception*> receptions;
    if (zone)
        for (const auto& ref : zone->Receptions())
            if (HangarReception* reception = ref.Get()) receptions.push_back(reception);
    HangarReception* reception = CheapestInOil(receptions);
    HangarTransformator* unpacker =
        CheapestInOil(TutorialTargets::ItemsOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator));
    const std::vector<ExchangeCurrency*> exchangers = TutorialTargets::ItemsAs<ExchangeCurrency>(zone);
    const ExchangeCurrency* exchanger = exchangers.empty() ? nullptr : exchangers.front();

    const long long money = PriceIn(oilThing, Currency::money) + PriceIn(reception, Currency::money) +
                            PriceIn(unpacker, Currency::money) + (exchanger ? exchanger->MinAmountForExchange() : 0);
    // The exchanger's default amount is subtracted, so the oil need can fall to zero or below;
    // TopUp then adds nothing to a balance that is not negative.
    const long long oil = PriceIn(oilThing, Currency::oil) + PriceIn(reception, Currency::oil) +
                          PriceIn(unpacker, Currency::oil) - (exchanger ? exchanger->DefaultAmount() : 0);
    HangarScreen* screen = CurrentHangarScreen();
    TopUp(*wallet, screen, Currency::money, money);
    TopUp(*wallet, screen, Currency::oil, oil);
}

// ---- ReceptionUnlockHarborState ----

void ReceptionUnlockHarborState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = TutorialTargets::TutorialZone(HangarOf());
    std::vector<HangarReception*> receptions;
    if (HangarZoneController* zone = targetZone.Get())
        for (const auto& ref : zone->Receptions())
            if (HangarReception* reception = ref.Get()) receptions.push_back(reception);
    // Destroyed receptions were skipped above, so the choice is made among live ones only.
    firstReception = TutorialTargets::FirstInBuyOrder(receptions);
    BeginHarborStep(firstReception.Get(), "ReceptionUnlockHarbor", true);
    if (!IsFinished()) BeginReach(firstReception.Get());
}

// ---- UnpackerUnlockHarborState ----

void UnpackerUnlockHarborState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = TutorialTargets::TutorialZone(HangarOf());
    firstTransformator = TutorialTargets::FirstInBuyOrder(
        TutorialTargets::ItemsOfKindAs<HangarTransformator>(targetZone.Get(), UpgradeItemType::Transformator));
    BeginHarborStep(firstTransformator.Get(), "UnpackerUnlockHarbor", true);
    if (!IsFinished()) BeginReach(firstTransformator.Get());
}

// ---- OilExchangeHarborState ----

void OilExchangeHarborState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = TutorialTargets::TutorialZone(HangarOf());
    exchange = TutorialTargets::FirstInBuyOrder(TutorialTargets::ItemsAs<ExchangeCurrency>(targetZone.Get()));
    // With false the exchanger's sensors are not switched active; only its first sensor is
    // disabled like that of the other targets.
    BeginHarborStep(exchange.Get(), "OilExchange", false);
    if (!IsFinished()) BeginReach(exchange.Get());
}

void OilExchangeHarborState::TargetReached() {
    // Acts only on the change from ReachTarget, so repeated calls while the player stands there do
    // not reopen the popup.
    if (currentAction != StateAction::ReachTarget || IsFinished()) return;
    OpenTargetPopup();
    currentAction = StateAction::Buy;
    UpdateAction();
    StartListening();
}

void OilExchangeHarborState::TagrteNotReached() {
    if (currentAction != StateAction::Buy || IsFinished()) return;
    CloseTargetPopup();
    StopListening();
    currentAction = StateAction::ReachTarget;
    UpdateAction();
}

void OilExchangeHarborState::StartListening() {
    ExchangeCurrency* exchanger = exchange.Get();
    // Without an exchanger the flag stays false, and the flag itself prevents a second
    // subscription.
    if (listeningExchange_ || !exchanger) return;
    exchanger->OnCurrencyExchanged.Subscribe(this, &OilExchangeHarborState::Exchange_OnCurrencyExchanged);
    listeningExchange_ = true;
}

void OilExchangeHarborState::StopListening() {
    if (!listeningExchange_) return;
    // Cleared even if the exchanger is already destroyed, when there is nothing left to
    // unsubscribe from.
    listeningExchange_ = false;
    if (ExchangeCurrency* exchanger = exchange.Get())
        exchanger->OnCurrencyExchanged.Unsubscribe(this, &OilExchangeHarborState::Exchange_OnCurrencyExchanged);
}

// Ends the step without OnItemUpgraded, so CompletionExtras does not run and the action stays Buy;
// the pointers go off in the exit.
void OilExchangeHarborState::Exchange_OnCurrencyExchanged() {
    StopListening();
    CloseTargetPopup();
    RaiseStateFinished();
}

void OilExchangeHarborState::OnStateExit() { HarborStepState::OnStateExit(); }

// ---- OilDerrickMoreState ----

void OilDerrickMoreState::OnStateEnter(StateData* data) {
    // Assigned before the base entry so that the 300 oil goal is in place when that entry runs.
    targetMoneyAmount = {Cost{OilNeeded, Currency::oil}};
    MoneyStashingState::OnStateEnter(data);
}

}  // namespace game
