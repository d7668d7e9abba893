/*
 * Decides when a mission desk makes its offer and records when the player accepts it. Initialize
 * works out the delay and its starting moment, connects the sensor, hides the desk's items and
 * then forces a first check. Update repeats that check at intervals and toggles the offer as the
 * delay passes. While the offer is on, the sensor can open a popup whose button leads to
 * LoadLevel, which stores the level counter and the time before loading. The next Initialize
 * compares the counters to tell whether that mission restarts the delay.
 */
#include "facilities/cabinet_task_item.h"

#include <cmath>
#include <memory>

#include "character/distance_to_character_handler.h"
#include "facilities/level_start_popup.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return int(std::nearbyint(value)); }

// A stored moment; empty or unreadable text reads as never (the earliest moment).
engine::DateTime ReadMoment(const std::string& key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    const std::optional<engine::DateTime> moment = engine::ParseOrNever(text);
    // ParseOrNever can return nothing for text that does parse, so a second parse decides: only
    // text that TryParse also refuses is logged.
    if (!moment && !text.empty()) {
        engine::DateTime parsed;
        if (!engine::TryParse(text, parsed))
            engine::Log::Error("Mission desk: stored moment '" + text + "' under " + key + " does not parse");
    }
    return moment.value_or(engine::DateTime::MinValue());
}

}  // namespace

std::string CabinetTaskItem::LastTaskCompleteTimeKey() const { return "LastTaskCompleteTime" + GetName(); }
std::string CabinetTaskItem::LastTaskCompleteTimeTempKey() const { return "LastTaskCompleteTimeTemp" + GetName(); }
std::string CabinetTaskItem::LevelNumberOnTaskStartKey() const { return "LevelNumberOnTaskStart" + GetName(); }

engine::DateTime CabinetTaskItem::LastTaskCompleteTime() const { return ReadMoment(LastTaskCompleteTimeKey()); }
void CabinetTaskItem::SetLastTaskCompleteTime(const engine::DateTime& value) const {
    engine::PlayerPrefs::SetString(LastTaskCompleteTimeKey(), engine::ToText(value));
}
engine::DateTime CabinetTaskItem::LastTaskCompleteTimeTemp() const { return ReadMoment(LastTaskCompleteTimeTempKey()); }
void CabinetTaskItem::SetLastTaskCompleteTimeTemp(const engine::DateTime& value) const {
    engine::PlayerPrefs::SetString(LastTaskCompleteTimeTempKey(), engine::ToText(value));
}
int CabinetTaskItem::LevelNumberOnTaskStart() const {
    return engine::PlayerPrefs::GetInt(LevelNumberOnTaskStartKey(), -1);
}
void CabinetTaskItem::SetLevelNumberOnTaskStart(int value) const {
    engine::PlayerPrefs::SetInt(LevelNumberOnTaskStartKey(), value);
}

// ---- set-up ----

void CabinetTaskItem::Start() { Initialize(); }

void CabinetTaskItem::Initialize() {
    // The order matters: ArmDelay may rewrite the stored moment, which is copied into
    // lastTaskCompleteTime further down. Reading it earlier would leave CheckMission working from
    // the old one.
    ArmDelay();
    SetUpSensor();
    // Forces a known hidden state, since CheckMission acts only when isIndicationEnabled has to
    // change. The forced check then shows the offer in the same call if it is due.
    UpdateIndicationState(false);
    lastTaskCompleteTime = LastTaskCompleteTime();
    CheckMission(true);
}

void CabinetTaskItem::ArmDelay() {
    // The configured delay is used as seconds, while the authored one is in minutes: 5 becomes
    // 300.
    secondsDelay = useConfigDelay ? VantroGameConfig::Delivered().atmMissionDelay : newTaskMinutesDelay * 60;
    const int started = LevelNumberOnTaskStart();
    if (started == -1) {
        // With no mission ever started, the moment is set back by exactly the delay, so the offer
        // is due at once. With a delay of 300 it becomes now minus 300 seconds.
        SetLastTaskCompleteTime(engine::Clock::Now().AddSeconds(-double(secondsDelay)));
        return;
    }
    // Exactly one level of the watched counter since the start: the mission from this desk was won.
    if (WatchedLevelNumber() - started == 1) SetLastTaskCompleteTime(LastTaskCompleteTimeTemp());
}

void CabinetTaskItem::SetUpSensor() {
    if (DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get()) {
        LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        sensor->Initialize(level ? level->PlayerCharacter() : nullptr, sensor->transform());
        // A repeated Initialize drops its earlier subscription first, so that one approach does
        // not run the handler twice.
        if (subscribed_)
            sensor->OnCharacterDistanceChanged.Unsubscribe(
                this, &CabinetTaskItem::DistanceHandler_OnCharacterDistanceChanged);
        sensor->OnCharacterDistanceChanged.Subscribe(this,
                                                     &CabinetTaskItem::DistanceHandler_OnCharacterDistanceChanged);
        subscribed_ = true;
    } else {
        engine::Log::Error("Mission desk " + GetName() + " has no proximity sensor");
    }
    if (UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get()) visual->Initialize(IndicatorTemplate());
}

