/*
 * Moves a step between ReachTarget and Buy as the player comes and goes, and finishes it on the
 * matching purchase. The listener exists only during Buy, and listening_ keeps subscribing and
 * unsubscribing paired. Popup, listener and completion are virtual, so derived steps can swap them
 * while the transitions stay here.
 */
#include "tutorial/steps/reach_and_buy_state.h"

#include "hangar/hangar.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game {

void ReachAndBuyState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    // Stays null without tutorial data; StartListening then subscribes to nothing.
    hangarRef_ = tutorialData ? tutorialData->hangar : nullptr;
}

void ReachAndBuyState::OnStateExit() {
    StopListening();
    HidePointers();
    BaseHangarState::OnStateExit();
}

void ReachAndBuyState::BeginReach(UpgradableItem* item) {
    BeginReach(item, TutorialTargets::FirstSensorTransform(item));
}

void ReachAndBuyState::BeginReach(UpgradableItem* item, engine::Transform* walkTarget) {
    // Stored before the announcement, since the popup calls and the purchase filter both rely on
    // it.
    buyTarget_ = item;
    currentAction = StateAction::ReachTarget;
    target = walkTarget;
    ShowPointers();
    UpdateAction();
}

void ReachAndBuyState::TargetReached() {
    if (currentAction != StateAction::ReachTarget || IsFinished()) return;
    currentAction = StateAction::Buy;
    OpenTargetPopup();
    UpdateAction();
    StartListening();
}

void ReachAndBuyState::TagrteNotReached() {
    // Ignored in any action but Buy, so a step that moved on to Wait is not sent back to
    // ReachTarget.
    if (currentAction != StateAction::Buy || IsFinished()) return;
    StopListening();
    currentAction = StateAction::ReachTarget;
    CloseTargetPopup();
    UpdateAction();
}

void ReachAndBuyState::Hangar_OnItemUpgraded(UpgradableItem* item, bool /*isForce*/) {
    // The hangar reports other items too; only the awaited one counts.
    if (!item || item != buyTarget_.Get()) return;
    StopListening();
    OnItemUpgraded();
}

void ReachAndBuyState::OnItemUpgraded() {
    UpgradableItem* item = buyTarget_.Get();
    TutorialTargets::ResetFirstVisual(item);
    // Runs before UpdateAction so that an action set by the override, such as Wait, is the one
    // announced.
    CompletionExtras();
    UpdateAction();
    HidePointers();
    CompleteAfterPurchase();
}

void ReachAndBuyState::CompleteAfterPurchase() { RaiseStateFinished(); }

void ReachAndBuyState::OpenTargetPopup() {
    if (UpgradableItem* item = buyTarget_.Get()) item->ForceUpdatePopupAvailability(true);
}

void ReachAndBuyState::CloseTargetPopup() {
    if (UpgradableItem* item = buyTarget_.Get()) item->ForceUpdatePopupAvailability(false);
}

void ReachAndBuyState::ShowPointers() {
    UpdatePointersVisibility(true);
    SetPointersOnTarget();
}

void ReachAndBuyState::HidePointers() { UpdatePointersVisibility(false); }

void ReachAndBuyState::StartListening() {
    Hangar* hangar = hangarRef_.Get();
    if (listening_ || !hangar) return;
    hangar->OnItemUpgraded.Subscribe(this, &ReachAndBuyState::Hangar_OnItemUpgraded);
    listening_ = true;
}

void ReachAndBuyState::StopListening() {
    if (!listening_) return;
    // Cleared first, so a second call, for example from the exit after a purchase, does nothing.
    listening_ = false;
    if (Hangar* hangar = hangarRef_.Get())
        hangar->OnItemUpgraded.Unsubscribe(this, &ReachAndBuyState::Hangar_OnItemUpgraded);
}

}  // namespace game
