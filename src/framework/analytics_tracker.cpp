/*
 * Turns raised events into SDK calls and keeps the counts that those calls carry. Tutorial steps
 * and game quests take parallel paths: a start opens or reopens a record and sets a timer going,
 * Update folds the timer into that record, and the completion report sends attempts and whole
 * seconds. The last started text or key is stored as well, which lets a start after a relaunch be
 * told from a new attempt. Handlers change the maps in memory and the Write methods save them
 * whole as JSON.
 */
#include "framework/analytics_tracker.h"

#include <algorithm>
#include <cstdint>

#include "framework/analytics_keys.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/vantro.h"
#include "platform/time/time.h"

namespace game {
namespace {

// These names are the keys of saved data: after a change to one, the values stored under the old
// name are no longer found.
constexpr const char* kHangarAnalyticsLevelNumber = "HangarAnalyticsLevelNumber";
constexpr const char* kGameQuestNumber = "GameQuestNumber";
constexpr const char* kItemsByType = "ItemsByType";
constexpr const char* kQuestAttemptAndTime = "QuestAttemptAndTime";
constexpr const char* kCompletedQuests = "CompletedQuests";
constexpr const char* kGameQuestAttemptAndTime = "GameQuestAttemptAndTime";
constexpr const char* kGameCompletedQuests = "GameCompletedQuests";
constexpr const char* kLastQuestText = "LastQuestText";
// Used as a prefix: the quest's tag is appended, so each tag remembers its own last game quest.
constexpr const char* kGameLastQuestText = "GameLastQuestText";

using analytics::LowerCase;

// Reads a stored record into `field`. True when the record must be written back: the text was empty
// (first run) or did not parse (logged); `field` is then empty.
template <typename T>
bool ReadStored(const char* key, T& field) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    // Reset before the early return, so that an empty store also clears whatever the member held.
    field = T{};
    if (text.empty()) return true;
    const std::string error = engine::FromJsonText(text, field);
    if (error.empty()) return false;
    engine::Log::Error(std::string("GameAnalyticsTracker: stored \"") + key + "\" does not parse (" + error +
                       "); reset to empty");
    // Drops anything a failed parse left behind, so the caller never works on half a record.
    field = T{};
    return true;
}

template <typename T>
void Store(const char* key, const T& field) {
    // Replaces the whole stored text, so the member must hold every entry that is to survive.
    engine::PlayerPrefs::SetString(key, engine::ToJsonText(field));
}

// Keeps ids unique, because the size of the list is sent as the count of owned items.
void AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A running timer's time; a stopped one (-1) adds nothing.
float Elapsed(float timer) { return std::max(timer, 0.0f); }

// Drops the fraction: 12.9 seconds are reported as 12.
int64_t WholeSeconds(float seconds) { return static_cast<int64_t>(seconds); }

std::string HangarTag(HangarType type) { return LowerCase(engine::EnumName(type)); }

// GameQuestNumber is read while the payload is built, so a caller that raises the number must do
// so after this call.
std::string QuestJson(const std::string& place, const std::string& type, int value) {
    const GameAnalyticsTracker::AnalyticsQuestInfo info{LowerCase(place), LowerCase(type), value,
                                                        GameAnalyticsTracker::GameQuestNumber()};
    return engine::ToJsonText(info);
}

}  // namespace

int GameAnalyticsTracker::HangarAnalyticsLevelNumber() {
    return engine::PlayerPrefs::GetInt(kHangarAnalyticsLevelNumber, 1);
}
void GameAnalyticsTracker::SetHangarAnalyticsLevelNumber(int value) {
    engine::PlayerPrefs::SetInt(kHangarAnalyticsLevelNumber, value);
}
int GameAnalyticsTracker::GameQuestNumber() { return engine::PlayerPrefs::GetInt(kGameQuestNumber, 1); }
void GameAnalyticsTracker::SetGameQuestNumber(int value) { engine::PlayerPrefs::SetInt(kGameQuestNumber, value); }

std::function<HangarType()>& GameAnalyticsTracker::LastVisitedHangarSource() {
    // A function-local static is built on first use, so the source can be set from any place at
    // any time, even before a tracker exists.
    static std::function<HangarType()> source;
    return source;
}

// ---------------------------------------------------------------- lifecycle

