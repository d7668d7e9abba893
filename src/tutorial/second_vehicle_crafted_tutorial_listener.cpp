#include "tutorial/second_vehicle_crafted_tutorial_listener.h"

#include "character/character_services.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "hangar/hangar.h"
#include "tutorial/tutorial_listener_helpers.h"

namespace game {

SecondVehicleCraftedTutorialListener::~SecondVehicleCraftedTutorialListener() { UnsubscribeAll(); }

void SecondVehicleCraftedTutorialListener::Initialize(Hangar* hangarRef, game::TutorialType type,
                                                      TriggerAction action) {
    hangar = hangarRef;
    tutorialType = type;
    triggerAction = std::move(action);
    if (!IsGameInitialized()) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->OnGameInitialized.Subscribe(this,
                                                 &SecondVehicleCraftedTutorialListener::GameManager_OnGameInitialized);
            gameInitSubscribed_ = true;
        }
        return;
    }
    WaitForCraftTutorial();
}

void SecondVehicleCraftedTutorialListener::GameManager_OnGameInitialized() {
    if (GameManager* manager = GameManager::Instance())
        manager->OnGameInitialized.Unsubscribe(this,
                                               &SecondVehicleCraftedTutorialListener::GameManager_OnGameInitialized);
    gameInitSubscribed_ = false;
    WaitForCraftTutorial();
}

void SecondVehicleCraftedTutorialListener::WaitForCraftTutorial() {
    if (HangarTutorialDataHolder::WasVehicleCraftTutorialCompleted()) {
        WatchCrafts();
        return;
    }
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnTutorialStateChanged.Subscribe(this,
                                                 &SecondVehicleCraftedTutorialListener::Events_OnTutorialStateChanged);
        tutorialSubscribed_ = true;
    }
}

void SecondVehicleCraftedTutorialListener::Events_OnTutorialStateChanged(bool hasStarted, game::TutorialType type) {
    if (hasStarted || type != game::TutorialType::SecondVehicleCraft) return;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnTutorialStateChanged.Unsubscribe(
            this, &SecondVehicleCraftedTutorialListener::Events_OnTutorialStateChanged);
    tutorialSubscribed_ = false;
    WatchCrafts();
}

void SecondVehicleCraftedTutorialListener::WatchCrafts() {
    CharacterProgressService* progress = ServiceHub::Progress();
    if (progress && progress->UnlockedSkinsCount() >= 2) {
        isTutorialPending = true;
        return;
    }
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnVehicleCraftStateChanged.Subscribe(
            this, &SecondVehicleCraftedTutorialListener::HangarEvents_OnVehicleCraftStateChanged);
        craftSubscribed_ = true;
    }
}

void SecondVehicleCraftedTutorialListener::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    if (!isCrafting) isTutorialPending = true;
}

void SecondVehicleCraftedTutorialListener::Update() {
    if (isTutorialPending && triggerAction) triggerAction(this);
}

void SecondVehicleCraftedTutorialListener::UnsubscribeAll() {
    if (gameInitSubscribed_) {
        if (GameManager* manager = GameManager::Instance())
            manager->OnGameInitialized.Unsubscribe(
                this, &SecondVehicleCraftedTutorialListener::GameManager_OnGameInitialized);
        gameInitSubscribed_ = false;
    }
    EventsService* events = ServiceHub::EventsService();
    if (tutorialSubscribed_ && events)
        events->OnTutorialStateChanged.Unsubscribe(
            this, &SecondVehicleCraftedTutorialListener::Events_OnTutorialStateChanged);
    tutorialSubscribed_ = false;
    // Also the craft event: a dropped listener must hear nothing more.
    if (craftSubscribed_ && events)
        events->HangarEvents().OnVehicleCraftStateChanged.Unsubscribe(
            this, &SecondVehicleCraftedTutorialListener::HangarEvents_OnVehicleCraftStateChanged);
    craftSubscribed_ = false;
}

void SecondVehicleCraftedTutorialListener::Deinitialize() {
    isTutorialPending = false;
    UnsubscribeAll();
}

}  // namespace game
