// The analytics-only steps: the step analytics make and enter them beside any tutorial (no target,
// no pointers, no announcement) and report each once when its test first holds in a frame.
//
// OrderDelivery2State / OrderDelivery3State: the player has delivered at least 2 / 3 orders in
// person (the lifetime counter "FilledOrders"). FirstJobDoneState: a mission level from a desk has
// been finished (the special-level or the other-level counter is above 0).
#pragma once

#include "tutorial/base_hangar_state.h"

namespace game {

// The stored count of orders the player delivered in person.
int TutorialFilledOrders();

class OrderDelivery2State : public BaseHangarState {
public:
    void Update() override;
};

class OrderDelivery3State : public BaseHangarState {
public:
    void Update() override;
};

class FirstJobDoneState : public BaseHangarState {
public:
    void Update() override;
};

}  // namespace game
