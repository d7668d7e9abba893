// The office tutorial's seven steps on the office zone (the first zone of type Cabinet).
//
// CabinetMoneyStashingState: saves up for the office zone (ends at once when it is open), and waits
// while the unlock order still holds the office back.
// CabinetUnlockState: reach-and-buy on the office zone's buy spot.
// CabinetFirstUpgradeState: the first office item named "...desk...", its next step made free; the
// first visuals of the other office items are hidden (until the scene is built again).
// CabinetFirstMissionState: walks to the office task desk that offers a mission and ends when a
// mission level starts loading (ends at once once a special level has been finished).
// OfficeWorkerMoneyStashingState: saves up RoundToInt(jobRewardFactor x video reward) - 150 money
// (never below 0) with the office items' first sensors hidden; they come back when it finishes.
// OfficeWorkerUnlockState: hires the cheapest clerk desk at a forced price of that amount, capped at
// the player's balance (never more than the player holds); every other office sensor is hidden.
// OfficeUpgradeBuyState: buys the cheapest decor item at a forced price of 0.
//
// Forced prices live in memory only. An interrupted office step only hides its pointers and drops its
// subscriptions: what it hid, switched off or forced stays until the step is entered again or the
// scene is built again. An office that lacks what a step needs logs an error and the step finishes.
#pragma once

#include <vector>

#include "facilities/cabinet_task_item.h"
#include "facilities/cabinet_zone.h"
#include "facilities/office_workplace.h"
#include "framework/money.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/object.h"
#include "tutorial/money_stashing_state.h"
#include "tutorial/steps/reach_and_buy_state.h"
#include "tutorial/steps/zone_money_stashing_state.h"

namespace game {

// The office zone of the hangar (the first of type Cabinet), or null.
HangarZoneController* OfficeZone(const Hangar* hangar);
// RoundToInt(jobRewardFactor x video reward) - 150, never below 0.
int OfficeWorkerSavingAmount();
// The clerk desk's forced price: jobRewardFactor x video reward - 150, raised to the whole balance.
int OfficeWorkerForcedPrice(double jobRewardFactor, int videoReward, int balance);

class CabinetMoneyStashingState : public ZoneMoneyStashingState {
public:
    void OnStateEnter(StateData* data) override;
};

class CabinetUnlockState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;

    void OnStateEnter(StateData* data) override;

protected:
    void CompletionExtras() override;
};

class CabinetFirstUpgradeState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;
    engine::Ref<UpgradableItem> targetItem;

    void OnStateEnter(StateData* data) override;

protected:
    void CompletionExtras() override;
};

class CabinetFirstMissionState : public ReachAndBuyState {
public:
    engine::Ref<HangarZoneController> targetZone;
    engine::Ref<UpgradableItem> targetItem;
    engine::Ref<CabinetTaskItem> taskItem;

    void OnStateEnter(StateData* data) override;

    void HangarEvents_OnLevelLoaded();

protected:
    void OpenTargetPopup() override;
    void CloseTargetPopup() override;
    void StartListening() override;
    void StopListening() override;

private:
    void LevelLoaded();
    bool listeningLevel_ = false;
};

class OfficeWorkerMoneyStashingState : public MoneyStashingState {
public:
    engine::Ref<CabinetZone> zone;

    void OnStateEnter(StateData* data) override;
    void Finish() override;

private:
    void SetOfficeFirstSensorsActive(bool active) const;
};

class OfficeWorkerUnlockState : public ReachAndBuyState {
public:
    engine::Ref<OfficeWorkplace> worker;
    engine::Ref<CabinetZone> targetZone;

    void OnStateEnter(StateData* data) override;

protected:
    void OnItemUpgraded() override;
};

class OfficeUpgradeBuyState : public ReachAndBuyState {
public:
    engine::Ref<OfficeWorkplace> worker;
    engine::Ref<UpgradableItem> officeUpgrade;
    engine::Ref<CabinetZone> targetZone;

    void OnStateEnter(StateData* data) override;

protected:
    void CompletionExtras() override;

private:
    void SetOthersSensorsActive(bool active) const;
};

}  // namespace game
