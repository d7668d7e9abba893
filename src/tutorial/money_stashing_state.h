// MoneyStashingState: a step that waits until the player holds a price (targetMoneyAmount).
//
// Members fill targetMoneyAmount in their own OnStateEnter and then call this one: base entry,
// AfterEnterActions, then when every cost is covered (an empty list is covered) Finish() at once
// with no announcement; otherwise it listens to MoneyService.OnMoneyUpdated, announces (action None)
// and tests again on every change of any currency. It changes no balance. A kind may ask for more
// than the price through CanFinish.
#pragma once

#include <vector>

#include "framework/money.h"
#include "tutorial/base_hangar_state.h"

namespace game {

class MoneyStashingState : public BaseHangarState {
public:
    const std::vector<Cost>& TargetMoneyAmount() const { return targetMoneyAmount; }
    const std::vector<Cost>* TargetMoneyAmountOrNull() const override { return &targetMoneyAmount; }

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;

    virtual void AfterEnterActions() {}
    // Raises OnStateFinished with the step.
    virtual void Finish();

    // Every cost covered by the current balances.
    bool IsTargetCovered() const;
    // Whether the step may finish now; a kind that waits for more than the price adds its test.
    virtual bool CanFinish() const { return IsTargetCovered(); }

protected:
    std::vector<Cost> targetMoneyAmount;

private:
    void MoneyService_OnMoneyUpdated(int amount, Currency currency);
    bool subscribed_ = false;
};

}  // namespace game
