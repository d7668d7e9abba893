/*
 * Runs the laboratory part of the hangar tutorial: saving for and unlocking the zone, crafting
 * vehicles, trying the scooter on and saving for the next vehicle. The two craft steps share a
 * base that finds the craft stand, listens for craft changes and leaves it to the step to decide
 * which change ends it. The try-on step listens to the scooter stand instead. Sensors are switched
 * off before the player is led to a target and on again once the awaited event arrives.
 */
#include "tutorial/steps/laboratory_unlock_state.h"

#include <string>

#include "character/character_services.h"
#include "character/characters_data.h"
#include "facilities/laboratory_stand.h"
#include "facilities/vehicle_craft_stand.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "tutorial/hangar_tutorial_state_data.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game {

namespace {

Hangar* HangarOfRecord(StateData* data) {
    auto* record = dynamic_cast<HangarTutorialStateData*>(data);
    return record ? record->hangar : nullptr;
}

void MissingInLaboratory(const char* step, const char* what) {
    engine::Log::Error(std::string("Tutorial step ") + step + ": the laboratory has no " + what);
}

HangarEvents* HangarHub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

// Without a progress service the count is 0, so the craft steps run instead of counting as done.
int UnlockedSkinsCount() {
    const CharacterProgressService* progress = ServiceHub::Progress();
    return progress ? progress->UnlockedSkinsCount() : 0;
}

DistanceToCharacterHandler* SensorOf(const UpgradableItem::DistanceHandlingUnit& unit) {
    return unit.distanceHandler.Get();
}

}  // namespace

HangarZoneController* LaboratoryZone(const Hangar* hangar) {
    return TutorialTargets::ZoneOfType(hangar, HangarZoneType::Laboratory);
}

VehicleCraftStand* LaboratoryCraftStand(const HangarZoneController* zone) {
    return zone ? zone->gameObject()->GetComponentInChildren<VehicleCraftStand>() : nullptr;
}

// The loop does not stop at a match, so with several scooter stands the last one found is
// returned.
LaboratoryStand* LaboratoryScooterStand(const HangarZoneController* zone) {
    if (!zone) return nullptr;
    LaboratoryStand* found = nullptr;
    for (LaboratoryStand* stand : zone->gameObject()->GetComponentsInChildren<LaboratoryStand>())
        if (stand->type == CharacterType::ThreeWheelScooter) found = stand;
    return found;
}

// ---- LaboratoryMoneyStashingState ----

void LaboratoryMoneyStashingState::OnStateEnter(StateData* data) {
    HangarZoneController* zone = LaboratoryZone(HangarOfRecord(data));
    if (!zone) MissingInLaboratory("LaboratoryMoneyStashing", "zone");
    // A missing zone is logged and then treated like an open one: the step finishes, so the
    // tutorial is not held up.
    if (!zone || zone->IsUnlocked()) {
        Finish();
        return;
    }
    EnterSavingFor(data, zone);
}

// ---- LaboratoryUnlockState ----

void LaboratoryUnlockState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = LaboratoryZone(HangarOf());
    HangarZoneController* zone = targetZone.Get();
    if (!zone) MissingInLaboratory("LaboratoryUnlock", "zone");
    if (!zone || zone->IsUnlocked()) {
        FinishNow();
        return;
    }
    // CompletionExtras turns this sensor on again through the stored targetZone, so the ref must
    // keep pointing at the zone prepared here.
    TutorialTargets::SetFirstSensorEnabled(zone, false);
    zone->ForceUpdatePopupAvailability(false);
    BeginReach(zone);
}

void LaboratoryUnlockState::CompletionExtras() { TutorialTargets::SetFirstSensorEnabled(targetZone.Get(), true); }

// ---- CraftStandStepState ----