void GameAnalyticsTracker::Awake() {
    if (ReadStored(kItemsByType, itemsCountByType)) WriteItems();
    if (ReadStored(kQuestAttemptAndTime, questInfo)) WriteQuests();
    if (ReadStored(kCompletedQuests, completedQuests)) WriteQuests();
    if (ReadStored(kGameQuestAttemptAndTime, gameQuestInfo)) WriteGameQuests();
    if (ReadStored(kGameCompletedQuests, completedGameQuests)) WriteGameQuests();
}

void GameAnalyticsTracker::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events) {
        engine::Log::Error("GameAnalyticsTracker: no EventsService; nothing is tracked");
        return;
    }
    AnalyticsEvents& a = events->AnalyticsEvents();
    a.OnHangarItemUpgradedNew.Subscribe(this, &GameAnalyticsTracker::Analytics_OnHangarItemUpgradedNew);
    a.OnHangarItemUpgraded.Subscribe(this, &GameAnalyticsTracker::Analytics_OnHangarItemUpgraded);
    a.OnLevelItemUnlocked.Subscribe(this, &GameAnalyticsTracker::Analytics_OnLevelItemUnlocked);
    a.OnMoneyWillChange.Subscribe(this, &GameAnalyticsTracker::Analytics_OnMoneyWillChange);
    a.OnMoneyChanged.Subscribe(this, &GameAnalyticsTracker::Analytics_OnMoneyChanged);
    a.OnButtonPressed.Subscribe(this, &GameAnalyticsTracker::Analytics_OnButtonPressed);
    a.OnTutorialQuestStateChanged.Subscribe(this, &GameAnalyticsTracker::Analytics_OnTutorialQuestStateChanged);
    a.OnQuestStateChanged.Subscribe(this, &GameAnalyticsTracker::Analytics_OnQuestStateChanged);
    events->HangarEvents().OnHangarInitializationStarted.Subscribe(
        this, &GameAnalyticsTracker::HangarEvents_OnHangarInitializationStarted);
    events->OnTutorialStateChanged.Subscribe(this, &GameAnalyticsTracker::Events_OnTutorialStateChanged);
    // Remembered so that OnDisable leaves the same service that was joined here; it stays null
    // when no service was found.
    subscribedTo_ = events;
}

// Mirrors OnEnable: a subscription added there needs its counterpart here, or the handler stays
// registered after the tracker is disabled.
void GameAnalyticsTracker::OnDisable() {
    EventsService* events = subscribedTo_;
    subscribedTo_ = nullptr;
    // The services may already be gone (engine reset): then there is nothing to leave.
    if (!events || events != ServiceHub::EventsService()) return;
    AnalyticsEvents& a = events->AnalyticsEvents();
    a.OnHangarItemUpgradedNew.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnHangarItemUpgradedNew);
    a.OnHangarItemUpgraded.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnHangarItemUpgraded);
    a.OnLevelItemUnlocked.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnLevelItemUnlocked);
    a.OnMoneyWillChange.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnMoneyWillChange);
    a.OnMoneyChanged.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnMoneyChanged);
    a.OnButtonPressed.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnButtonPressed);
    a.OnTutorialQuestStateChanged.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnTutorialQuestStateChanged);
    a.OnQuestStateChanged.Unsubscribe(this, &GameAnalyticsTracker::Analytics_OnQuestStateChanged);
    events->HangarEvents().OnHangarInitializationStarted.Unsubscribe(
        this, &GameAnalyticsTracker::HangarEvents_OnHangarInitializationStarted);
    events->OnTutorialStateChanged.Unsubscribe(this, &GameAnalyticsTracker::Events_OnTutorialStateChanged);
}

void GameAnalyticsTracker::Update() { AdvanceTimers(engine::Time::deltaTime()); }

// Each timer holds only the time not yet folded into a record. At 1.9 a frame of 0.2 gives 2.1,
// which reaches WriteTimeDelta: the full 2.1 goes to the record and the timer begins again at 0,
// so the part above 2 is not lost. A timer at -1 fails the first test and stays stopped.
void GameAnalyticsTracker::AdvanceTimers(float deltaTime) {
    if (currentTutorialTimePassed >= 0) {
        currentTutorialTimePassed += deltaTime;
        if (currentTutorialTimePassed >= WriteTimeDelta) {
            // The running step is found through the stored last text, not through lastQuest, which
            // is set only once a step has ended.
            auto it = questInfo.find(engine::PlayerPrefs::GetString(kLastQuestText));
            if (it != questInfo.end()) it->second.totalTime += currentTutorialTimePassed;
            currentTutorialTimePassed = 0;
        }
    }
    if (currentTimePassed >= 0) {
        currentTimePassed += deltaTime;
        if (currentTimePassed >= WriteTimeDelta) {
            // For game quests lastGameQuest names the running one, as the stored last keys are
            // kept per tag and cannot tell which is being timed.
            auto it = gameQuestInfo.find(lastGameQuest);
            if (it != gameQuestInfo.end()) it->second.totalTime += currentTimePassed;
            currentTimePassed = 0;
        }
    }
}

