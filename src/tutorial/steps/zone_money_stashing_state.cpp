/*
 * Adds the unlock-order condition to ordinary saving, testing it in CanFinish and again on every
 * Update.
 */
#include "tutorial/steps/zone_money_stashing_state.h"

#include "framework/data_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zones_unlock_handler.h"

namespace game {

void ZoneMoneyStashingState::EnterSavingFor(StateData* data, HangarZoneController* zone) {
    targetZone = zone;
    // The zone must not be null here. The price is set before the base entry, which works from it.
    targetMoneyAmount = zone->NextUpgradeCost();
    MoneyStashingState::OnStateEnter(data);
}

bool ZoneMoneyStashingState::CanFinish() const {
    if (!IsTargetCovered()) return false;
    const HangarZoneController* zone = targetZone.Get();
    const DataHub* hub = DataHub::instance.Get();
    // A zone that is gone no longer holds the step back.
    return !zone || !HangarZonesUnlockHandler::IsHeldByOrder(hub ? hub->Hangar() : nullptr, zone->ZoneType());
}

void ZoneMoneyStashingState::Update() {
    MoneyStashingState::Update();
    // The base update may have finished or exited the step already, so both are checked to avoid
    // finishing twice.
    if (!IsFinished() && !IsExited() && targetZone.Get() && CanFinish()) Finish();
}

}  // namespace game
