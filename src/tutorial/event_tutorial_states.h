// The steps of the event tutorials. None of them sets currentAction.
//
// EventButtonClickState (full receptions) and its VIP and fire variants: block the timeout adverts,
// announce, prepare the event (fill a reception / start the VIP / start a fire), then over a sequence
// bound to the controller: tutorial fade on (0.3 s) with the event badges lifted to layer 25, a wait
// (0.35 s, 0.3 s for fire), time scale 0 and a finger on the event button, waiting for the tap. The
// tap removes the finger, restores time scale 1, the fade and the badge layer, and 0.3 s of unscaled
// time later announces and finishes. Exit restores whatever is still in force: adverts, time scale,
// finger, fade and badge layer, and kills the pending calls. With no reception to fill (no full one,
// and the first zone has none; the one with "1" in its id is preferred) or no emergencies controller
// it logs an error and ends at once, so time is never stopped for a badge that cannot come.
//
// ReceptionPopupSelfState / ClearReceptionsPopupState: a finger on the receptions-full popup's close
// / rewarded button once it shows; finish on its close / on OnAllReceptionsCleared.
// FilledReceptionCollectState: points at the fill handler's target reception and finishes when it is
// no longer at capacity.
// SecondVehicleUnlockState: the reveal of the last crafted vehicle on its laboratory stand ("
// WasVehicleUnlockShown"); input, touch blocker and camera are given back on any exit.
#pragma once

#include "framework/shared_types.h"
#include "framework/ui_manager.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "tutorial/base_hangar_state.h"

namespace game {

class HangarReception;
class HangarScreen;
class LaboratoryStand;

class EventButtonClickState : public BaseHangarState {
public:
    engine::Ref<engine::GameObject> finger;

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;

    bool IsWaitingForTap() const { return waitingForTap_; }

protected:
    // The event this step teaches.
    virtual NotificationType EventType() const { return NotificationType::ReceptionMoney; }
    virtual float WaitBeforeFinger() const { return 0.35f; }
    // Makes the event happen (chooses and fills a reception by default); false when it cannot, and
    // the step then ends at once.
    virtual bool PrepareEvent();
    virtual engine::Transform* EventButtonRoot(HangarScreen& screen) const;

private:
    void ShowFinger();
    void HangarEvents_OnEventPointerAsked(HangarZoneType zone, NotificationType type);
    void RestoreFade();
    void SetListening(bool listen);

    engine::Object blockerId_;  // the identity this step blocks timeout interstitials under
    bool advertsBlocked_ = false;
    bool listening_ = false;
    bool timeStopped_ = false;
    bool fadeOn_ = false;
    bool waitingForTap_ = false;
};

class VipEventButtonClickState : public EventButtonClickState {
protected:
    NotificationType EventType() const override { return NotificationType::Vip; }
    bool PrepareEvent() override;
    engine::Transform* EventButtonRoot(HangarScreen& screen) const override;
};

class FireEventButtonClickState : public EventButtonClickState {
protected:
    NotificationType EventType() const override { return NotificationType::Fire; }
    float WaitBeforeFinger() const override { return 0.3f; }
    bool PrepareEvent() override;
    engine::Transform* EventButtonRoot(HangarScreen& screen) const override;
};

// Base of the two steps around the receptions-full popup.
class ReceptionPopupStateBase : public BaseHangarState {
public:
    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;

protected:
    // The popup was shown: place the finger and start waiting for the step's end.
    virtual void OnReceptionPopupShown(engine::GameObject& popup) = 0;
    virtual void StopWaiting() = 0;
    void PlaceFinger(engine::Transform* root);

private:
    void UiManager_OnPopupShown(PopupType type);
    engine::Object blockerId_;  // the identity this step blocks timeout interstitials under
    bool advertsBlocked_ = false;
    bool shownSubscribed_ = false;
};

class ReceptionPopupSelfState : public ReceptionPopupStateBase {
protected:
    void OnReceptionPopupShown(engine::GameObject& popup) override;
    void StopWaiting() override;

private:
    void UiManager_OnPopupClosed(PopupType type);
    bool closedSubscribed_ = false;
};

class ClearReceptionsPopupState : public ReceptionPopupStateBase {
protected:
    void OnReceptionPopupShown(engine::GameObject& popup) override;
    void StopWaiting() override;

private:
    void HangarEvents_OnAllReceptionsCleared();
    bool clearedSubscribed_ = false;
};

class FilledReceptionCollectState : public BaseHangarState {
public:
    engine::Ref<HangarReception> reception;

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;
    void Update() override;
};

class SecondVehicleUnlockState : public BaseHangarState {
public:
    // "WasVehicleUnlockShown" (1 = shown).
    static bool WasVehicleUnlockShown();
    static void SetWasVehicleUnlockShown(bool value);

    void OnStateEnter(StateData* data) override;
    void OnStateExit() override;

private:
    void GameManager_OnGameInitialized();
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);
    void ContinueAfterStartUp();
    void ShowReveal();
    LaboratoryStand* FindStand() const;
    void RestoreWorld();

    bool gameInitSubscribed_ = false;
    bool craftSubscribed_ = false;
    bool inputBlocked_ = false;
    bool cameraMoved_ = false;
    bool revealStarted_ = false;
};

// Registers the event steps with the step factory.
void RegisterEventTutorialStates();

}  // namespace game
