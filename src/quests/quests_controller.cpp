/*
 * Picks, runs and records the quests of one hangar. Update is the driver: it drops a quest that a
 * tutorial interrupted, starts a selection when one is due, or else ticks the running quest. A
 * finished quest calls back into StartNewQuest, which records it and chooses the next one from the
 * pool. The stored last key outlives a dropped quest, so a later selection can resume it, and the
 * lists of recent keys and kinds keep the choice varied. Quests that were left stay in retired_
 * until the next Update, because their own code may still be on the call stack.
 */
#include "quests/quests_controller.h"

#include <algorithm>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "hangar/hangar.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Erases every element equal to the value. The value must not refer to an element of the same
// list, because std::remove overwrites elements while it compares.
template <typename T>
void Remove(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The list stored under `key`: none when the text is empty; none, logged, when it does not parse.
template <typename T>
bool ReadList(const std::string& key, std::vector<T>& out) {
    // Parsing goes into a local list, so `out` keeps its old content whenever false is returned. A
    // stored empty JSON list is not an empty text: it parses and returns true.
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return false;
    std::vector<T> list;
    const std::string error = engine::FromJsonText(text, list);
    if (!error.empty()) {
        engine::Log::Error("QuestsController: the stored list \"" + key + "\" is damaged (" + error +
                           "); it starts empty");
        return false;
    }
    out = std::move(list);
    return true;
}

// Starting from array() makes an empty list come out as a JSON array. Kinds are written as plain
// numbers, which Initialize reads as ints and casts back.
std::string KindsText(const std::vector<HangarQuestState>& kinds) {
    engine::Json list = engine::Json::array();
    for (HangarQuestState kind : kinds) list.push_back(int(kind));
    return engine::DumpJson(list);
}

bool GameInitialized() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsGameInitialized();
}

}  // namespace

// ---- stored texts ----

std::string QuestsController::CompletedQuests() const { return engine::PlayerPrefs::GetString(completedQuestsKey, ""); }
void QuestsController::SetCompletedQuests(const std::string& value) const {
    engine::PlayerPrefs::SetString(completedQuestsKey, value);
}
std::string QuestsController::LastQuest() const { return engine::PlayerPrefs::GetString(lastQuestsKey, ""); }
void QuestsController::SetLastQuest(const std::string& value) const {
    engine::PlayerPrefs::SetString(lastQuestsKey, value);
}
std::string QuestsController::PreviousSeveralQuests() const {
    return engine::PlayerPrefs::GetString(previousQuestsKey, "");
}
void QuestsController::SetPreviousSeveralQuests(const std::string& value) const {
    engine::PlayerPrefs::SetString(previousQuestsKey, value);
}
std::string QuestsController::PreviousSeveralQuestTypes() const {
    return engine::PlayerPrefs::GetString(previousQuestTypesKey, "");
}
void QuestsController::SetPreviousSeveralQuestTypes(const std::string& value) const {
    engine::PlayerPrefs::SetString(previousQuestTypesKey, value);
}

void QuestsController::SaveCompletedQuests() { SetCompletedQuests(engine::ToJsonText(completedQuests)); }

void QuestsController::SavePreviousQuests() {
    SetPreviousSeveralQuests(engine::ToJsonText(previousSeveralQuests));
    SetPreviousSeveralQuestTypes(KindsText(previousSeveralQuestTypes));
}

// ---- life cycle ----

void QuestsController::Initialize(Hangar* owner, HangarTutorialControllerNew* tutorial) {
    if (initialized_) return;
    hangar = owner;
    tutorialController = tutorial;
    // The number keeps the progress of hangars apart: HangarId 2 gives "CompletedQuests2" and
    // "LastQuest2". It must be appended before the first read below.
    const std::string number = std::to_string(hangar ? int(hangar->HangarId()) : 0);
    completedQuestsKey += number;
    lastQuestsKey += number;
    previousQuestsKey += number;
    questsData = BaseQuest::Data();
    if (!questsData) engine::Log::Error("QuestsController: the data hub holds no quests data; no quest runs");

    if (!ReadList(completedQuestsKey, completedQuests)) {
        completedQuests.clear();
        SaveCompletedQuests();
    }
    if (!ReadList(previousQuestsKey, previousSeveralQuests)) {
        previousSeveralQuests.clear();
        SavePreviousQuests();
    }
    std::vector<int> kinds;
    if (ReadList(previousQuestTypesKey, kinds)) {
        previousSeveralQuestTypes.clear();
        for (int kind : kinds) previousSeveralQuestTypes.push_back(static_cast<HangarQuestState>(kind));
    } else {
        previousSeveralQuestTypes.clear();
        SavePreviousQuests();
    }

    // Completed keys are left out here even if they can be repeated; FillQuestsPool decides about
    // those once the pool runs empty.
    questsPool.clear();
    if (questsData && hangar)
        for (const std::string& key : questsData->GetQuestsForHangar(hangar->HangarId()))
            if (!Contains(completedQuests, key)) questsPool.push_back(key);

    const bool tutorialActive =
        tutorialController && Hangar::Hooks().isTutorialActive && Hangar::Hooks().isTutorialActive(*tutorialController);
    canStartQuest = !tutorialActive;
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnTutorialStateChanged.Subscribe(this, &QuestsController::EventsService_OnTutorialStateChanged);
        subscribed_ = true;
    }
    initialized_ = true;
}

