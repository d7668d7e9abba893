/*
 * Plays two tutorial dialogues while world input is blocked. Each step's entry blocks input,
 * prepares the scene and schedules StartDialogue after a short delay; from there the end of one
 * line asks for the next, until EndDialogue cleans up and finishes the step. EndDialogue and
 * OnStateExit share the blocked flag and the bubble ref, so whichever runs second finds nothing
 * left to undo.
 */
#include "tutorial/steps/first_dialogue_state.h"

#include "character/player_character.h"
#include "character/utilizer.h"
#include "framework/input_manager.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_customers_service.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/unloading_area.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/resources.h"
#include "platform/tween/transform_tweens.h"
#include "tutorial/hangar_tutorial_controller_new.h"
#include "tutorial/steps/tutorial_targets.h"
#include "tutorial/tutorial_steps_controller.h"
#include "tutorial/tutorial_views.h"

namespace game {

namespace {

InputManager* Input() {
    if (InputManager* input = ServiceHub::InputManager()) return input;
    UiManager* ui = UiManager::Instance();
    return ui ? ui->InputManager() : nullptr;
}

}  // namespace

// ---- DialogueStepState ----

void DialogueStepState::BlockInput() {
    if (InputManager* input = Input()) input->ChangeInputState(false);
    inputBlocked_ = true;
}

// The flag makes this work once per block. After EndDialogue has allowed input, the call from
// OnStateExit returns early instead of enabling input that something else may have blocked
// meanwhile.
void DialogueStepState::AllowInput() {
    if (!inputBlocked_) return;
    inputBlocked_ = false;
    if (InputManager* input = Input()) input->ChangeInputState(true);
}

void DialogueStepState::StartDialogue(const std::vector<std::string>* lines) {
    // Keeps the pointer, not a copy, so the lines must outlive the dialogue.
    lines_ = lines;
    const game::TutorialData* data = tutorialData ? tutorialData->data : nullptr;
    CharacterRoots* roots = player ? player->Roots() : nullptr;
    engine::Template bubbleTemplate = data ? engine::Resources::Load(data->ingameDialoguePopup) : engine::Template();
    engine::GameObject* bubble =
        bubbleTemplate && roots ? engine::Instantiate(bubbleTemplate, roots->PopupRoot()) : nullptr;
    DialoguePopup* popup = bubble ? bubble->GetComponent<DialoguePopup>() : nullptr;
    // Stored before the popup check, so a bubble that lacks a DialoguePopup is still destroyed by
    // EndDialogue.
    bubble_ = bubble;
    if (!popup) {
        engine::Log::Error("Tutorial dialogue: no speech bubble (DialoguePopup) to show the lines in");
        EndDialogue();
        return;
    }
    CreateDialoguePhrase(0, popup);
}

// Advances by calling itself from the popup's callback. With two lines, indexes 0 and 1 are shown
// and index 2 ends the dialogue; a null or empty list ends it at index 0.
void DialogueStepState::CreateDialoguePhrase(size_t index, DialoguePopup* popup) {
    if (lines_ && index < lines_->size()) {
        // The callback fires later, when the bubble may be destroyed or the step exited, so it
        // holds a Ref and checks both before going on.
        engine::Ref<DialoguePopup> ref = popup;
        popup->Initialize((*lines_)[index], LineTime, [this, index, ref] {
            if (DialoguePopup* live = ref.Get(); live && !IsExited()) CreateDialoguePhrase(index + 1, live);
        });
        return;
    }
    EndDialogue();
}

// The finish is raised last. If it leads straight into a step that blocks input, allowing input
// afterwards would undo that step's block.
void DialogueStepState::EndDialogue() {
    AllowInput();
    if (engine::GameObject* bubble = bubble_.Get()) engine::Destroy(bubble);
    bubble_ = nullptr;
    RaiseStateFinished();
}

void DialogueStepState::OnStateExit() {
    if (IsExited()) return;
    BaseHangarState::OnStateExit();
    if (engine::GameObject* bubble = bubble_.Get()) engine::Destroy(bubble);
    bubble_ = nullptr;
    AllowInput();
}

// ---- FirstDialogueState ----

void FirstDialogueState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    BlockInput();
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    HangarZoneController* zone = TutorialTargets::TutorialZone(hangar);
    TutorialTargets::SetOtherZonesSensorsActive(hangar, zone, false);
    TutorialTargets::SetZoneItemsSensorsActive(zone, false);
    if (UnloadingArea* bay = TutorialTargets::FirstOfKindAs<UnloadingArea>(zone, UpgradeItemType::UnloadingArea))
        bay->ChangeCounterState(true);
    if (zone)
        for (const auto& bin : zone->Trashbins())
            if (Utilizer* utilizer = bin.Get()) utilizer->gameObject()->SetActive(false);
    // With no tutorial data StartDialogue finds no bubble template and ends the dialogue, so the
    // step still finishes and input comes back.
    const game::TutorialData* tutorial = tutorialData ? tutorialData->data : nullptr;
    Track(engine::Tween::DelayedCall(
        BubbleDelay, [this, tutorial] { StartDialogue(tutorial ? &tutorial->firstDialogueSequence : nullptr); }));
    UpdateAction();
}

// ---- ClientApproachState ----

void ClientApproachState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    BlockInput();
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    engine::Transform* runPoint = hangar ? hangar->FirstClientRunPoint() : nullptr;
    if (player && runPoint) {
        engine::Vector3 direction = runPoint->position() - player->transform()->position();
        // Height is dropped so the turn stays level. A length of almost zero is skipped because it
        // gives no direction to look in.
        direction.y = 0;
        if (engine::Math::Magnitude(direction) > 1e-4f) {
            const engine::Quaternion look = engine::Math::LookRotation(engine::Math::Normalized(direction));
            engine::DORotate(player->transform(), look, TurnTime).SetDelay(TurnDelay);
        }
    }

    HangarZoneController* zone = TutorialTargets::TutorialZone(hangar);
    std::vector<HangarReception*> receptions;
    if (zone)
        for (const auto& ref : zone->Receptions())
            if (HangarReception* reception = ref.Get()) receptions.push_back(reception);
    HangarReception* reception = TutorialTargets::FirstInBuyOrder(receptions);
    HangarTutorialControllerNew* controller = tutorialData ? tutorialData->controller : nullptr;
    HangarCustomersService* customers = controller ? controller->HangarCustomersService() : nullptr;
    // A missing part is logged and no customer is sent, but the dialogue below still runs and
    // finishes the step.
    if (customers && runPoint && reception)
        customers->ForceSendCustomerOnPosition(runPoint->position(), true, reception);
    else
        engine::Log::Error(
            "Tutorial step ClientApproach: no reception, run point or customers service for the first client");

    const game::TutorialData* tutorial = tutorialData ? tutorialData->data : nullptr;
    engine::Tween delay = engine::Tween::DelayedCall(
        BubbleDelay, [this, tutorial] { StartDialogue(tutorial ? &tutorial->clientDialogueSequence : nullptr); });
    // The link ends the delay together with the controller's object; Track covers the step's own
    // exit.
    if (engine::GameObject* owner = ControllerObject()) delay.SetLink(owner);
    Track(delay);
}

}  // namespace game
