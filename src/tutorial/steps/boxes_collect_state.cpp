/*
 * Drives the four carry steps of the first tutorial over a common base that subscribes to the
 * player's pile and shows the pointers. On entry each step finds its holder in the tutorial zone
 * and hands a target to BeginCarry; from then on the pile's count events decide when it ends. A
 * step stops listening before it reports its finish, because the next step may be entered from
 * within that report. The collect step hides parts of the bay that only the delivery step's exit
 * brings back, so the steps depend on running in sequence.
 */
#include "tutorial/steps/boxes_collect_state.h"

#include <algorithm>

#include "character/boxes_holder.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "character/utilizer.h"
#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/unloading_area.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game {

// ---- CarryBoxesState ----

void CarryBoxesState::BeginCarry(engine::Transform* carryTarget) {
    // Set first, because the pointer calls below work on the target.
    target = carryTarget;
    CharacterCollectingController* collecting = player ? player->Collecting() : nullptr;
    // The pile is remembered so that StopListeningPile unsubscribes from the very object
    // subscribed to here, whatever the player holds by then.
    pile_ = collecting ? collecting->Pile() : nullptr;
    if (PileOfBoxes* pile = pile_.Get())
        pile->OnBoxesCountUpdated.Subscribe(this, &CarryBoxesState::Pile_OnCountUpdated);
    UpdatePointersVisibility(true);
    SetPointersOnTarget();
    UpdateAction();
}

void CarryBoxesState::StopListeningPile() {
    if (PileOfBoxes* pile = pile_.Get())
        pile->OnBoxesCountUpdated.Unsubscribe(this, &CarryBoxesState::Pile_OnCountUpdated);
    // Clearing the reference makes a second call harmless; a step usually stops once on finishing
    // and again on exit.
    pile_ = nullptr;
}

int CarryBoxesState::CarriedCount() const {
    // Looks the pile up afresh instead of using pile_, so the count can be read before BeginCarry
    // has set it.
    CharacterCollectingController* collecting = player ? player->Collecting() : nullptr;
    PileOfBoxes* pile = collecting ? collecting->Pile() : nullptr;
    return pile ? pile->CurrentBoxesCount() : 0;
}

void CarryBoxesState::OnStateExit() {
    UpdatePointersVisibility(false);
    StopListeningPile();
    BaseHangarState::OnStateExit();
}

// ---- BoxesCollectState ----

void BoxesCollectState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    HangarZoneController* zone = TutorialTargets::TutorialZone(tutorialData ? tutorialData->hangar : nullptr);
    area = TutorialTargets::FirstOfKindAs<UnloadingArea>(zone, UpgradeItemType::UnloadingArea);
    UnloadingArea* bay = area.Get();
    // This check also guards the fixed index 6 used below. The return matters as much as the
    // report: going on would set up a bay for a step that has already finished.
    if (!bay || int(bay->boxesSpawnPoints.size()) < PilesNeeded) {
        engine::Log::Error("Tutorial step BoxesCollect: the tutorial zone has no unloading bay with 8 piles");
        RaiseStateFinished();
        return;
    }
    TutorialTargets::SetSensorsActive(bay, true);
    TutorialTargets::SetFirstVisualActive(bay, false);
    for (int i = 0; i < int(bay->boxesSpawnPoints.size()); ++i) {
        // With 8 piles, indices 0, 1, 2 and 5 are switched off, which leaves 3, 4, 6 and 7 to
        // collect from.
        const bool kept = std::find(std::begin(KeptPiles), std::end(KeptPiles), i) != std::end(KeptPiles);
        if (PileOfBoxes* pile = bay->boxesSpawnPoints[size_t(i)].Get(); pile && !kept)
            pile->gameObject()->SetActive(false);
    }
    bay->ForceLaunchCar();
    PileOfBoxes* targetPile = bay->boxesSpawnPoints[6].Get();
    BeginCarry(targetPile ? targetPile->transform() : nullptr);
}

bool BoxesCollectState::KeptPilesEmpty() const {
    UnloadingArea* bay = area.Get();
    // No bay gives false, so the early finish cannot apply; a missing pile, by contrast, counts as
    // empty.
    if (!bay) return false;
    for (int i : KeptPiles) {
        PileOfBoxes* pile = size_t(i) < bay->boxesSpawnPoints.size() ? bay->boxesSpawnPoints[size_t(i)].Get() : nullptr;
        if (pile && pile->CurrentBoxesCount() != 0) return false;
    }
    return true;
}

void BoxesCollectState::Pile_OnBoxesCountUpdated(int amount) {
    // The second test keeps the step from waiting for boxes that are not there: with 2 carried and
    // the kept piles at 0, it finishes short of 4. Requiring at least 1 stops empty piles alone
    // from ending it while the player carries nothing.
    if (amount == TargetCount || (amount >= 1 && KeptPilesEmpty())) {
        StopListeningPile();
        RaiseStateFinished();
    }
}

// ---- BoxesLoadState ----