// Disabling and destroying both end here; a second pass finds no quest and no subscription and
// does nothing. The stored last key is left as it is.
void QuestsController::Deinitialize() {
    if (currentQuestInstance) DropCurrentQuest();
    if (subscribed_)
        if (EventsService* events = ServiceHub::EventsService())
            events->OnTutorialStateChanged.Unsubscribe(this, &QuestsController::EventsService_OnTutorialStateChanged);
    subscribed_ = false;
    initialized_ = false;
}

void QuestsController::OnDisable() { Deinitialize(); }
void QuestsController::OnDestroy() { Deinitialize(); }

// Needs a running quest; both callers test for one first. The callback is detached before
// OnStateExit, so nothing raised during the exit can be taken for a completion. LastQuest is not
// cleared, which lets the next selection resume the same key.
void QuestsController::DropCurrentQuest() {
    std::shared_ptr<BaseQuest> quest = std::move(currentQuestInstance);
    currentQuestInstance.reset();
    quest->OnQuestFinished.Unsubscribe(this, &QuestsController::CurrentQuestInstance_OnQuestFinished);
    quest->OnStateExit();
    retired_.push_back(std::move(quest));
}

// ---- per frame ----

void QuestsController::Update() {
    // Last frame's quests are released here, when no handler of theirs is running any more.
    retired_.clear();
    if (!initialized_ || !GameInitialized()) return;
    // The drop has to come before the selection. If a tutorial starts and ends between two frames,
    // both flags are set, and StartNewQuest would otherwise record the interrupted quest as
    // completed.
    if (questDestroyPending && currentQuestInstance) {
        questDestroyPending = false;
        DropCurrentQuest();
    }
    if (canStartQuest) {
        canStartQuest = false;
        StartNewQuest();
        return;
    }
    // The quest may finish inside this call, which replaces currentQuestInstance; retired_ then
    // keeps the old object alive until its Update has returned.
    if (currentQuestInstance) currentQuestInstance->Update();
}

// ---- selection ----

BaseQuest::QuestData QuestsController::RecordFor(const std::string& key) const {
    BaseQuest::QuestData record;
    record.hangar = hangar;
    if (questsData && hangar)
        if (const QuestsData::QuestInfo* info = questsData->GetQuestInfo(hangar->HangarId(), key)) record.info = *info;
    return record;
}

// The record is filled even when null is returned. Each candidate is a fresh object that is simply
// discarded if its kind is unknown or it can't be performed now.
std::shared_ptr<BaseQuest> QuestsController::NewCandidate(const std::string& key, BaseQuest::QuestData& record) const {
    record = RecordFor(key);
    std::shared_ptr<BaseQuest> quest = QuestsCreator::CreateQuest(record.info.questType);
    if (!quest || !quest->CheckCanPerformQuest(&record)) return nullptr;
    return quest;
}

// Pool order decides. With kinds 209 and 214 remembered, keys of those kinds are passed over and
// the first performable key of another kind, say 222, wins.
std::shared_ptr<BaseQuest> QuestsController::SearchPool(std::string& chosenKey) const {
    for (const std::string& key : questsPool) {
        BaseQuest::QuestData record;
        std::shared_ptr<BaseQuest> quest = NewCandidate(key, record);
        if (!quest || Contains(previousSeveralQuestTypes, record.info.questType)) continue;
        chosenKey = key;
        return quest;
    }
    return nullptr;
}

