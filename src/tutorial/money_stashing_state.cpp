/*
 * Ends a step once the player's balances cover a list of costs, tested on entry and then on
 * balance changes. Entry subscribes and exit unsubscribes, with a flag that pairs the two.
 */
#include "tutorial/money_stashing_state.h"

#include "framework/service_hub.h"

namespace game {

bool MoneyStashingState::IsTargetCovered() const {
    MoneyService* money = ServiceHub::MoneyService();
    // An empty list passes even without a money service; a non-empty one fails without it.
    for (const Cost& cost : targetMoneyAmount)
        if (!money || money->GetValue(cost.currency) < cost.value) return false;
    return true;
}

void MoneyStashingState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    AfterEnterActions();
    // Tested before subscribing, so a step that finishes here has no subscription to undo.
    if (CanFinish()) {
        Finish();
        return;
    }
    if (MoneyService* money = ServiceHub::MoneyService()) {
        money->OnMoneyUpdated.Subscribe(this, &MoneyStashingState::MoneyService_OnMoneyUpdated);
        subscribed_ = true;
    }
    UpdateAction();
}

void MoneyStashingState::OnStateExit() {
    BaseHangarState::OnStateExit();
    if (subscribed_) {
        if (MoneyService* money = ServiceHub::MoneyService())
            money->OnMoneyUpdated.Unsubscribe(this, &MoneyStashingState::MoneyService_OnMoneyUpdated);
        subscribed_ = false;
    }
}

void MoneyStashingState::Finish() { RaiseStateFinished(); }

void MoneyStashingState::MoneyService_OnMoneyUpdated(int, Currency) {
    // The subscription outlives Finish until the exit, so later balance changes must not finish
    // the step twice.
    if (IsFinished() || IsExited()) return;
    if (CanFinish()) Finish();
}

}  // namespace game