void BoxesLoadState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    HangarZoneController* zone = TutorialTargets::TutorialZone(tutorialData ? tutorialData->hangar : nullptr);
    transformator = TutorialTargets::FirstOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator, true);
    HangarTransformator* machine = transformator.Get();
    if (!machine || !machine->boxAddRoot) {
        engine::Log::Error("Tutorial step BoxesLoad: the tutorial zone has no open transformator");
        RaiseStateFinished();
        return;
    }
    BeginCarry(machine->boxAddRoot.Get());
}

void BoxesLoadState::Pile_OnBoxesCountUpdated(int amount) {
    // Partial unloading is ignored: going 3, 2, 1, 0, only the last event finishes the step.
    if (amount != 0) return;
    StopListeningPile();
    RaiseStateFinished();
}

// ---- OrderGetState ----

void OrderGetState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    HangarZoneController* zone = TutorialTargets::TutorialZone(tutorialData ? tutorialData->hangar : nullptr);
    transformator = TutorialTargets::FirstOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator, true);
    HangarTransformator* machine = transformator.Get();
    // The emptiness test must come before front(), which is undefined on an empty vector. A null
    // output then covers a missing machine, an empty list and a missing pile alike.
    PileOfBoxes* output =
        machine && !machine->boxesSpawnPoints.empty() ? machine->boxesSpawnPoints.front().Get() : nullptr;
    if (!output) {
        engine::Log::Error("Tutorial step OrderGet: the tutorial zone has no open transformator with an output pile");
        RaiseStateFinished();
        return;
    }
    BeginCarry(output->transform());
}

void OrderGetState::Pile_OnBoxesCountUpdated(int amount) {
    // A count of zero is no pick-up, so the step goes on listening.
    if (amount <= 0) return;
    StopListeningPile();
    RaiseStateFinished();
}

// ---- OrderDeliveryState ----

void OrderDeliveryState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    HangarZoneController* zone = TutorialTargets::TutorialZone(tutorialData ? tutorialData->hangar : nullptr);
    targetZone = zone;
    reception = TutorialTargets::FirstOfKindAs<HangarReception>(zone, UpgradeItemType::Reception, true);
    HangarReception* desk = reception.Get();
    // An empty order is refused here because front() is read just below.
    if (!desk || !desk->CurrentOrder() || desk->CurrentOrder()->empty()) {
        engine::Log::Error("Tutorial step OrderDelivery: the tutorial zone has no open reception with an order");
        RaiseStateFinished();
        return;
    }
    targetBoxesCount = desk->CurrentOrder()->front().count;
    // The baseline is taken before listening starts, so boxes carried over from the previous step
    // count: entering with 2, the first event with 1 is already a delivery.
    previousBoxesCount = CarriedCount();
    BeginCarry(desk->WorkerTargetPoint());
}

void OrderDeliveryState::Pile_OnBoxesCountUpdated(int amount) {
    // Only the direction of the change matters, not its size. With a target of 2, counts of 3, 2,
    // 1 bring it to 1 and then 0. A pick-up from 1 to 3 merely raises the baseline for the next
    // comparison.
    if (amount < previousBoxesCount) --targetBoxesCount;
    previousBoxesCount = amount;
    if (targetBoxesCount > 0) return;
    // Listening ends before the delay starts, so a change during the wait cannot schedule a second
    // finish.
    StopListeningPile();
    // The callback captures this, so it must be tracked: the step may be dropped before the delay
    // has run out.
    Track(engine::Tween::DelayedCall(FinishDelay, [this] { RaiseStateFinished(); }));
}

void OrderDeliveryState::OnStateExit() {
    // A repeated exit must not run the restoration again, as it would switch sensors and piles
    // back on over whatever a later step has set.
    if (IsExited()) return;
    BaseHangarState::OnStateExit();
    HangarZoneController* zone = targetZone.Get();
    // The stored zone is empty if entry found none or the object has gone; the lookup then gives
    // the restoration another chance to find it.
    if (!zone) zone = TutorialTargets::TutorialZone(tutorialData ? tutorialData->hangar : nullptr);
    for (UpgradableItem* item : TutorialTargets::Items(zone)) {
        TutorialTargets::SetFirstSensorActive(item, true);
        TutorialTargets::SetFirstSensorEnabled(item, true);
    }
    if (zone)
        for (const auto& bin : zone->Trashbins())
            if (Utilizer* utilizer = bin.Get()) utilizer->gameObject()->SetActive(true);
    TutorialTargets::SetOtherZonesSensorsActive(tutorialData ? tutorialData->hangar : nullptr, zone, true);
    if (UnloadingArea* bay = TutorialTargets::FirstOfKindAs<UnloadingArea>(zone, UpgradeItemType::UnloadingArea)) {
        // Reactivates every pile, including 0, 1, 2 and 5 that the collect step switched off.
        for (const auto& ref : bay->boxesSpawnPoints)
            if (PileOfBoxes* pile = ref.Get()) pile->gameObject()->SetActive(true);
        bay->ChangeCounterState(false);
    }
    // This exit calls BaseHangarState directly and bypasses CarryBoxesState::OnStateExit, so that
    // method's clean-up is repeated here. Without it the pile would keep a subscription to a
    // dropped step.
    StopListeningPile();
    UpdatePointersVisibility(false);
}

}  // namespace game
