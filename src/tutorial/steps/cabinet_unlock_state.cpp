/*
 * Drives the office part of the hangar tutorial, from saving money for the zone to buying its
 * first decor. A typical entry looks up the office, finishes at once if the goal is already met,
 * and otherwise switches sensors off, may force a price and hands the target to the base class.
 * Overridden hooks react to the purchase or level load and turn sensors on again. The two money
 * functions link the saving target to the clerk desk's price, and refs keep the chosen objects
 * between entry and completion.
 */
#include "tutorial/steps/cabinet_unlock_state.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "facilities/cabinet_task_item.h"
#include "facilities/cabinet_zone.h"
#include "facilities/office_workplace.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "tutorial/hangar_tutorial_state_data.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game {

namespace {

constexpr int SavingDeduction = 150;

Hangar* HangarOfRecord(StateData* data) {
    auto* record = dynamic_cast<HangarTutorialStateData*>(data);
    return record ? record->hangar : nullptr;
}

std::vector<Cost> FreePrice() { return {Cost{0, Currency::money}}; }

void MissingOffice(const char* step, const char* what) {
    engine::Log::Error(std::string("Tutorial step ") + step + ": the office has no " + what);
}

HangarEvents* HangarHub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

HangarZoneController* OfficeZone(const Hangar* hangar) {
    return TutorialTargets::ZoneOfType(hangar, HangarZoneType::Cabinet);
}

// The balance is the lower bound of the clamp, so the result is the larger of the amount and what
// the player holds. With factor 2 and reward 200 the amount is 400 - 150 = 250: a balance of 100
// leaves 250, a balance of 400 gives 400. A negative balance counts as 0.
int OfficeWorkerForcedPrice(double jobRewardFactor, int videoReward, int balance) {
    // In single precision, as the balance table's factor is: the amount, raised to the whole balance.
    const float amount = float(jobRewardFactor) * float(videoReward) - float(SavingDeduction);
    const float raised = std::clamp(amount, float(std::max(balance, 0)), 2147483648.0f);
    // A float cannot hold INT_MAX exactly, so the clamp above stops at 2^31, one too many for an
    // int. The last cut is made in double, which holds INT_MAX exactly, so the cast cannot
    // overflow.
    return int(std::min(std::nearbyint(double(raised)), double(INT_MAX)));
}

// Rounds the product first, then subtracts. Factor 1.5 with reward 101 gives 151.5, rounded to 152
// (default mode, halves to even), so the target is 2; reward 99 gives 148.5, rounded to 148, and
// -2 becomes 0. Without hangar data the reward counts as 0, and so does the target.
int OfficeWorkerSavingAmount() {
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    const int reward = data ? data->GetCurrentRwReward().first : 0;
    const double saving =
        std::nearbyint(double(VantroGameConfig::Delivered().jobRewardFactor) * double(reward)) - SavingDeduction;
    return int(std::clamp(saving, 0.0, 2147483647.0));
}

// ---- CabinetMoneyStashingState ----

void CabinetMoneyStashingState::OnStateEnter(StateData* data) {
    HangarZoneController* office = OfficeZone(HangarOfRecord(data));
    if (!office) MissingOffice("CabinetMoneyStashing", "zone");
    // Finish is called here without EnterSavingFor having run, so it has to work on a step that
    // never began saving.
    if (!office || office->IsUnlocked()) {
        Finish();
        return;
    }
    EnterSavingFor(data, office);
}

// ---- CabinetUnlockState ----

void CabinetUnlockState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = OfficeZone(HangarOf());
    HangarZoneController* office = targetZone.Get();
    if (!office) MissingOffice("CabinetUnlock", "zone");
    if (!office || office->IsUnlocked()) {
        FinishNow();
        return;
    }
    // The buy spot's sensor goes off and its popup is closed before the reach begins, so both
    // start from a known state. CompletionExtras turns the same sensor on again.
    TutorialTargets::SetFirstSensorEnabled(office, false);
    office->ForceUpdatePopupAvailability(false);
    BeginReach(office);
}

void CabinetUnlockState::CompletionExtras() { TutorialTargets::SetFirstSensorEnabled(targetZone.Get(), true); }

// ---- CabinetFirstUpgradeState ----

void CabinetFirstUpgradeState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = OfficeZone(HangarOf());
    const std::vector<UpgradableItem*> items = TutorialTargets::Items(targetZone.Get());
    auto desk = std::find_if(items.begin(), items.end(),
                             [](const UpgradableItem* item) { return TutorialTargets::NameContains(item, "desk"); });
    targetItem = desk == items.end() ? nullptr : *desk;
    UpgradableItem* item = targetItem.Get();
    if (!item) MissingOffice("CabinetFirstUpgrade", "desk item");
    if (!item || item->IsFullyUpgraded()) {
        FinishNow();
        return;
    }
    // Forced after the fully-upgraded test, so a desk with no step left gets no price from here.
    item->ForceUpdateNextUpgradeCost(FreePrice());
    for (UpgradableItem* other : items)
        if (other != item) TutorialTargets::SetFirstVisualActive(other, false);
    TutorialTargets::SetFirstSensorEnabled(item, false);
    item->ForceUpdatePopupAvailability(false);
    BeginReach(item);
}