bool CraftStandStepState::BeginAtCraftStand(const char* stepName) {
    // Common entry of the craft steps, called after the base entry and the step's own test for
    // being done. When the stand or its sensor is missing it finishes the step itself and returns
    // false, so nothing more may be set up after a false result.
    targetZone = LaboratoryZone(HangarOf());
    stand = LaboratoryCraftStand(targetZone.Get());
    VehicleCraftStand* craft = stand.Get();
    DistanceToCharacterHandler* sensor = craft ? SensorOf(craft->distanceHandlingUnit) : nullptr;
    if (!craft || !sensor) {
        MissingInLaboratory(stepName, "craft stand");
        FinishNow();
        return false;
    }
    craft->Initialize();
    SetStandSensorEnabled(false);
    craft->ForceUpdatePopupAvailability(false);
    // Subscribed before the reach begins, so a craft change during the walk is not missed. The
    // flag is set only with a real subscription, which keeps StopListeningCraft from removing one
    // that was never made.
    if (HangarEvents* hub = HangarHub()) {
        hub->OnVehicleCraftStateChanged.Subscribe(this, &CraftStandStepState::HangarEvents_OnVehicleCraftStateChanged);
        listeningCraft_ = true;
    }
    // No item is passed, so the sensor's transform alone gives the target.
    BeginReach(nullptr, sensor->transform());
    return true;
}

void CraftStandStepState::SetStandSensorEnabled(bool enabled) const {
    VehicleCraftStand* craft = stand.Get();
    if (DistanceToCharacterHandler* sensor = craft ? SensorOf(craft->distanceHandlingUnit) : nullptr)
        sensor->SetEnabled(enabled);
}

void CraftStandStepState::OpenTargetPopup() {
    if (VehicleCraftStand* craft = stand.Get()) craft->ForceUpdatePopupAvailability(true);
}

void CraftStandStepState::CloseTargetPopup() {
    if (VehicleCraftStand* craft = stand.Get()) craft->ForceUpdatePopupAvailability(false);
}

// May be called again without harm: the craft handlers call it before finishing, and OnStateExit
// calls it once more.
void CraftStandStepState::StopListeningCraft() {
    if (!listeningCraft_) return;
    listeningCraft_ = false;
    if (HangarEvents* hub = HangarHub())
        hub->OnVehicleCraftStateChanged.Unsubscribe(this,
                                                    &CraftStandStepState::HangarEvents_OnVehicleCraftStateChanged);
}

// A change that arrives after the step has finished or been exited is dropped, so it cannot finish
// the step twice.
void CraftStandStepState::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    if (IsFinished() || IsExited()) return;
    OnCraftStateChanged(isCrafting);
}

// closePopup lets the caller choose whether the stand's popup goes away with the step. The finish
// is raised after the action and pointers are cleared.
void CraftStandStepState::EndAtCraft(bool closePopup) {
    if (closePopup) CloseTargetPopup();
    currentAction = StateAction::None;
    UpdateAction();
    HidePointers();
    RaiseStateFinished();
}

// The craft subscription is made in BeginAtCraftStand and not in StartListening, so exit drops it
// here. This matters when the step is interrupted before a craft change ends it.
void CraftStandStepState::OnStateExit() {
    StopListeningCraft();
    ReachAndBuyState::OnStateExit();
}

// ---- LaboratoryFirstUpgradeState ----

void LaboratoryFirstUpgradeState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    // One unlocked skin is enough to skip this step; SecondVehicleCraftState asks for two.
    if (UnlockedSkinsCount() >= 1) {
        FinishNow();
        return;
    }
    BeginAtCraftStand("LaboratoryFirstUpgrade");
}

// Needs the craft to end, not just to start. A change to true gives the stand its sensor back and
// the step keeps listening; a change to false stops listening, closes the popup and finishes.
void LaboratoryFirstUpgradeState::OnCraftStateChanged(bool isCrafting) {
    if (isCrafting) {
        SetStandSensorEnabled(true);
        return;
    }
    StopListeningCraft();
    EndAtCraft(true);
}

// ---- SecondVehicleCraftState ----

void SecondVehicleCraftState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    if (UnlockedSkinsCount() >= 2) {
        FinishNow();
        return;
    }
    BeginAtCraftStand("SecondVehicleCraft");
}

// Ends at the first change, whichever way it goes, and leaves the popup as it is. The sensor is
// enabled here because no later change will be handled.
void SecondVehicleCraftState::OnCraftStateChanged(bool /*isCrafting*/) {
    SetStandSensorEnabled(true);
    StopListeningCraft();
    EndAtCraft(false);
}

// ---- LaboratoryFirstVehicleTryOnState ----