// ---------------------------------------------------------------- items and money

void GameAnalyticsTracker::Analytics_OnHangarItemUpgradedNew(const std::string& hangar, const std::string& payload,
                                                             int upgradeNumber) {
    engine::Vantro::trackLevelCompleted(LowerCase(hangar), HangarAnalyticsLevelNumber(), upgradeNumber, payload);
    // Raised after the report, so the first upgrade is sent as level 1 and the next as level 2,
    // also across runs.
    SetHangarAnalyticsLevelNumber(HangarAnalyticsLevelNumber() + 1);
}

void GameAnalyticsTracker::Analytics_OnHangarItemUpgraded(const std::string& type, const std::string& tag, bool isRw,
                                                          bool wasUnlocked, bool forceUnlock) {
    // With the plus signs replaced, a tag "a+b_3" gives the item id "a_b_3" and the base id "a_b".
    // A tag shorter than two characters gives an empty base id.
    std::string itemId = tag;
    std::replace(itemId.begin(), itemId.end(), '+', '_');
    // Tags end in "_" and the one-digit step number: the base id names the item without its step.
    const std::string baseId = itemId.substr(0, itemId.size() >= 2 ? itemId.size() - 2 : 0);

    if (forceUnlock) {
        // Restored or given steps rebuild the lists silently; the store follows with the next write.
        if (wasUnlocked) AddOnce(itemsCountByType[type], baseId);
        return;
    }
    // Appended only after the base id was cut, so the owned list holds the same id whether or not
    // an ad paid for the step.
    if (isRw) itemId += "_rw";
    if (!wasUnlocked) return;
    std::vector<std::string>& owned = itemsCountByType[type];
    // The count is read before the item joins the list: the first item of a type is sent with 0,
    // the second with 1. A later step of an item already listed is sent with a count that includes
    // the item itself, and AddOnce then leaves the list as it is.
    engine::Vantro::trackItem(itemId, int64_t(owned.size()), isRw ? SourceType::Ads : SourceType::SoftCurrency,
                              {{"type", type}});
    AddOnce(owned, baseId);
    WriteItems();
}

void GameAnalyticsTracker::Analytics_OnLevelItemUnlocked(const std::string& type, const std::string& tag,
                                                         SourceType source) {
    auto it = itemsCountByType.find(type);
    // An item already listed is not reported again, and since the list is stored this holds across
    // runs. The tag is compared and kept whole here, with no step number cut off.
    if (it != itemsCountByType.end() && Contains(it->second, tag)) return;
    std::vector<std::string>& owned = itemsCountByType[type];
    engine::Vantro::trackItem(tag, int64_t(owned.size()), source, {{"type", type}});
    // Needs no AddOnce, as the check above has ruled out a duplicate. The push comes after the
    // report so that the count sent is the one before this item.
    owned.push_back(tag);
    WriteItems();
}

void GameAnalyticsTracker::Analytics_OnMoneyWillChange(int amount, Currency currency, const std::string& place) {
    if (amount == 0) return;
    // Raised before the wallet changes: this is the balance before the change.
    const MoneyService* wallet = ServiceHub::MoneyService();
    // Without a money service the event is still sent, with a balance of 0.
    const int64_t total = wallet ? wallet->GetValue(currency) : 0;
    // Widened before the sign is flipped, because negating the smallest int would overflow. An
    // amount of -50 gives the size 50, and its sign then selects the outcome call.
    const int64_t size = amount > 0 ? int64_t(amount) : -int64_t(amount);
    if (currency == Currency::money) {
        if (amount > 0) engine::Vantro::trackSoftIncome(size, total, place);
        else engine::Vantro::trackSoftOutcome(size, total, place);
        return;
    }
    // A currency other than money has no call of its own here: its enum name and the direction
    // form the event name.
    engine::Vantro::trackEvent(engine::EnumName(currency) + (amount > 0 ? "_income" : "_outcome"), size, total, place);
}

