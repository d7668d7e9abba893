// VipCustomer: the VIP emergency's customer, a HangarCustomer with a fixed order and no reception:
// it walks to the controller's waiting point and takes its boxes there, with its order bubble raised
// higher. The emergencies controller creates, sends and destroys it. Main thread only.
#pragma once

#include "hangar/hangar_customer.h"

namespace game {

class CustomerBoxesTarget;

class VipCustomer : public HangarCustomer {
public:
    static constexpr float PopupHeight = 3;

    // State Enter, camera-check countdown armed, and an order source that returns `order`.
    void Initialize(const Order& order);
    // Sets the customer leaving (state Exit).
    void Out();
    void InitPopup() override;
    game::CustomerBoxesTarget* CustomerBoxesTarget() const;

    static void Describe(engine::Fields<VipCustomer>& f) { f.Inherit<HangarCustomer>(); }
};

}  // namespace game