void CabinetFirstUpgradeState::CompletionExtras() { TutorialTargets::SetFirstSensorEnabled(targetItem.Get(), true); }

// ---- CabinetFirstMissionState ----

void CabinetFirstMissionState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    const LevelService* levels = ServiceHub::LevelService();
    if (levels && levels->CurrentSpecialLevelNumber() > 0) {
        FinishNow();
        return;
    }
    targetZone = OfficeZone(HangarOf());
    const std::vector<UpgradableItem*> items = TutorialTargets::Items(targetZone.Get());
    // taskItem is overwritten on each pass, with null for an item that has no task desk, while
    // targetItem is set on a full match alone. After a loop without a match taskItem may hold a
    // desk that does not qualify, so the check below tests targetItem too.
    for (UpgradableItem* item : items) {
        CabinetTaskItem* desk = item->gameObject()->GetComponentInChildren<CabinetTaskItem>();
        taskItem = desk;
        if (!desk) continue;
        desk->Initialize();
        if (item->IsUnlocked() && desk->HasMission()) {
            targetItem = item;
            break;
        }
    }
    CabinetTaskItem* desk = taskItem.Get();
    DistanceToCharacterHandler* sensor = desk ? desk->visualItems.distanceHandler.Get() : nullptr;
    if (!targetItem || !sensor) {
        MissingOffice("CabinetFirstMission", "open task desk with a mission");
        FinishNow();
        return;
    }
    for (UpgradableItem* other : items)
        if (other != targetItem.Get()) TutorialTargets::SetFirstVisualActive(other, false);
    sensor->SetEnabled(false);
    // Calls the desk's distance handler by hand, as if the character had walked away, since the
    // sensor has just been disabled. OpenTargetPopup and CloseTargetPopup work through the same
    // call.
    desk->DistanceHandler_OnCharacterDistanceChanged(nullptr, false);
    BeginReach(targetItem.Get(), sensor->transform());
}

void CabinetFirstMissionState::OpenTargetPopup() {
    if (CabinetTaskItem* desk = taskItem.Get()) desk->DistanceHandler_OnCharacterDistanceChanged(nullptr, true);
}

void CabinetFirstMissionState::CloseTargetPopup() {
    if (CabinetTaskItem* desk = taskItem.Get()) desk->DistanceHandler_OnCharacterDistanceChanged(nullptr, false);
}

// The flag prevents a second subscription. It stays false when there is no hub, so a later call
// can still subscribe.
void CabinetFirstMissionState::StartListening() {
    HangarEvents* hub = HangarHub();
    if (listeningLevel_ || !hub) return;
    hub->OnLevelLoaded.Subscribe(this, &CabinetFirstMissionState::HangarEvents_OnLevelLoaded);
    listeningLevel_ = true;
}

void CabinetFirstMissionState::StopListening() {
    if (!listeningLevel_) return;
    listeningLevel_ = false;
    if (HangarEvents* hub = HangarHub())
        hub->OnLevelLoaded.Unsubscribe(this, &CabinetFirstMissionState::HangarEvents_OnLevelLoaded);
}

// Unsubscribes before finishing, so another level load cannot finish the step a second time.
void CabinetFirstMissionState::HangarEvents_OnLevelLoaded() {
    StopListening();
    LevelLoaded();
}

// The action and pointers are cleared before the finish is raised, so whoever reacts to it finds
// this step already tidied up.
void CabinetFirstMissionState::LevelLoaded() {
    currentAction = StateAction::None;
    UpdateAction();
    HidePointers();
    RaiseStateFinished();
}

// ---- OfficeWorkerMoneyStashingState ----

void OfficeWorkerMoneyStashingState::SetOfficeFirstSensorsActive(bool active) const {
    for (UpgradableItem* item : TutorialTargets::Items(zone.Get())) TutorialTargets::SetFirstSensorActive(item, active);
}

// A missing office zone is logged here, but saving goes on. The sensors are hidden before the base
// entry: should that entry finish at once, Finish() still shows them again, while hiding them
// afterwards would leave them hidden.
void OfficeWorkerMoneyStashingState::OnStateEnter(StateData* data) {
    zone = dynamic_cast<CabinetZone*>(OfficeZone(HangarOfRecord(data)));
    if (!zone) MissingOffice("OfficeWorkerMoneyStashing", "office zone");
    targetMoneyAmount = {Cost{OfficeWorkerSavingAmount(), Currency::money}};
    SetOfficeFirstSensorsActive(false);
    MoneyStashingState::OnStateEnter(data);
}

