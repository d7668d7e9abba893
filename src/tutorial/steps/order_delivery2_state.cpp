/*
 * Finishes each step by polling counters in Update instead of subscribing to events, so a counter
 * already past its threshold ends the step on its first Update. The IsFinished tests keep a step
 * from finishing twice.
 */
#include "tutorial/steps/order_delivery2_state.h"

#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"

namespace game {

// Written by the achievements counters (quests library), read here from the store they share.
int TutorialFilledOrders() { return engine::PlayerPrefs::GetInt("FilledOrders", 0); }

void OrderDelivery2State::Update() {
    BaseHangarState::Update();
    if (!IsFinished() && TutorialFilledOrders() >= 2) RaiseStateFinished();
}

void OrderDelivery3State::Update() {
    BaseHangarState::Update();
    if (!IsFinished() && TutorialFilledOrders() >= 3) RaiseStateFinished();
}

void FirstJobDoneState::Update() {
    BaseHangarState::Update();
    const LevelService* levels = ServiceHub::LevelService();
    // Without a level service the step simply keeps waiting.
    if (IsFinished() || !levels) return;
    if (levels->CurrentSpecialLevelNumber() > 0 || levels->CurrentOtherLevelNumber() > 0) RaiseStateFinished();
}

}  // namespace game
