/*
 * Runs the tutorial steps for special events: a tap on an event button, the full-reception popup,
 * collecting from a full reception and a one-time vehicle reveal. A step starts its event or
 * subscribes to the signal it waits for, and ends through RaiseStateFinished. Flags record what it
 * has changed or subscribed to, such as the adverts block, fade, camera and input, so that
 * OnStateExit can undo it even when the step is dropped midway. The function at the end ties the
 * classes to their HangarQuestState values.
 */
#include "tutorial/event_tutorial_states.h"

#include "character/character_services.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/laboratory_stand.h"
#include "facilities/vip_customer.h"
#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "framework/tutorial_data.h"
#include "framework/ui_manager.h"
#include "hangar/game_notification.h"
#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_screen.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/reception_full_popup.h"
#include "hangar/receptions_fill_handler.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/time/time.h"
#include "tutorial/hangar_tutorial_state_creator.h"
#include "tutorial/tutorial_listener_helpers.h"

namespace game {

namespace {

constexpr float kFadeTime = 0.3f;
// Layer given to the event's badge while the fade is on; RestoreFade passes -1 when the fade goes.
constexpr int kBadgeLayer = 25;
constexpr float kAfterTapDelay = 0.3f;

// Null when there is no UI manager, no active screen, or the active screen carries no
// HangarScreen, so callers test the result.
HangarScreen* ActiveHangarScreen() {
    UiManager* ui = UiManager::Instance();
    engine::GameObject* screen = ui ? ui->ActiveScreen() : nullptr;
    return screen ? screen->GetComponent<HangarScreen>() : nullptr;
}

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

// The finger template under `root`, at the root's position; null without a template or root.
engine::GameObject* InstantiateFinger(const HangarTutorialStateData* record, engine::Transform* root) {
    if (!root || !record || !record->data) return nullptr;
    engine::GameObject* finger = engine::Instantiate(engine::Resources::Load(record->data->tutorialFinger), root);
    if (finger) finger->transform()->SetPosition(root->position());
    return finger;
}

}  // namespace

// ---- event button ----

void EventButtonClickState::OnStateEnter(StateData* data) {
    // The base call comes first because PrepareEvent and the finger both read the tutorialData it
    // sets.
    BaseHangarState::OnStateEnter(data);
    if (HangarEvents* hub = Hub()) {
        // The address of blockerId_ identifies this step's block, so the release on exit must pass
        // the same address.
        hub->BlockTimeoutInter(&blockerId_, true);
        advertsBlocked_ = true;
    }
    UpdateAction();
    // PrepareEvent brings about the situation the button reports. When it cannot, the step
    // finishes at once, with no fade and no finger; the adverts block taken above is released on
    // exit.
    if (!PrepareEvent()) {
        RaiseStateFinished();
        return;
    }

    engine::Sequence sequence = engine::Tween::NewSequence();
    sequence.AppendCallback([this] {
        if (UiManager* ui = UiManager::Instance()) ui->SetTutoialFadeState(true, kFadeTime);
        if (HangarScreen* screen = ActiveHangarScreen())
            if (GameNotificationsController* badges = screen->NotificationsController())
                badges->SetNotificationLayer(EventType(), kBadgeLayer);
        // Set inside the callback, so an exit before the sequence gets here has no fade to undo.
        fadeOn_ = true;
    });
    sequence.AppendInterval(WaitBeforeFinger());
    sequence.AppendCallback([this] { ShowFinger(); });
    sequence.SetUpdate(true);
    if (engine::GameObject* owner = ControllerObject()) sequence.SetLink(owner);
    // The callbacks capture this, so the sequence must die with the step; tracking it lets the
    // exit kill it.
    Track(sequence);
}

// Picks the reception to report as full: the first one already full in an unlocked zone, else a
// fallback from the First zone. The fallback is filled by force, so on success there is a full
// reception for the event button to point at.
bool EventButtonClickState::PrepareEvent() {
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    if (!hangar) return false;
    HangarReception* chosen = nullptr;
    for (HangarZoneController* zone : hangar->Zones()) {
        if (!zone || !zone->IsUnlocked()) continue;
        for (const engine::Ref<HangarReception>& ref : zone->Receptions())
            if (HangarReception* r = ref.Get(); r && r->IsMaxCapacityReached()) {
                chosen = r;
                break;
            }
        // The inner break leaves just the receptions loop; this one ends the walk over zones.
        if (chosen) break;
    }
    // Else the first zone's reception with "1" in its id, or its first reception when none has one.
    HangarZoneController* first = chosen ? nullptr : hangar->GetZoneByType(HangarZoneType::First);
    // Null when a full reception was found above, which skips the fallback search.
    if (first) {
        HangarReception* fallback = nullptr;
        for (const engine::Ref<HangarReception>& ref : first->Receptions()) {
            HangarReception* r = ref.Get();
            if (!r) continue;
            if (!fallback) fallback = r;
            // This is a plain substring test, so an id ending in 10 or 21 matches as well as one
            // ending in 1; the first match in list order wins.
            if (r->ItemId().find('1') != std::string::npos) {
                chosen = r;
                break;
            }
        }
        if (!chosen) chosen = fallback;
    }
    if (!chosen) {
        engine::Log::Error("Full-reception tutorial: no reception to fill; the step is skipped");
        return false;
    }
    // A reception that is already full is left as it is.
    if (!chosen->IsMaxCapacityReached()) chosen->ForceSetFilled();
    return true;
}

engine::Transform* EventButtonClickState::EventButtonRoot(HangarScreen& screen) const {
    return screen.GetEventButtonRoot(NotificationType::ReceptionMoney);
}

// Stops the game and starts waiting for the tap. Listening begins here and not on entry, so a tap
// made before the finger appears does not count as the tutorial's tap.
void EventButtonClickState::ShowFinger() {
    // From here the game stands still until the tap handler or OnStateExit sets the scale back to
    // 1.
    engine::Time::SetTimeScale(0);
    timeStopped_ = true;
    HangarScreen* screen = ActiveHangarScreen();
    if (engine::Transform* root = screen ? EventButtonRoot(*screen) : nullptr)
        finger = InstantiateFinger(tutorialData, root);
    SetListening(true);
    waitingForTap_ = true;
}

void EventButtonClickState::SetListening(bool listen) {
    HangarEvents* hub = Hub();
    // Repeated calls with the same value do nothing, which keeps at most one subscription. Without
    // a hub the flag keeps its old value.
    if (!hub || listen == listening_) return;
    if (listen) hub->OnEventPointerAsked.Subscribe(this, &EventButtonClickState::HangarEvents_OnEventPointerAsked);
    else hub->OnEventPointerAsked.Unsubscribe(this, &EventButtonClickState::HangarEvents_OnEventPointerAsked);
    listening_ = listen;
}

void EventButtonClickState::RestoreFade() {
    // Both the tap handler and the exit call this; the flag lets just the first of them undo the
    // fade and the badge layer.
    if (!fadeOn_) return;
    fadeOn_ = false;
    if (UiManager* ui = UiManager::Instance()) ui->SetTutoialFadeState(false, kFadeTime);
    if (HangarScreen* screen = ActiveHangarScreen())
        if (GameNotificationsController* badges = screen->NotificationsController())
            badges->SetNotificationLayer(EventType(), -1);
}

void EventButtonClickState::HangarEvents_OnEventPointerAsked(HangarZoneType, NotificationType type) {
    // Pointers asked for other notification types leave the step waiting.
    if (type != EventType() || IsExited()) return;
    // Unsubscribed first, so a second tap during the delay below cannot schedule a second finish.
    SetListening(false);
    waitingForTap_ = false;
    if (engine::GameObject* f = finger.Get()) engine::Destroy(f);
    finger.Reset();
    // Time runs again before the delayed call is created, and the fade is lifted in the same pass.
    engine::Time::SetTimeScale(1);
    timeStopped_ = false;
    RestoreFade();
    // The finish comes 0.3 after the tap. The step is announced once more just before it, and
    // RaiseStateFinished stays last because the controller may exit the step inside that call.
    engine::Tween call = engine::Tween::DelayedCall(kAfterTapDelay, [this] {
        UpdateAction();
        RaiseStateFinished();
    });
    if (engine::GameObject* owner = ControllerObject()) call.SetLink(owner);
    Track(call);
}

void EventButtonClickState::OnStateExit() {
    // Tested before the base call, which sets the exited flag; testing afterwards would skip all
    // the cleanup below.
    if (IsExited()) return;
    BaseHangarState::OnStateExit();
    if (advertsBlocked_)
        if (HangarEvents* hub = Hub()) hub->BlockTimeoutInter(&blockerId_, false);
    advertsBlocked_ = false;
    // The cleanup repeats what the tap handler does, because the step can be exited before any
    // tap. After a tap these calls find the flags already cleared.
    SetListening(false);
    waitingForTap_ = false;
    if (engine::GameObject* f = finger.Get()) engine::Destroy(f);
    finger.Reset();
    RestoreFade();
    // The scale is set to 1 outright, not to a value remembered from before the step.
    engine::Time::SetTimeScale(1);
    timeStopped_ = false;
}

// Starts the VIP event in place of filling a reception; the rest of the flow, from the fade to the
// tap, is the base step's.
bool VipEventButtonClickState::PrepareEvent() {
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    EmergencyEventsController* emergencies = hangar ? hangar->EmergencyEventsController() : nullptr;
    if (!emergencies) {
        engine::Log::Error("VIP tutorial: the hangar has no emergencies controller; the step is skipped");
        return false;
    }
    emergencies->VipIsComing();
    return true;
}

engine::Transform* VipEventButtonClickState::EventButtonRoot(HangarScreen& screen) const {
    // The VIP button is looked up by zone and type together, unlike the reception button, which is
    // looked up by type alone.
    return screen.GetEventButtonRoot(HangarZoneType::Cabinet, NotificationType::Vip);
}

bool FireEventButtonClickState::PrepareEvent() {
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    EmergencyEventsController* emergencies = hangar ? hangar->EmergencyEventsController() : nullptr;
    if (!emergencies) {
        engine::Log::Error("Fire tutorial: the hangar has no emergencies controller; the step is skipped");
        return false;
    }
    // Puts the hangar into the fire event before the finger is shown, so the tutorial is about a
    // fire that is really running.
    emergencies->Fire();
    return true;
}

engine::Transform* FireEventButtonClickState::EventButtonRoot(HangarScreen& screen) const {
    // The fire button is requested with zone None.
    return screen.GetEventButtonRoot(HangarZoneType::None, NotificationType::Fire);
}

// ---- receptions-full popup ----

void ReceptionPopupStateBase::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    if (HangarEvents* hub = Hub()) {
        hub->BlockTimeoutInter(&blockerId_, true);
        advertsBlocked_ = true;
    }
    // Subscribed before UpdateAction, so a popup opened in response to the announcement is still
    // noticed.
    if (UiManager* ui = UiManager::Instance()) {
        ui->OnPopupShown.Subscribe(this, &ReceptionPopupStateBase::UiManager_OnPopupShown);
        shownSubscribed_ = true;
    }
    UpdateAction();
}