void GameAnalyticsTracker::Analytics_OnMoneyChanged(int previousAmount, int amount, Currency,
                                                    const std::string& place) {
    // The earlier balance comes with the event, so the wallet is not asked. A zero amount meets
    // neither branch and sends nothing.
    if (amount > 0) engine::Vantro::trackSoftIncome(amount, previousAmount, place);
    else if (amount < 0) engine::Vantro::trackSoftOutcome(-int64_t(amount), previousAmount, place);
}

void GameAnalyticsTracker::Analytics_OnButtonPressed(const std::string& screen, const std::string& buttonName) {
    engine::Vantro::trackClick(screen, buttonName);
}

void GameAnalyticsTracker::HangarEvents_OnHangarInitializationStarted() {}

// ---------------------------------------------------------------- tutorial steps

void GameAnalyticsTracker::Analytics_OnTutorialQuestStateChanged(const std::string& tag, const std::string& text,
                                                                 bool hasStarted) {
    // An end sends nothing by itself; it only marks the step in lastQuest for
    // ReportLastStepCompleted. A text without a record is ignored, as there would be no attempts
    // or time to report.
    if (hasStarted) StartTutorialStep(tag, text);
    else if (questInfo.contains(text)) lastQuest = text;
}

void GameAnalyticsTracker::StartTutorialStep(const std::string& tag, const std::string& text) {
    // Must run before the new step is handled: it takes the timer's remaining time for the ended
    // step and stops the timer, so the new step counts from 0. When the step that just ended
    // starts again, nothing is reported and it stays in lastQuest.
    if (!lastQuest.empty() && lastQuest != text) ReportLastStepCompleted(tag);

    auto it = questInfo.find(text);
    // Three cases. An unknown text gets a record with attempt 1. A known text that is not the
    // stored last one is a new attempt: 1 becomes 2 and its time restarts. A known text equal to
    // the stored last one, as after a relaunch in the middle of a step, goes on with its attempt
    // and time and sends nothing.
    if (it == questInfo.end()) {
        engine::Vantro::trackEvent("quest_obtained", 1, 0, LowerCase(tag), LowerCase(text));
        questInfo.emplace(text, QuestInfo{});
        WriteQuests();
        engine::PlayerPrefs::SetString(kLastQuestText, text);
    } else if (engine::PlayerPrefs::GetString(kLastQuestText) != text) {
        QuestInfo& record = it->second;
        ++record.attemptNumber;
        record.totalTime = 0;
        WriteQuests();
        engine::Vantro::trackEvent("quest_obtained", record.attemptNumber, 0, LowerCase(tag), LowerCase(text));
        engine::PlayerPrefs::SetString(kLastQuestText, text);
    }
    // A running timer keeps counting (the time after a step's end belongs to that step).
    if (currentTutorialTimePassed < 0) currentTutorialTimePassed = 0;
}

void GameAnalyticsTracker::ReportLastStepCompleted(const std::string& tag) {
    auto it = questInfo.find(lastQuest);
    if (it != questInfo.end()) {
        QuestInfo& record = it->second;
        // Adds only what AdvanceTimers has not folded yet: a record at 10 seconds and a timer at
        // 1.5 make 11.5, sent as 11.
        record.totalTime += Elapsed(currentTutorialTimePassed);
        engine::Vantro::trackEvent("quest_completed", record.attemptNumber, WholeSeconds(record.totalTime),
                                   LowerCase(tag), LowerCase(lastQuest));
    }
    // Done even when no record was found, so the next start counts from 0 and the same end cannot
    // be reported twice.
    currentTutorialTimePassed = -1;
    lastQuest.clear();
}

// ---------------------------------------------------------------- game quests

void GameAnalyticsTracker::Analytics_OnQuestStateChanged(const std::string& tag, const std::string& text,
                                                         bool hasStarted, const std::string& place,
                                                         const std::string& type, int value) {
    // The tag is part of the key, so the same text under two tags has two records: "x" with tag
    // "first" is kept as "x_first".
    const std::string key = text + "_" + tag;
    if (hasStarted) StartGameQuest(tag, text, key, place, type, value);
    else EndGameQuest(tag, text, key, place, type, value);
}

