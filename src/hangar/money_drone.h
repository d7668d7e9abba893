// MoneyDrone: the drone that carries a collection's money from the desks to the money counter.
//
// Its authored flight animation calls DestroyMoney when the money vanishes and EndFlight at the end
// (clip events reach it as the messages "DestroyMoney" and "EndFlight"); the full-desk handler hears
// the two events, credits the money and destroys the drone.
#pragma once

#include <string_view>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class MoneyDrone : public engine::Component {
public:
    engine::Event<> OnMoneyDisapearedEvent;
    engine::Event<> OnFlightEnded;
    engine::Ref<engine::Transform> itemRoot;

    engine::Transform* ItemRoot() const { return itemRoot.Get(); }

    void DestroyMoney() { OnMoneyDisapearedEvent.Raise(); }
    void EndFlight() { OnFlightEnded.Raise(); }

    bool OnMessage(std::string_view name) override;

    static void Describe(engine::Fields<MoneyDrone>& f) { f("itemRoot", &MoneyDrone::itemRoot); }
};

}  // namespace game
