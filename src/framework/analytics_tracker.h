// GameAnalyticsTracker: the single listener of AnalyticsEvents. It turns the game's analytics facts
// into the Vantro SDK's analytics calls and keeps the bookkeeping behind them (owned items per
// kind, attempts and time per tutorial step and per game quest, the two running numbers) in the
// preference store, so that counts carry over between runs.
//
// Start-up adds it to the persistent "GameManager" object once the SDK is ready; it lives for the
// run. While enabled it hears the eight AnalyticsEvents, HangarEvents.OnHangarInitializationStarted
// (and does nothing on it) and EventsService.OnTutorialStateChanged.
//
// Timing: a tutorial step's completion is reported when the next step starts or the tutorial stops;
// a game quest's when it ends. The step and quest timers (-1 while stopped) run on scaled time in
// Update and are added to their records every WriteTimeDelta seconds; those additions reach the
// store with the next write of their record. The last ended step and the running quest are kept in
// memory only. Main thread only: handlers run inside the hubs' raise calls.
//
// Stored texts that do not parse are logged, taken as empty and written back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/analytics_records.h"
#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/scene/component.h"

namespace game {

class EventsService;

class GameAnalyticsTracker : public engine::Component {
public:
    using QuestInfo = analytics::QuestInfo;
    using AnalyticsItemInfo1 = analytics::AnalyticsItemInfo1;
    using AnalyticsItemInfo2 = analytics::AnalyticsItemInfo2;
    using AnalyticsItemInfo3 = analytics::AnalyticsItemInfo3;
    using AnalyticsQuestInfo = analytics::AnalyticsQuestInfo;

    static constexpr float WriteTimeDelta = 2.0f;

    // "HangarAnalyticsLevelNumber": the level number of the next item upgrade report (default 1).
    static int HangarAnalyticsLevelNumber();
    static void SetHangarAnalyticsLevelNumber(int value);
    // "GameQuestNumber": the running number of the next game quest completion (default 1).
    static int GameQuestNumber();
    static void SetGameQuestNumber(int value);

    // HangarService.LastVisitedHangar, set by the hangar library; the tag of a tutorial stop report
    // is "none" while it is unset.
    static std::function<HangarType()>& LastVisitedHangarSource();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Analytics_OnHangarItemUpgradedNew(const std::string& hangar, const std::string& payload, int upgradeNumber);
    void Analytics_OnHangarItemUpgraded(const std::string& type, const std::string& tag, bool isRw, bool wasUnlocked,
                                        bool forceUnlock);
    void Analytics_OnLevelItemUnlocked(const std::string& type, const std::string& tag, SourceType source);
    void Analytics_OnMoneyWillChange(int amount, Currency currency, const std::string& place);
    void Analytics_OnMoneyChanged(int previousAmount, int amount, Currency currency, const std::string& place);
    void Analytics_OnButtonPressed(const std::string& screen, const std::string& buttonName);
    void Analytics_OnTutorialQuestStateChanged(const std::string& tag, const std::string& text, bool hasStarted);
    void Analytics_OnQuestStateChanged(const std::string& tag, const std::string& text, bool hasStarted,
                                       const std::string& place, const std::string& type, int value);
    void HangarEvents_OnHangarInitializationStarted();
    void Events_OnTutorialStateChanged(bool hasStarted, TutorialType type);

    void StartTutorialStep(const std::string& tag, const std::string& text);
    void StartGameQuest(const std::string& tag, const std::string& text, const std::string& key,
                        const std::string& place, const std::string& type, int value);
    void EndGameQuest(const std::string& tag, const std::string& text, const std::string& key, const std::string& place,
                      const std::string& type, int value);
    // Adds the step timer to `lastQuest`'s record, stops it, reports the completion, clears lastQuest.
    void ReportLastStepCompleted(const std::string& tag);
    void AdvanceTimers(float deltaTime);

    void WriteItems() const;
    void WriteQuests() const;
    void WriteGameQuests() const;

    std::map<std::string, std::vector<std::string>> itemsCountByType;
    std::map<std::string, QuestInfo> questInfo;
    std::vector<std::string> completedQuests;
    std::map<std::string, QuestInfo> gameQuestInfo;
    std::vector<std::string> completedGameQuests;
    float currentTimePassed = -1;
    float currentTutorialTimePassed = -1;
    std::string lastQuest;
    std::string lastGameQuest;

    EventsService* subscribedTo_ = nullptr;
};

}  // namespace game
