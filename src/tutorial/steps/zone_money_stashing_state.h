// ZoneMoneyStashingState: saves up for a zone's purchase (the office, the laboratory). Besides the
// price it waits while the unlock order still holds the zone back, so the buy step that follows never
// points the player at a zone that cannot be bought yet; a key card picked up with the price already
// saved changes no balance, so the test runs every frame as well.
#pragma once

#include "hangar/hangar_zone_controller.h"
#include "platform/core/object.h"
#include "tutorial/money_stashing_state.h"

namespace game {

class ZoneMoneyStashingState : public MoneyStashingState {
public:
    engine::Ref<HangarZoneController> targetZone;

    void Update() override;
    bool CanFinish() const override;

protected:
    // Saves up for the zone's next purchase step (MoneyStashingState entry).
    void EnterSavingFor(StateData* data, HangarZoneController* zone);
};

}  // namespace game