void CabinetTaskItem::OnDisable() {
    if (!subscribed_) return;
    if (DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get())
        sensor->OnCharacterDistanceChanged.Unsubscribe(this,
                                                       &CabinetTaskItem::DistanceHandler_OnCharacterDistanceChanged);
    // Cleared even if the sensor is already gone, so the flag does not claim a subscription that
    // no longer exists.
    subscribed_ = false;
}

// ---- the offer ----

void CabinetTaskItem::Update() { CheckMission(false); }

void CabinetTaskItem::CheckMission(bool force) {
    currentUpdatesCount += 1;
    // With UpdatesCount at 8, calls 1 to 7 return here and the eighth goes on. A forced call
    // passes at any count and also restarts the counting.
    if (currentUpdatesCount <= UpdatesCount - 1 && !force) return;
    currentUpdatesCount = 0;
    // Uses the cached moment, not the stored one, so writing the preference alone does not move a
    // running delay.
    const double elapsed = engine::Clock::Now().SecondsSince(lastTaskCompleteTime);
    // Acting only on a change avoids switching the scene objects at every check. The second branch
    // matters when the calendar clock is set back, which can make elapsed fall below the delay
    // again.
    if (elapsed >= double(secondsDelay) && !isIndicationEnabled) UpdateIndicationState(true);
    else if (elapsed < double(secondsDelay) && isIndicationEnabled) UpdateIndicationState(false);
}

void CabinetTaskItem::UpdateIndicationState(bool isEnabled) {
    isIndicationEnabled = isEnabled;
    hasMission_ = isEnabled;
    SetItemsVisible(isEnabled);
    SetSensorActive(isEnabled);
}

void CabinetTaskItem::SetItemsVisible(bool visible) const {
    for (const engine::Ref<engine::GameObject>& item : itemsToDisable)
        if (engine::GameObject* go = item.Get()) go->SetActive(visible);
}

void CabinetTaskItem::SetSensorActive(bool active) const {
    if (DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get()) sensor->gameObject()->SetActive(active);
}

// ---- popup and mission start ----

void CabinetTaskItem::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler*, bool isInRadius) {
    // Built on leaving as well, because the popup call below takes data in both cases; the reward
    // is filled in only on approach.
    auto data = std::make_shared<LevelStartPopupData>();
    if (isInRadius) {
        DataHub* hub = DataHub::instance.Get();
        const HangarData* hangarData = hub ? hub->Hangar() : nullptr;
        const std::pair<int, game::Currency> reward =
            hangarData ? hangarData->GetCurrentRwReward() : std::pair<int, game::Currency>{0, Currency::money};
        data->reward = RoundToInt(VantroGameConfig::Delivered().jobRewardFactor * float(reward.first));
        data->currency = reward.second;
    }
    // Sent on entering and on leaving, so a block set by the approach is also lifted.
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().BlockTimeoutInter(this, isInRadius);
    // The popup keeps the click action and may outlive the desk, hence a Ref instead of a bare
    // this. LoadLevel is virtual, so a derived desk starts its own kind of level.
    const engine::Ref<CabinetTaskItem> self(this);
    data->onClickAction = [self] {
        if (CabinetTaskItem* desk = self.Get()) desk->LoadLevel();
    };
    if (UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get())
        visual->UpdatePopupVisibility(isInRadius, std::shared_ptr<SwitchablePopupData>(data),
                                      SwitchablePopupType::Cabinet);
}

// Passes a null handler, so an override of the distance handler has to cope with null.
void CabinetTaskItem::ForceUpdatePopupAvailability(bool isVisible) {
    DistanceHandler_OnCharacterDistanceChanged(nullptr, isVisible);
}

void CabinetTaskItem::MarkMissionStart() {
    SetLevelNumberOnTaskStart(WatchedLevelNumber());
    // The start goes into the temporary moment only. ArmDelay promotes it once the counter shows a
    // win, so a mission that was not won does not restart the delay.
    SetLastTaskCompleteTimeTemp(engine::Clock::Now());
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().TryLoadLevel();
}

void CabinetTaskItem::LoadLevel() {
    // Must come before the load: the counter has to be stored at its value before the mission for
    // the later difference of 1 to mean a win.
    MarkMissionStart();
    if (LevelService* levels = ServiceHub::LevelService()) levels->LoadSpecialLevel();
}

int CabinetTaskItem::WatchedLevelNumber() const {
    const LevelService* levels = ServiceHub::LevelService();
    // Without a level service the result is 0 and not -1, which would read as a desk whose mission
    // was never started.
    return levels ? levels->CurrentSpecialLevelNumber() : 0;
}

engine::Template CabinetTaskItem::IndicatorTemplate() const {
    DataHub* hub = DataHub::instance.Get();
    const HangarData* data = hub ? hub->Hangar() : nullptr;
    return data ? data->CabinetIndicator() : engine::Template{};
}

}  // namespace game
