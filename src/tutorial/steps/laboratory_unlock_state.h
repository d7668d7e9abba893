// The laboratory tutorial's and the second-vehicle tutorial's steps on the laboratory zone (the first
// zone of type Laboratory), its craft stand (the first active VehicleCraftStand under it) and its
// scooter stand (the last active LaboratoryStand of type ThreeWheelScooter under it).
//
// LaboratoryMoneyStashingState / LaboratoryUnlockState: save up for (while the unlock order holds the
// laboratory back, too) and buy the laboratory zone.
// LaboratoryFirstUpgradeState: walks to the craft stand and spans the whole first craft: a craft
// start switches the stand's sensor back on, the craft's completion (also by a speed-up) ends it.
// LaboratoryFirstVehicleTryOnState: walks to the scooter stand, whose popup offers the scooter for
// free each time the player reaches it, and ends when the player puts it on.
// VehicleMoneyStashingState: saves up for the next vehicle's craft price.
// SecondVehicleCraftState: like the first upgrade, but ends as soon as a craft starts.
//
// Steps that end at once when their goal is already met raise their finish from OnStateEnter. An
// interrupted step drops its subscriptions and pointers; the sensors it switched off stay off until
// it is entered again. A laboratory without what a step needs logs an error and the step finishes.
#pragma once

#include "facilities/laboratory_stand.h"
#include "facilities/vehicle_craft_stand.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/object.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial/steps/reach_and_buy_state.h"
#include "tutorial/steps/zone_money_stashing_state.h"

namespace game {

HangarZoneController* LaboratoryZone(const Hangar* hangar);
VehicleCraftStand* LaboratoryCraftStand(const HangarZoneController* zone);
LaboratoryStand* LaboratoryScooterStand(const HangarZoneController* zone);

class LaboratoryMoneyStashingState : public ZoneMoneyStashingState {
public:
    void OnStateEnter(StateData* data) override;
};

class LaboratoryUnlockState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;

    void OnStateEnter(StateData* data) override;

protected:
    void CompletionExtras() override;
};

// Walks to the craft stand and listens to the craft state for the whole step.
class CraftStandStepState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;
    engine::Ref<VehicleCraftStand> stand;

    void OnStateExit() override;
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);

protected:
    // Stand set-up and ReachTarget; false (finished) when the laboratory has no craft stand.
    bool BeginAtCraftStand(const char* stepName);
    virtual void OnCraftStateChanged(bool isCrafting) = 0;
    void SetStandSensorEnabled(bool enabled) const;
    void OpenTargetPopup() override;
    void CloseTargetPopup() override;
    void StartListening() override {}
    void StopListening() override {}
    void StopListeningCraft();
    // Popup closed, action None, announced, pointers off, finished.
    void EndAtCraft(bool closePopup);

private:
    bool listeningCraft_ = false;
};

class LaboratoryFirstUpgradeState : public CraftStandStepState {
public:
    void OnStateEnter(StateData* data) override;

protected:
    void OnCraftStateChanged(bool isCrafting) override;
};

class LaboratoryFirstVehicleTryOnState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;
    engine::Ref<LaboratoryStand> stand;
    engine::Ref<VehicleCraftStand> craftStand;

    void OnStateEnter(StateData* data) override;
    void Stand_OnItemPutOn();

protected:
    void OpenTargetPopup() override;
    void CloseTargetPopup() override;
    void StartListening() override;
    void StopListening() override;

private:
    void OnPutOn();
    bool listeningPutOn_ = false;
};

class VehicleMoneyStashingState : public MoneyStashingState {
public:
    void OnStateEnter(StateData* data) override;
};

class SecondVehicleCraftState : public CraftStandStepState {
public:
    void OnStateEnter(StateData* data) override;

protected:
    void OnCraftStateChanged(bool isCrafting) override;
};

}  // namespace game
