/*
 * Runs the saving and buying steps around one shared helper, SecondTutorialFocus. A step first
 * calls Select to find the stations, then Apply to narrow the scene to the taught one, and on exit
 * Undo, which walks the same sensors with the opposite flag. The two base states own this
 * sequence, while the small derived classes supply only the name, station, lock and price. When
 * Select fails, Apply is skipped, and Undo then does nothing.
 */
#include "tutorial/steps/transformator_money_stashing_state.h"

#include <string>

#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/log.h"
#include "tutorial/hangar_tutorial_state_data.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game {

// ---- SecondTutorialFocus ----

bool SecondTutorialFocus::Select(Hangar* hangar, const char* stepName) {
    // Kept for Undo, which has to reach the other zones again after the step's data is gone.
    hangar_ = hangar;
    zone = TutorialTargets::TutorialZone(hangar);
    // The last argument asks for unlocked items only, so a station that exists but is still locked
    // counts as missing.
    transformator =
        TutorialTargets::FirstOfKindAs<HangarTransformator>(zone.Get(), UpgradeItemType::Transformator, true);
    reception = TutorialTargets::FirstOfKindAs<HangarReception>(zone.Get(), UpgradeItemType::Reception, true);
    if (transformator && reception) return true;
    engine::Log::Error(std::string("Tutorial step ") + stepName +
                       ": the tutorial zone lacks an open transformator or an open reception");
    return false;
}

// Depends on taught_, so Apply has to store it before the sensors are touched.
UpgradableItem* SecondTutorialFocus::HiddenStation() const {
    return taught_ == Station::Transformator ? static_cast<UpgradableItem*>(reception.Get())
                                             : static_cast<UpgradableItem*>(transformator.Get());
}

// Serves both directions: Apply passes false and Undo passes true. No earlier sensor state is
// recorded.
void SecondTutorialFocus::SetFocusSensorsActive(bool active) const {
    TutorialTargets::SetOtherZonesSensorsActive(hangar_.Get(), zone.Get(), active);
    for (UpgradableItem* item : TutorialTargets::Items(zone.Get()))
        if (!item->IsUnlocked() || item->ItemType() == UpgradeItemType::UnloadingArea)
            TutorialTargets::SetSensorsActive(item, active);
    // The hidden station is open, so the loop above passes it by; it loses just its first sensor.
    TutorialTargets::SetFirstSensorActive(HiddenStation(), active);
}

void SecondTutorialFocus::Apply(Station taught, Lock lock) {
    // Remembered so that Undo picks the same hidden station and releases the same lock.
    taught_ = taught;
    lock_ = lock;
    applied_ = true;
    SetFocusSensorsActive(false);
    // Both locks sit on the transformator, even in steps that teach the reception; those use
    // Lock::None and set neither.
    if (HangarTransformator* machine = transformator.Get()) {
        if (lock == Lock::WorkerUpgrade) machine->SetIsWorkerUpgradeLocked(true);
        if (lock == Lock::Upgrade) machine->SetIsUpgradeLocked(true);
    }
}

void SecondTutorialFocus::Undo() {
    // Covers an exit after a failed Select as well as a second call.
    if (!applied_) return;
    applied_ = false;
    SetFocusSensorsActive(true);
    if (HangarTransformator* machine = transformator.Get()) {
        if (lock_ == Lock::WorkerUpgrade) machine->SetIsWorkerUpgradeLocked(false);
        if (lock_ == Lock::Upgrade) machine->SetIsUpgradeLocked(false);
    }
}

// ---- money-stashing steps ----

void SecondTutorialMoneyState::OnStateEnter(StateData* data) {
    auto* record = dynamic_cast<HangarTutorialStateData*>(data);
    // A null or foreign data record gives a null hangar, which yields a null zone and null
    // stations, so Select logs and returns false.
    if (!focus_.Select(record ? record->hangar : nullptr, StepName())) {
        // An empty price is covered: the step finishes during the money-stashing entry.
        targetMoneyAmount.clear();
        MoneyStashingState::OnStateEnter(data);
        return;
    }
    // Price reads these references, so they must be filled before it is called below.
    zone = focus_.Zone();
    reception = focus_.Reception();
    transformator = focus_.Transformator();
    // Comes before the base entry because that entry can already finish the step when the price is
    // covered; the exit then finds a focus to undo.
    focus_.Apply(Taught(), StepLock());
    targetMoneyAmount = Price();
    MoneyStashingState::OnStateEnter(data);
}

void SecondTutorialMoneyState::OnStateExit() {
    // Tested before the base exit, so a repeated call neither runs that exit again nor touches the
    // sensors.
    if (IsExited()) return;
    MoneyStashingState::OnStateExit();
    focus_.Undo();
}

std::vector<Cost> TransformatorMoneyStashingState::Price() const {
    HangarTransformator* machine = transformator.Get();
    // Without a machine the price is empty, which counts as covered.
    return machine ? machine->NextUpgradeCost() : std::vector<Cost>{};
}

std::vector<Cost> WorkerMoneyStashingState::Price() const {
    HangarTransformator* machine = transformator.Get();
    return machine ? machine->NextWorkerUpgradeCost() : std::vector<Cost>{};
}

std::vector<Cost> ReceptionWorkerMoneyStashingState::Price() const {
    HangarReception* desk = reception.Get();
    return desk ? desk->NextWorkerUpgradeCost() : std::vector<Cost>{};
}

// ---- reach-and-buy steps ----

UpgradableItem* SecondTutorialBuyState::TaughtItem() const {
    // Null until OnStateEnter has copied the stations from the focus.
    return Taught() == SecondTutorialFocus::Station::Transformator ? static_cast<UpgradableItem*>(transformator.Get())
                                                                   : static_cast<UpgradableItem*>(reception.Get());
}

void SecondTutorialBuyState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    // Unlike the saving steps, this one runs the base entry first and takes the hangar from
    // HangarOf.
    if (!focus_.Select(HangarOf(), StepName())) {
        FinishNow();
        return;
    }
    targetZone = focus_.Zone();
    transformator = focus_.Transformator();
    reception = focus_.Reception();
    focus_.Apply(Taught(), StepLock());
    UpgradableItem* item = TaughtItem();
    // Activates the scene objects before the next line disables the first sensor's component; the
    // object stays active and its transform remains usable as the walk target.
    if (ShowsAllTargetSensors()) TutorialTargets::SetSensorsActive(item, true);
    TutorialTargets::SetFirstSensorEnabled(item, false);
    BeginReach(item);
}

void SecondTutorialBuyState::OnStateExit() {
    if (IsExited()) return;
    // Listening ends before the sensors come back, so restoring them cannot be taken for progress
    // in this step.
    StopListening();
    focus_.Undo();
    // After a failed Select the item is null and this call does nothing.
    TutorialTargets::SetFirstSensorEnabled(TaughtItem(), true);
    ReachAndBuyState::OnStateExit();
}

}  // namespace game