void ReceptionPopupStateBase::UiManager_OnPopupShown(PopupType type) {
    if (type != PopupType::ReceptionFull || IsExited()) return;
    UiManager* ui = UiManager::Instance();
    // One popup is enough: unsubscribing here keeps a later opening from placing a second finger
    // and subscribing the subclass again.
    if (ui && shownSubscribed_) ui->OnPopupShown.Unsubscribe(this, &ReceptionPopupStateBase::UiManager_OnPopupShown);
    shownSubscribed_ = false;
    if (engine::GameObject* popup = ui ? ui->ActivePopup() : nullptr) OnReceptionPopupShown(*popup);
}

// The finger is not stored, so the step does not destroy it itself; it is a child of the popup's
// button root. A null root places no finger.
void ReceptionPopupStateBase::PlaceFinger(engine::Transform* root) { InstantiateFinger(tutorialData, root); }

void ReceptionPopupStateBase::OnStateExit() {
    if (IsExited()) return;
    BaseHangarState::OnStateExit();
    if (advertsBlocked_)
        if (HangarEvents* hub = Hub()) hub->BlockTimeoutInter(&blockerId_, false);
    advertsBlocked_ = false;
    if (shownSubscribed_)
        if (UiManager* ui = UiManager::Instance())
            ui->OnPopupShown.Unsubscribe(this, &ReceptionPopupStateBase::UiManager_OnPopupShown);
    shownSubscribed_ = false;
    // Lets the subclass drop the subscription it made once the popup was shown; it does nothing if
    // the popup never came.
    StopWaiting();
}