void LaboratoryFirstVehicleTryOnState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    const CharacterProgressService* progress = ServiceHub::Progress();
    if (progress && progress->CurrentSkin() == CharacterType::ThreeWheelScooter) {
        FinishNow();
        return;
    }
    targetZone = LaboratoryZone(HangarOf());
    craftStand = LaboratoryCraftStand(targetZone.Get());
    stand = LaboratoryScooterStand(targetZone.Get());
    LaboratoryStand* scooter = stand.Get();
    DistanceToCharacterHandler* sensor = scooter ? SensorOf(scooter->visualItems) : nullptr;
    if (!sensor) {
        MissingInLaboratory("LaboratoryFirstVehicleTryOn", "scooter stand");
        FinishNow();
        return;
    }
    // The craft stand is optional in this step: without it the try-on still goes ahead. When
    // present, its sensor is off and its popup closed until OnPutOn enables the sensor again.
    if (VehicleCraftStand* craft = craftStand.Get()) {
        craft->Initialize();
        if (DistanceToCharacterHandler* craftSensor = SensorOf(craft->distanceHandlingUnit))
            craftSensor->SetEnabled(false);
        craft->ForceUpdatePopupAvailability(false);
    }
    scooter->Initialize();
    sensor->SetEnabled(false);
    scooter->DistanceHandler_OnCharacterDistanceChanged(nullptr, false);
    BeginReach(nullptr, sensor->transform());
}

void LaboratoryFirstVehicleTryOnState::OpenTargetPopup() {
    LaboratoryStand* scooter = stand.Get();
    if (!scooter) return;
    // Set before the handler is called, so the flag is already in place when the stand reacts to
    // the character being near.
    scooter->shouldGiveForFree = true;
    scooter->DistanceHandler_OnCharacterDistanceChanged(nullptr, true);
}

void LaboratoryFirstVehicleTryOnState::CloseTargetPopup() {
    if (LaboratoryStand* scooter = stand.Get()) scooter->DistanceHandler_OnCharacterDistanceChanged(nullptr, false);
}

// Without a stand the flag stays false, so StopListening has nothing to remove.
void LaboratoryFirstVehicleTryOnState::StartListening() {
    LaboratoryStand* scooter = stand.Get();
    if (listeningPutOn_ || !scooter) return;
    scooter->OnItemPutOn.Subscribe(this, &LaboratoryFirstVehicleTryOnState::Stand_OnItemPutOn);
    listeningPutOn_ = true;
}

void LaboratoryFirstVehicleTryOnState::StopListening() {
    if (!listeningPutOn_) return;
    listeningPutOn_ = false;
    if (LaboratoryStand* scooter = stand.Get())
        scooter->OnItemPutOn.Unsubscribe(this, &LaboratoryFirstVehicleTryOnState::Stand_OnItemPutOn);
}

void LaboratoryFirstVehicleTryOnState::Stand_OnItemPutOn() {
    StopListening();
    OnPutOn();
}

// Gives both stands their sensors back, then reports the character as near to the scooter stand by
// hand, since its sensor was off while the player stood there. Each ref is checked again because a
// stand may be gone by now.
void LaboratoryFirstVehicleTryOnState::OnPutOn() {
    if (VehicleCraftStand* craft = craftStand.Get())
        if (DistanceToCharacterHandler* craftSensor = SensorOf(craft->distanceHandlingUnit))
            craftSensor->SetEnabled(true);
    LaboratoryStand* scooter = stand.Get();
    if (scooter) {
        if (DistanceToCharacterHandler* sensor = SensorOf(scooter->visualItems)) sensor->SetEnabled(true);
        scooter->DistanceHandler_OnCharacterDistanceChanged(nullptr, true);
    }
    currentAction = StateAction::None;
    UpdateAction();
    HidePointers();
    RaiseStateFinished();
}

// ---- VehicleMoneyStashingState ----

void VehicleMoneyStashingState::OnStateEnter(StateData* data) {
    // Cleared first so that entering the step again does not add a second cost to the old one.
    // Without a progress service, character data or a record for the next skin the target stays
    // empty; that is logged and the base is entered all the same.
    targetMoneyAmount.clear();
    const CharacterProgressService* progress = ServiceHub::Progress();
    DataHub* hub = DataHub::instance.Get();
    const CharactersData* characters = hub ? hub->Characters() : nullptr;
    const CharactersData::CharacterInfo* info =
        progress && characters ? characters->GetInfoByType(progress->NextSkin()) : nullptr;
    if (info) targetMoneyAmount.push_back(Cost{info->rechargeableInfo.craftCost, info->rechargeableInfo.currency});
    else engine::Log::Error("Tutorial step VehicleMoneyStashing: no character record for the next vehicle");
    MoneyStashingState::OnStateEnter(data);
}

}  // namespace game
