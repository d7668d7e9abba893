// The First tutorial's two purchases in the tutorial zone, both reach-and-buy steps.
//
// ReceptionUnlockState: the first reception in buy order. Its sensors are shown; its first sensor
// and that of the first transformator in buy order are switched off (they stay off after the step,
// until the First tutorial's last step). Once bought, its first visual is deactivated, the action
// becomes Wait and one customer is sent with a one-box order of the transformator's output; the step
// finishes when that customer has placed its order at the desk.
//
// TransformatorUnlockState: the first transformator in buy order (locked or not). Its sensors are
// shown and its first sensor switched off (it stays off after the step); once bought its first
// visual is deactivated and the step finishes.
//
// A tutorial zone without the item a step needs logs an error and the step finishes at once.
#pragma once

#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "platform/core/object.h"
#include "tutorial/steps/reach_and_buy_state.h"

namespace game {

class ReceptionUnlockState : public ReachAndBuyState {
public:
    engine::Ref<HangarReception> firstReception;
    engine::Ref<HangarTransformator> transformator;
    bool shouldCheckReception = false;

    void OnStateEnter(StateData* data) override;
    void Update() override;

protected:
    void OnItemUpgraded() override;

private:
    // Sends the one-box customer; false (logged) when there is no customers service.
    bool LaunchClient();
    void OrderFilled();
};

class TransformatorUnlockState : public ReachAndBuyState {
public:
    engine::Ref<HangarTransformator> transformator;

    void OnStateEnter(StateData* data) override;

protected:
    void CompletionExtras() override;
};

}  // namespace game