void ReceptionPopupSelfState::OnReceptionPopupShown(engine::GameObject& popup) {
    if (UiManager* ui = UiManager::Instance()) {
        // Subscribed once the popup is up, so closings from before that are not counted.
        ui->OnPopupClosed.Subscribe(this, &ReceptionPopupSelfState::UiManager_OnPopupClosed);
        closedSubscribed_ = true;
    }
    ReceptionFullPopup* view = popup.GetComponent<ReceptionFullPopup>();
    // Without the popup component there is no finger, but the step still waits for the popup to
    // close.
    PlaceFinger(view ? view->CloseButtonRoot() : nullptr);
}

void ReceptionPopupSelfState::UiManager_OnPopupClosed(PopupType type) {
    if (type != PopupType::ReceptionFull) return;
    // Unsubscribed before the raise, since the controller may exit this step and launch the next
    // one inside it.
    StopWaiting();
    RaiseStateFinished();
}

void ReceptionPopupSelfState::StopWaiting() {
    if (!closedSubscribed_) return;
    if (UiManager* ui = UiManager::Instance())
        ui->OnPopupClosed.Unsubscribe(this, &ReceptionPopupSelfState::UiManager_OnPopupClosed);
    closedSubscribed_ = false;
}

void ClearReceptionsPopupState::OnReceptionPopupShown(engine::GameObject& popup) {
    if (HangarEvents* hub = Hub()) {
        // This step ends when all receptions are cleared. Closing the popup alone does not finish
        // it.
        hub->OnAllReceptionsCleared.Subscribe(this, &ClearReceptionsPopupState::HangarEvents_OnAllReceptionsCleared);
        clearedSubscribed_ = true;
    }
    ReceptionFullPopup* view = popup.GetComponent<ReceptionFullPopup>();
    PlaceFinger(view ? view->RwButtonRoot() : nullptr);
}

