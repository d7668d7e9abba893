// VipDrone and FireDrone: the drones a watched emergency video sends. Their authored flight animation
// calls DestroyMoney and EndFlight (clip events reach them as the messages "DestroyMoney" and
// "EndFlight"); the drones raise OnMoneyDisapearedEvent and OnFlightEnded, and the emergencies
// controller, which created the drone, destroys it on OnFlightEnded. The VIP drone carries the VIP's
// order on its pile, which hands the boxes to the VIP through the box-transfer protocol when its
// flight brings it into contact. Main thread only.
#pragma once

#include <string_view>

#include "character/pile_of_boxes.h"
#include "hangar/hangar_customer.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class VipDrone : public engine::Component {
public:
    engine::Event<> OnMoneyDisapearedEvent;
    engine::Event<> OnFlightEnded;
    engine::Ref<engine::Transform> itemRoot;
    engine::Ref<PileOfBoxes> boxes;

    engine::Transform* ItemRoot() const { return itemRoot.Get(); }

    // Loads the order's boxes onto the pile at once, without flight.
    void Initialize(const std::vector<HangarCustomer::CustomerOrder>& currentOrder);
    void DestroyMoney();
    void EndFlight();

    bool OnMessage(std::string_view name) override;

    static void Describe(engine::Fields<VipDrone>& f) { f("itemRoot", &VipDrone::itemRoot)("boxes", &VipDrone::boxes); }
};

class FireDrone : public engine::Component {
public:
    engine::Event<> OnMoneyDisapearedEvent;
    engine::Event<> OnFlightEnded;
    engine::Ref<engine::Transform> itemRoot;

    engine::Transform* ItemRoot() const { return itemRoot.Get(); }

    void DestroyMoney();
    void EndFlight();

    bool OnMessage(std::string_view name) override;

    static void Describe(engine::Fields<FireDrone>& f) { f("itemRoot", &FireDrone::itemRoot); }
};

}  // namespace game
