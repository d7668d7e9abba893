/*
 * Passes through up to three waits, for start-up, for the end of the craft tutorial and for a
 * craft to stop, before it asks the controller to run its tutorial. Each stage first checks
 * whether its condition already holds, so a listener made late skips ahead instead of waiting for
 * an event that has passed. The event handlers only advance the stage or set the pending flag; the
 * trigger itself is raised from Update.
 */
#include "tutorial/second_vehicle_crafted_tutorial_listener.h"

#include "character/character_services.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "hangar/hangar.h"
#include "tutorial/tutorial_listener_helpers.h"

namespace game {

void SecondVehicleCraftedTutorialListener::Initialize(Hangar* hangarRef, game::TutorialType type,
                                                      TriggerAction action) {
    hangar = hangarRef;
    tutorialType = type;
    triggerAction = std::move(action);
    if (!IsGameInitialized()) {
        if (GameManager* manager = GameManager::Instance()) {
            gameInitSubscription_ = manager->OnGameInitialized.Subscribe(
                this, &SecondVehicleCraftedTutorialListener::GameManager_OnGameInitialized);
        }
        return;
    }
    WaitForCraftTutorial();
}

void SecondVehicleCraftedTutorialListener::GameManager_OnGameInitialized() {
    // Start-up is awaited once; releasing the subscription here keeps a repeated event from
    // starting the next stage again.
    gameInitSubscription_.Reset();
    WaitForCraftTutorial();
}

void SecondVehicleCraftedTutorialListener::WaitForCraftTutorial() {
    if (HangarTutorialDataHolder::WasVehicleCraftTutorialCompleted()) {
        WatchCrafts();
        return;
    }
    if (EventsService* events = ServiceHub::EventsService()) {
        tutorialSubscription_ = events->OnTutorialStateChanged.Subscribe(
            this, &SecondVehicleCraftedTutorialListener::Events_OnTutorialStateChanged);
    }
}

void SecondVehicleCraftedTutorialListener::Events_OnTutorialStateChanged(bool hasStarted, game::TutorialType type) {
    // Start events and the ends of other tutorials pass through here too; only the end of
    // SecondVehicleCraft moves on.
    if (hasStarted || type != game::TutorialType::SecondVehicleCraft) return;
    tutorialSubscription_.Reset();
    WatchCrafts();
}

void SecondVehicleCraftedTutorialListener::WatchCrafts() {
    CharacterProgressService* progress = ServiceHub::Progress();
    // With two skins already unlocked the awaited craft may be over, so the listener becomes
    // pending without subscribing. With one, it waits for a craft to stop.
    if (progress && progress->UnlockedSkinsCount() >= 2) {
        isTutorialPending = true;
        return;
    }
    if (EventsService* events = ServiceHub::EventsService()) {
        craftSubscription_ = events->HangarEvents().OnVehicleCraftStateChanged.Subscribe(
            this, &SecondVehicleCraftedTutorialListener::HangarEvents_OnVehicleCraftStateChanged);
    }
}

void SecondVehicleCraftedTutorialListener::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    // Further stops just set the same flag again, so this subscription can stay until
    // Deinitialize.
    if (!isCrafting) isTutorialPending = true;
}

void SecondVehicleCraftedTutorialListener::Update() {
    // The flag is not cleared here, so the request repeats each frame until Deinitialize clears
    // it.
    if (isTutorialPending && triggerAction) triggerAction(this);
}

void SecondVehicleCraftedTutorialListener::UnsubscribeAll() {
    gameInitSubscription_.Reset();
    tutorialSubscription_.Reset();
    // Also the craft event: a dropped listener must hear nothing more.
    craftSubscription_.Reset();
}

void SecondVehicleCraftedTutorialListener::Deinitialize() {
    isTutorialPending = false;
    UnsubscribeAll();
}

}  // namespace game