void ClearReceptionsPopupState::HangarEvents_OnAllReceptionsCleared() {
    // The same order as in the self-close step: drop the subscription, then finish.
    StopWaiting();
    RaiseStateFinished();
}

void ClearReceptionsPopupState::StopWaiting() {
    // Called from the event handler and again from the exit; the flag makes the second call
    // harmless.
    if (!clearedSubscribed_) return;
    if (HangarEvents* hub = Hub())
        hub->OnAllReceptionsCleared.Unsubscribe(this, &ClearReceptionsPopupState::HangarEvents_OnAllReceptionsCleared);
    clearedSubscribed_ = false;
}

// ---- collect the full reception ----

void FilledReceptionCollectState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    ReceptionsFillHandler* fill = hangar ? hangar->ReceptionsFillHandler() : nullptr;
    // The fill handler names the reception to collect from. Its absence, or that of the hangar, is
    // logged and finishes the step at once.
    reception = fill ? fill->TargetReception() : nullptr;
    HangarReception* r = reception.Get();
    if (!r) {
        engine::Log::Error("Reception collect tutorial: no target reception; the step is skipped");
        RaiseStateFinished();
        return;
    }
    // The target must be set before SetPointersOnTarget, which reads it, and it also switches on
    // the base's reach test.
    target = r->WorkerTargetPoint();
    UpdatePointersVisibility(true);
    SetPointersOnTarget();
    UpdateAction();
}

void FilledReceptionCollectState::Update() {
    BaseHangarState::Update();
    // The reach callbacks run inside the base update and may end the step, so the state is tested
    // again before going on.
    if (IsFinished() || IsExited()) return;
    HangarReception* r = reception.Get();
    // Completion is read from the reception itself: the step ends on the first frame it is no
    // longer full, or when it has gone.
    if (!r || !r->IsMaxCapacityReached()) RaiseStateFinished();
}

void FilledReceptionCollectState::OnStateExit() {
    if (IsExited()) return;
    BaseHangarState::OnStateExit();
    // The base hides pointers it knows to be shown; this call also switches the 3D arrow off when
    // it was not marked as shown.
    UpdatePointersVisibility(false);
}

// ---- vehicle reveal ----

bool SecondVehicleUnlockState::WasVehicleUnlockShown() {
    // A missing key reads as 0, which means the reveal has not been shown yet.
    return engine::PlayerPrefs::GetInt("WasVehicleUnlockShown", 0) == 1;
}

