/*
 * Runs two purchase steps that share the reach-and-buy cycle but end differently. The
 * transformator step finishes with the purchase itself. The reception step overrides
 * OnItemUpgraded to stay alive after it: LaunchClient sends a customer and sets
 * shouldCheckReception, Update then watches the desk, and OrderFilled ends the step.
 */
#include "tutorial/steps/reception_unlock_state.h"

#include <vector>

#include "hangar/hangar.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_customers_service.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "platform/core/log.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/steps/tutorial_targets.h"
#include "tutorial/tutorial_steps_controller.h"

namespace game {

namespace {

// Gives an empty list for a null zone and leaves out receptions that no longer exist.
std::vector<HangarReception*> ZoneReceptions(HangarZoneController* zone) {
    std::vector<HangarReception*> out;
    if (!zone) return out;
    for (const auto& ref : zone->Receptions())
        if (HangarReception* reception = ref.Get()) out.push_back(reception);
    return out;
}

}  // namespace

// ---- ReceptionUnlockState ----

void ReceptionUnlockState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    HangarZoneController* zone = TutorialTargets::TutorialZone(HangarOf());
    firstReception = TutorialTargets::FirstInBuyOrder(ZoneReceptions(zone));
    transformator = TutorialTargets::FirstInBuyOrder(
        TutorialTargets::ItemsOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator));
    // The transformator is required as well, although it is not bought here: its output box type
    // decides the customer's order.
    if (!firstReception || !transformator) {
        engine::Log::Error("Tutorial step ReceptionUnlock: the tutorial zone lacks a reception or a transformator");
        FinishNow();
        return;
    }
    TutorialTargets::SetSensorsActive(firstReception.Get(), true);
    TutorialTargets::SetFirstSensorEnabled(firstReception.Get(), false);
    TutorialTargets::SetFirstSensorEnabled(transformator.Get(), false);
    BeginReach(firstReception.Get());
}

void ReceptionUnlockState::Update() {
    ReachAndBuyState::Update();
    // Until the purchase has set the flag, an order at the desk is not looked at.
    if (!shouldCheckReception || IsFinished()) return;
    HangarReception* reception = firstReception.Get();
    // A missing or empty order means the customer has not ordered yet, so the check repeats on the
    // next Update.
    if (reception && reception->CurrentOrder() && !reception->CurrentOrder()->empty()) OrderFilled();
}

// Replaces the base version without calling it, because that one would finish the step at the
// purchase. Listening has already stopped by the time this runs.
void ReceptionUnlockState::OnItemUpgraded() {
    TutorialTargets::ResetFirstVisual(firstReception.Get());
    TutorialTargets::SetFirstVisualActive(firstReception.Get(), false);
    // Leaving Buy also makes TagrteNotReached ignore the player walking away during the wait.
    currentAction = StateAction::Wait;
    UpdateAction();
    if (!LaunchClient()) {
        // No customer can come: the step would wait for ever.
        OrderFilled();
        return;
    }
    HidePointers();
}

bool ReceptionUnlockState::LaunchClient() {
    // Set even if sending fails below; the caller then goes through OrderFilled, which clears it
    // again.
    shouldCheckReception = true;
    HangarTutorialControllerNew* controller = tutorialData ? tutorialData->controller : nullptr;
    HangarCustomersService* customers = controller ? controller->HangarCustomersService() : nullptr;
    HangarReception* reception = firstReception.Get();
    HangarTransformator* machine = transformator.Get();
    if (!customers || !reception || !machine) {
        engine::Log::Error("Tutorial step ReceptionUnlock: no customers service to send the first customer");
        return false;
    }
    HangarCustomer::CustomerOrder line;
    line.count = 1;
    // Asks for what the chosen transformator puts out, so that machine can supply the one box
    // ordered.
    line.itemType = machine->OutputBoxType();
    customers->ForceSendCustomer(reception, {line});
    return true;
}

void ReceptionUnlockState::OrderFilled() {
    // Cleared before finishing, so Update cannot end the step a second time.
    shouldCheckReception = false;
    HidePointers();
    RaiseStateFinished();
}

// ---- TransformatorUnlockState ----

void TransformatorUnlockState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    HangarZoneController* zone = TutorialTargets::TutorialZone(HangarOf());
    transformator = TutorialTargets::FirstInBuyOrder(
        TutorialTargets::ItemsOfKindAs<HangarTransformator>(zone, UpgradeItemType::Transformator));
    if (!transformator) {
        engine::Log::Error("Tutorial step UnpackerUnlock: the tutorial zone has no transformator");
        FinishNow();
        return;
    }
    TutorialTargets::SetSensorsActive(transformator.Get(), true);
    TutorialTargets::SetFirstSensorEnabled(transformator.Get(), false);
    BeginReach(transformator.Get());
}

// Called after the base has reset the first visual, so the deactivation is what remains.
void TransformatorUnlockState::CompletionExtras() { TutorialTargets::SetFirstVisualActive(transformator.Get(), false); }

}  // namespace game