void QuestsController::StartNewQuest() {
    // 1: the running quest is complete.
    if (currentQuestInstance) {
        // A quest still held at this point counts as done, so callers that merely want to stop one
        // must use DropCurrentQuest first.
        std::shared_ptr<BaseQuest> finished = std::move(currentQuestInstance);
        currentQuestInstance.reset();
        finished->OnQuestFinished.Unsubscribe(this, &QuestsController::CurrentQuestInstance_OnQuestFinished);
        finished->OnStateExit();
        completedQuests.push_back(finished->QuestKey());
        Remove(questsPool, finished->QuestKey());
        SaveCompletedQuests();
        retired_.push_back(std::move(finished));
    }
    // 2
    if (questsPool.empty()) {
        FillQuestsPool();
        if (questsPool.empty()) return;
    }
    // 3-4: resume the remembered key, else search.
    std::shared_ptr<BaseQuest> chosen;
    std::string chosenKey;
    const std::string last = LastQuest();
    // A remembered key skips the test for recent kinds, because its own kind was added to that
    // list when it was first started. If it can't be performed now, it is forgotten and the search
    // after the refill takes over.
    if (!last.empty() && Contains(questsPool, last)) {
        BaseQuest::QuestData record;
        chosen = NewCandidate(last, record);
        if (chosen) chosenKey = last;
        else SetLastQuest("");
    } else {
        SetLastQuest("");
        chosen = SearchPool(chosenKey);
    }
    // 5
    if (!chosen) {
        FillQuestsPool();
        chosen = SearchPool(chosenKey);
        if (!chosen) return;
    }
    // 6-7
    const std::string remembered = LastQuest();
    // Only a newly searched key enters the recent lists; a resumed one equals the remembered key
    // and would be added twice.
    if (chosenKey != remembered) {
        if (Contains(previousSeveralQuests, chosenKey)) return;
        previousSeveralQuests.push_back(chosenKey);
        if (int(previousSeveralQuests.size()) > QuestsCountToStop)
            previousSeveralQuests.erase(previousSeveralQuests.begin());
        const BaseQuest::QuestData record = RecordFor(chosenKey);
        previousSeveralQuestTypes.push_back(record.info.questType);
        // Keeps the newest two kinds: 209, 214 plus 222 makes three, so 209 is erased and may be
        // chosen again.
        if (int(previousSeveralQuestTypes.size()) > QuestsCountToStop)
            previousSeveralQuestTypes.erase(previousSeveralQuestTypes.begin());
        SavePreviousQuests();
    }
    // 8-9
    SetLastQuest(chosenKey);
    // The instance, the stored key and the subscription must be in place before OnStateEnter. If
    // the quest finishes during that call, the handler can then clear the key and StartNewQuest
    // can record the right quest.
    currentQuestInstance = chosen;
    chosen->OnQuestFinished.Subscribe(this, &QuestsController::CurrentQuestInstance_OnQuestFinished);
    BaseQuest::QuestData record = RecordFor(chosenKey);
    chosen->OnStateEnter(&record);
}

void QuestsController::FillQuestsPool() {
    // Without data or a hangar the pool is empty, so the loop below never reaches its pointers.
    questsPool = questsData && hangar ? questsData->GetQuestsForHangar(hangar->HangarId()) : std::vector<std::string>{};
    for (const std::string& key : questsPool) {
        if (!Contains(completedQuests, key)) continue;
        const QuestsData::QuestInfo* info = questsData->GetQuestInfo(hangar->HangarId(), key);
        if (info && info->canBeRepeated) Remove(completedQuests, key);
    }
    // Example: the hangar lists A, B and C, A and B are completed, and A can be repeated. The loop
    // above takes A off the completed list, this one removes B, and the pool becomes A, C.
    for (const std::string& key : completedQuests) Remove(questsPool, key);
}

// ---- events ----

void QuestsController::CurrentQuestInstance_OnQuestFinished(BaseQuest* quest) {
    if (!quest) return;
    quest->OnQuestFinished.Unsubscribe(this, &QuestsController::CurrentQuestInstance_OnQuestFinished);
    // Clearing the key makes StartNewQuest search for another quest instead of trying to resume
    // this one.
    if (LastQuest() == quest->QuestKey()) SetLastQuest("");
    StartNewQuest();
}

// Only sets flags; Update acts on them, so no quest is torn down in the middle of the event. A
// start also cancels a selection that was still due.
void QuestsController::EventsService_OnTutorialStateChanged(bool hasStarted, TutorialType) {
    if (hasStarted) {
        if (currentQuestInstance) questDestroyPending = true;
        canStartQuest = false;
    } else {
        canStartQuest = true;
    }
}

void QuestsController::ForceCompleteQuest() {
    if (currentQuestInstance) currentQuestInstance->FinishQuest();
}

}  // namespace game