void SecondVehicleUnlockState::SetWasVehicleUnlockShown(bool value) {
    engine::PlayerPrefs::SetInt("WasVehicleUnlockShown", value ? 1 : 0);
}

void SecondVehicleUnlockState::OnStateEnter(StateData* data) {
    BaseHangarState::OnStateEnter(data);
    // A reveal already seen finishes the step without an announcement.
    if (WasVehicleUnlockShown()) {
        RaiseStateFinished();
        return;
    }
    if (!IsGameInitialized()) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->OnGameInitialized.Subscribe(this, &SecondVehicleUnlockState::GameManager_OnGameInitialized);
            gameInitSubscribed_ = true;
        }
        // Announced now, while the reveal itself waits for start-up to complete.
        UpdateAction();
        return;
    }
    // Announce before a reveal that may end at once when its stand is missing.
    UpdateAction();
    ContinueAfterStartUp();
}

void SecondVehicleUnlockState::GameManager_OnGameInitialized() {
    // Unsubscribed before continuing, so the reveal path is entered once from this event.
    if (GameManager* manager = GameManager::Instance())
        manager->OnGameInitialized.Unsubscribe(this, &SecondVehicleUnlockState::GameManager_OnGameInitialized);
    gameInitSubscribed_ = false;
    ContinueAfterStartUp();
}

void SecondVehicleUnlockState::ContinueAfterStartUp() {
    CharacterProgressService* progress = ServiceHub::Progress();
    // With one unlocked skin the step waits for a craft to end; with two or more the vehicle is
    // already there and the reveal starts at once.
    if (progress && progress->UnlockedSkinsCount() > 1) {
        ShowReveal();
        return;
    }
    if (HangarEvents* hub = Hub()) {
        hub->OnVehicleCraftStateChanged.Subscribe(this,
                                                  &SecondVehicleUnlockState::HangarEvents_OnVehicleCraftStateChanged);
        craftSubscribed_ = true;
    }
}

void SecondVehicleUnlockState::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    // The event reports both the start and the end of crafting; true is the start, so the step
    // keeps waiting.
    if (isCrafting || IsExited()) return;
    if (HangarEvents* hub = Hub())
        hub->OnVehicleCraftStateChanged.Unsubscribe(this,
                                                    &SecondVehicleUnlockState::HangarEvents_OnVehicleCraftStateChanged);
    craftSubscribed_ = false;
    ShowReveal();
}

// Matches laboratory stands against the last unlocked skin. Null means no hangar, no laboratory
// zone, no progress service or no matching stand, and ShowReveal then skips the reveal.
LaboratoryStand* SecondVehicleUnlockState::FindStand() const {
    Hangar* hangar = tutorialData ? tutorialData->hangar : nullptr;
    HangarZoneController* lab = hangar ? hangar->GetZoneByType(HangarZoneType::Laboratory) : nullptr;
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!lab || !progress) return nullptr;
    const CharacterType last = progress->LastUnlockedSkin();
    for (LaboratoryStand* stand : lab->gameObject()->GetComponentsInChildren<LaboratoryStand>(true))
        if (stand->CharacterType() == last) return stand;
    return nullptr;
}

