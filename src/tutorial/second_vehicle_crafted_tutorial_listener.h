// SecondVehicleCraftedTutorialListener: the reveal of the second crafted vehicle. Waits for start-up,
// then (while the craft tutorial is not done) for the end of SecondVehicleCraft, then becomes pending
// at once with two or more unlocked character types, or when a craft stops. While pending it triggers
// every frame until the controller takes it. Deinitialize drops every subscription, the craft event's
// included.
#pragma once

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "tutorial/tutorial_trigger_listener.h"

namespace game {

class SecondVehicleCraftedTutorialListener : public ITutorialTriggerListener {
public:
    bool isTutorialPending = false;

    game::TutorialType TutorialType() const override { return tutorialType; }
    void SetTutorialType(game::TutorialType type) override { tutorialType = type; }
    void Initialize(Hangar* hangar, game::TutorialType type, TriggerAction triggerAction) override;
    void Deinitialize() override;
    void Update() override;

private:
    void GameManager_OnGameInitialized();
    void Events_OnTutorialStateChanged(bool hasStarted, game::TutorialType type);
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);
    void WaitForCraftTutorial();
    void WatchCrafts();
    void UnsubscribeAll();

    engine::Ref<Hangar> hangar;
    TriggerAction triggerAction;
    game::TutorialType tutorialType = game::TutorialType::None;
    // Scoped, so a listener dropped after its events' owners are gone reaches none of them.
    engine::ScopedSubscription gameInitSubscription_;
    engine::ScopedSubscription tutorialSubscription_;
    engine::ScopedSubscription craftSubscription_;
};

}  // namespace game
