// The harbor's tutorial steps in its tutorial zone (the first unlocked zone): buy the first oil pump,
// the first reception and the first unpacker, and use the currency exchanger once, each target the
// first candidate in buy order. OilDerrickMoreState waits for 300 oil (no tutorial lists it).
//
// Entry shows the target's sensors (not the exchanger's) and switches its first sensor off, and hides
// every sensor of the other zones and of the tutorial zone's other items; exit shows them all again
// (also those hidden before the step) and switches the target's first sensor back on. The purchase
// steps end on the target's upgrade with the action Wait; the exchange step ends on the exchanger's
// OnCurrencyExchanged. OilDerrickUnlockState first raises the money and oil balances, where short, to
// what the pump, the cheapest-in-oil reception and unpacker and one default exchange need together,
// counting the hangar screen's counters up by the credited amounts (no analytics, no banknotes).
// A tutorial zone without the target logs an error and the step finishes at once.
#pragma once

#include "facilities/exchange_currency.h"
#include "facilities/oil_derrick.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/object.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial/steps/reach_and_buy_state.h"

namespace game {

// What a harbor step hides and gives back around its target.
class HarborStepState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;

    void OnStateExit() override;

protected:
    // Steps 2-4 and 6 of the entry for the selected target (null: logged and finished).
    void BeginHarborStep(UpgradableItem* item, const char* stepName, bool showTargetSensors);
    void CompletionExtras() override { currentAction = StateAction::Wait; }

private:
    bool focused_ = false;
};

class OilDerrickUnlockState : public HarborStepState {
public:
    engine::Ref<OilDerrick> firstOilDerrick;

    void OnStateEnter(StateData* data) override;

    // Tops the balances up to what the harbor's first purchases and one exchange need.
    void CalculateMoney(HangarZoneController* zone, OilDerrick* oilThing);
};

class ReceptionUnlockHarborState : public HarborStepState {
public:
    engine::Ref<HangarReception> firstReception;

    void OnStateEnter(StateData* data) override;
};

class UnpackerUnlockHarborState : public HarborStepState {
public:
    engine::Ref<HangarTransformator> firstTransformator;

    void OnStateEnter(StateData* data) override;
};

class OilExchangeHarborState : public HarborStepState {
public:
    engine::Ref<ExchangeCurrency> exchange;

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;
    void TargetReached() override;
    void TagrteNotReached() override;
    void Exchange_OnCurrencyExchanged();

protected:
    void StartListening() override;
    void StopListening() override;

private:
    bool listeningExchange_ = false;
};

class OilDerrickMoreState : public MoneyStashingState {
public:
    static constexpr int OilNeeded = 300;

    void OnStateEnter(StateData* data) override;
};

}  // namespace game
