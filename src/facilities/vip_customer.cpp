/*
 * Adapts the hangar customer to a fixed order that needs no reception.
 */
#include "facilities/vip_customer.h"

#include "character/box_targets.h"

namespace game {

void VipCustomer::Initialize(const Order& order) {
    // The order is copied into the source, so it stays valid after the caller's own is gone.
    HangarCustomer::Initialize([order] { return order; }, nullptr);
}

void VipCustomer::Out() { ForceSetState(BehaviourState::Exit); }

void VipCustomer::InitPopup() {
    // The base goes first, as the bubble is read right after it.
    HangarCustomer::InitPopup();
    CustomerOrderPopup* bubble = popup.Get();
    if (!bubble) return;
    engine::Vector3 position = bubble->transform()->position();
    position.y = PopupHeight;
    bubble->transform()->SetPosition(position);
}

game::CustomerBoxesTarget* VipCustomer::CustomerBoxesTarget() const { return customerBoxesTarget.Get(); }

}  // namespace game