void OfficeWorkerMoneyStashingState::Finish() {
    SetOfficeFirstSensorsActive(true);
    MoneyStashingState::Finish();
}

// ---- OfficeWorkerUnlockState ----

void OfficeWorkerUnlockState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = dynamic_cast<CabinetZone*>(OfficeZone(HangarOf()));
    CabinetZone* office = targetZone.Get();
    if (!office) {
        MissingOffice("OfficeWorkerUnlock", "office zone");
        FinishNow();
        return;
    }
    const std::vector<UpgradableItem*> items = TutorialTargets::Items(office);
    // One unlocked OfficeWorkplace counts as hired; unlocked items of other types are ignored.
    const bool hired = std::any_of(items.begin(), items.end(), [](const UpgradableItem* item) {
        return dynamic_cast<const OfficeWorkplace*>(item) && item->IsUnlocked();
    });
    if (hired) {
        FinishNow();
        return;
    }
    worker = office->GetCheapestWorkplace();
    OfficeWorkplace* desk = worker.Get();
    if (!desk) {
        MissingOffice("OfficeWorkerUnlock", "locked clerk desk");
        FinishNow();
        return;
    }
    TutorialTargets::SetZoneItemsSensorsActive(office, false, {desk});
    TutorialTargets::SetFirstSensorEnabled(desk, false);
    DataHub* hub = DataHub::instance.Get();
    HangarData* hangarData = hub ? hub->Hangar() : nullptr;
    const MoneyService* wallet = ServiceHub::MoneyService();
    // Missing hangar data or a missing wallet counts as 0. With no reward and a balance of 80 the
    // amount is -150 and the price 80; with neither, the price is 0.
    const int price = OfficeWorkerForcedPrice(VantroGameConfig::Delivered().jobRewardFactor,
                                              hangarData ? hangarData->GetCurrentRwReward().first : 0,
                                              wallet ? wallet->GetValue(Currency::money) : 0);
    desk->ForceUpdateNextUpgradeCost({Cost{price, Currency::money}});
    BeginReach(desk);
}

void OfficeWorkerUnlockState::OnItemUpgraded() {
    OfficeWorkplace* desk = worker.Get();
    TutorialTargets::SetFirstSensorEnabled(desk, true);
    TutorialTargets::SetZoneItemsSensorsActive(targetZone.Get(), true);
    TutorialTargets::ResetFirstVisual(desk);
    UpdateAction();
    HidePointers();
    RaiseStateFinished();
}

// ---- OfficeUpgradeBuyState ----

void OfficeUpgradeBuyState::SetOthersSensorsActive(bool active) const {
    // Entry and completion pass the same two exceptions, so both refs must be settled before the
    // first call and kept until the last. worker stays unset if entry finds no unlocked workplace.
    TutorialTargets::SetZoneItemsSensorsActive(targetZone.Get(), active, {worker.Get(), officeUpgrade.Get()});
}

void OfficeUpgradeBuyState::OnStateEnter(StateData* data) {
    ReachAndBuyState::OnStateEnter(data);
    targetZone = dynamic_cast<CabinetZone*>(OfficeZone(HangarOf()));
    CabinetZone* office = targetZone.Get();
    if (!office) {
        MissingOffice("OfficeUpgradeBuy", "office zone");
        FinishNow();
        return;
    }
    const std::vector<UpgradableItem*> items = TutorialTargets::Items(office);
    // Decor is recognised by exclusion. The name test keeps an unlocked desk that is not an
    // OfficeWorkplace from ending the step.
    const bool decorBought = std::any_of(items.begin(), items.end(), [](const UpgradableItem* item) {
        return item->IsUnlocked() && !dynamic_cast<const OfficeWorkplace*>(item) &&
               !TutorialTargets::NameContains(item, "desk");
    });
    if (decorBought) {
        FinishNow();
        return;
    }
    for (UpgradableItem* item : items) {
        auto* desk = dynamic_cast<OfficeWorkplace*>(item);
        if (desk && desk->IsUnlocked()) {
            worker = desk;
            break;
        }
    }
    officeUpgrade = office->GetCheapestUpgrade();
    UpgradableItem* decor = officeUpgrade.Get();
    if (!decor) {
        MissingOffice("OfficeUpgradeBuy", "locked decor item");
        FinishNow();
        return;
    }
    SetOthersSensorsActive(false);
    TutorialTargets::SetFirstSensorEnabled(decor, false);
    decor->ForceUpdateNextUpgradeCost(FreePrice());
    BeginReach(decor);
}

void OfficeUpgradeBuyState::CompletionExtras() {
    SetOthersSensorsActive(true);
    TutorialTargets::SetFirstSensorEnabled(officeUpgrade.Get(), true);
}

}  // namespace game