void SecondVehicleUnlockState::ShowReveal() {
    if (revealStarted_ || IsFinished()) return;
    revealStarted_ = true;
    LaboratoryStand* stand = FindStand();
    if (!stand) {
        engine::Log::Error("Vehicle reveal: no laboratory stand of the last unlocked vehicle; the reveal is skipped");
        RaiseStateFinished();
        return;
    }
    UiManager* ui = UiManager::Instance();
    // Any current popup is closed before the circle fade is opened further down, so the later
    // HideCurrentPopup is meant for the fade.
    if (ui) ui->HideCurrentPopup();
    if (EventsService* events = ServiceHub::EventsService()) {
        events->SetCustomCameraTarget(stand->RootForCamera());
        // Marked just when the camera target was really set, so RestoreWorld does not clear a
        // target this step never placed.
        cameraMoved_ = true;
    }
    if (InputManager* input = ServiceHub::InputManager()) input->ChangeInputState(false);
    if (ui) ui->SetTouchBlockerState(true);
    inputBlocked_ = true;
    stand->ForceHideRoot();
    if (ui) ui->ShowPopup(PopupType::EmptyCircleFade);

    // The callback holds a reference that it tests again, because the stand may be gone by the
    // time the interval has passed.
    const engine::Ref<LaboratoryStand> standRef = stand;
    engine::Sequence sequence = engine::Tween::NewSequence();
    // The intervals add up: the stand's root appears at 1.2, the camera and fade are released at
    // 2.2, and input returns and the step finishes at 2.5.
    sequence.AppendInterval(1.2f);
    sequence.AppendCallback([standRef] {
        if (LaboratoryStand* s = standRef.Get()) s->ForceShowRoot(0.8f);
    });
    sequence.AppendInterval(1.0f);
    sequence.AppendCallback([this] {
        if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(nullptr);
        // Cleared so that RestoreWorld, which runs 0.3 later, does not reset the camera or hide a
        // popup a second time.
        cameraMoved_ = false;
        // Saved here and not at the start, so a reveal cut off earlier plays again on a later
        // entry, while one cut off in the last 0.3 counts as shown.
        SetWasVehicleUnlockShown(true);
        if (UiManager* u = UiManager::Instance()) u->HideCurrentPopup();
    });
    sequence.AppendInterval(0.3f);
    sequence.AppendCallback([this] {
        // Input comes back before the finish is raised, because the next step may start inside
        // that call.
        RestoreWorld();
        RaiseStateFinished();
    });
    sequence.SetUpdate(true);
    // Linked to the stand's object, not to the controller's as in the event button steps.
    sequence.SetLink(stand->gameObject());
    Track(sequence);
}

// Undoes the input block and the camera move independently, since an exit may come when one, both
// or neither is in force. Clearing the flags makes a second call do nothing.
void SecondVehicleUnlockState::RestoreWorld() {
    if (inputBlocked_) {
        if (InputManager* input = ServiceHub::InputManager()) input->ChangeInputState(true);
        if (UiManager* ui = UiManager::Instance()) ui->SetTouchBlockerState(false);
        inputBlocked_ = false;
    }
    if (cameraMoved_) {
        if (EventsService* events = ServiceHub::EventsService()) events->SetCustomCameraTarget(nullptr);
        cameraMoved_ = false;
        // The popup is hidden just when it is still the circle fade, so a different popup opened
        // meanwhile stays up.
        if (UiManager* ui = UiManager::Instance(); ui && ui->ActivePopupType() == PopupType::EmptyCircleFade)
            ui->HideCurrentPopup();
    }
}

void SecondVehicleUnlockState::OnStateExit() {
    if (IsExited()) return;
    if (craftSubscribed_)
        if (HangarEvents* hub = Hub())
            hub->OnVehicleCraftStateChanged.Unsubscribe(
                this, &SecondVehicleUnlockState::HangarEvents_OnVehicleCraftStateChanged);
    craftSubscribed_ = false;
    if (gameInitSubscribed_)
        if (GameManager* manager = GameManager::Instance())
            manager->OnGameInitialized.Unsubscribe(this, &SecondVehicleUnlockState::GameManager_OnGameInitialized);
    gameInitSubscribed_ = false;
    // Run on exit too, so a reveal dropped midway does not leave input blocked or the camera on
    // the stand.
    RestoreWorld();
    BaseHangarState::OnStateExit();
}

// Must run before the creator is asked for one of these states. The state passed here is the key
// by which the creator finds the class.
void RegisterEventTutorialStates() {
    using S = HangarQuestState;
    HangarTutorialStateCreator::Register<EventButtonClickState>(S::EventButtonClick);
    HangarTutorialStateCreator::Register<VipEventButtonClickState>(S::VipEventButtonClick);
    HangarTutorialStateCreator::Register<FireEventButtonClickState>(S::FireEventButtonClick);
    HangarTutorialStateCreator::Register<ReceptionPopupSelfState>(S::ReceptionPopupSelf);
    HangarTutorialStateCreator::Register<ClearReceptionsPopupState>(S::ClearReceptionsPopup);
    HangarTutorialStateCreator::Register<FilledReceptionCollectState>(S::FilledReceptionCollect);
    HangarTutorialStateCreator::Register<SecondVehicleUnlockState>(S::SecondVehicleUnlock);
}

}  // namespace game