void GameAnalyticsTracker::StartGameQuest(const std::string& tag, const std::string& text, const std::string& key,
                                          const std::string& place, const std::string& type, int value) {
    // With one last key per tag, switching between quests of different tags does not count as a
    // new attempt at either.
    const std::string lastKeyOfHangar = kGameLastQuestText + tag;
    auto it = gameQuestInfo.find(key);
    // The same three cases as in StartTutorialStep, judged by the key and by the last key of this
    // tag.
    if (it == gameQuestInfo.end()) {
        engine::Vantro::trackTagEvent("task_obtained", LowerCase(tag), 1, 0, LowerCase(text),
                                      QuestJson(place, type, value));
        gameQuestInfo.emplace(key, QuestInfo{});
        WriteGameQuests();
        engine::PlayerPrefs::SetString(lastKeyOfHangar, key);
    } else if (engine::PlayerPrefs::GetString(lastKeyOfHangar) != key) {
        QuestInfo& record = it->second;
        ++record.attemptNumber;
        record.totalTime = 0;
        WriteGameQuests();
        engine::Vantro::trackTagEvent("task_obtained", LowerCase(tag), record.attemptNumber, 0, LowerCase(text),
                                      QuestJson(place, type, value));
        engine::PlayerPrefs::SetString(lastKeyOfHangar, key);
    }
    // Also sets the timer going again after a tutorial has stopped it; from here on AdvanceTimers
    // credits the quest named by lastGameQuest.
    currentTimePassed = 0;
    lastGameQuest = key;
}

void GameAnalyticsTracker::EndGameQuest(const std::string& tag, const std::string& text, const std::string& key,
                                        const std::string& place, const std::string& type, int value) {
    auto it = gameQuestInfo.find(key);
    // An end whose start was never recorded sends nothing and leaves the quest number as it is.
    if (it == gameQuestInfo.end()) return;
    QuestInfo& record = it->second;
    // A timer stopped at -1 adds 0 here, because a tutorial that stopped it has already folded its
    // time into the record.
    record.totalTime += Elapsed(currentTimePassed);
    currentTimePassed = -1;
    // The quest number in the payload is the one before this completion.
    engine::Vantro::trackTagEvent("task_completed", LowerCase(tag), record.attemptNumber,
                                  WholeSeconds(record.totalTime), LowerCase(text), QuestJson(place, type, value));
    SetGameQuestNumber(GameQuestNumber() + 1);
    engine::PlayerPrefs::SetString(kGameLastQuestText + tag, "");
    // With no running quest named, a tutorial that starts now has no time to fold and returns
    // early.
    lastGameQuest.clear();
}

// ---------------------------------------------------------------- tutorial state

void GameAnalyticsTracker::Events_OnTutorialStateChanged(bool hasStarted, TutorialType) {
    if (hasStarted) {
        // The quests pause while a tutorial runs: fold the quest's time into its record.
        if (lastGameQuest.empty()) return;
        auto it = gameQuestInfo.find(lastGameQuest);
        if (it != gameQuestInfo.end()) it->second.totalTime += Elapsed(currentTimePassed);
        // Timing resumes only with the quest's next start event. The stored last key is left
        // alone, so that start goes on with the same attempt instead of counting a new one.
        currentTimePassed = -1;
        lastGameQuest.clear();
        return;
    }
    // No step has ended since the last report, so the stop has no completion to send.
    if (lastQuest.empty()) return;
    const auto& source = LastVisitedHangarSource();
    // The source is tested first because calling an empty std::function throws.
    ReportLastStepCompleted(HangarTag(source ? source() : HangarType::None));
}

// ---------------------------------------------------------------- store

void GameAnalyticsTracker::WriteItems() const { Store(kItemsByType, itemsCountByType); }

// Saves the whole map, so time that AdvanceTimers has added to any step since the last write goes
// out too.
void GameAnalyticsTracker::WriteQuests() const {
    Store(kQuestAttemptAndTime, questInfo);
    Store(kCompletedQuests, completedQuests);
}

// The game quest counterpart of WriteQuests: a start that opens a new record or attempt also saves
// the time folded into the other quests.
void GameAnalyticsTracker::WriteGameQuests() const {
    Store(kGameQuestAttemptAndTime, gameQuestInfo);
    Store(kGameCompletedQuests, completedGameQuests);
}

}  // namespace game
