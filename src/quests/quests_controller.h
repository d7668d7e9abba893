// QuestsController: runs at most one quest at a time in a hangar scene; QuestsCreator: the factory
// of the 27 quest kinds.
//
// The hangar adds the controller to its own object (Hangar::Hooks().addQuests) and calls Initialize
// once; disabling the object deinitialises it. Selection follows the hangar's list in the quests
// data asset, minus the completed keys; repeatable keys come back when the pool runs empty. Stored:
// "CompletedQuests"+n, "PreviousSeveralQuests"+n (JSON lists of keys), "LastQuest"+n (the running
// key) and "PreviousSeveralQuestTypes" (JSON list of kind numbers, shared by every hangar), where n is
// the HangarType value. A tutorial start drops the running quest at the next frame, unpaid and not
// recorded; a tutorial end starts a selection at the next frame. A stored list that does not parse
// is logged and read as none (an empty list is written in its place). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/scene/component.h"
#include "quests/base_quest.h"

namespace game {

class Hangar;
class HangarTutorialControllerNew;
class QuestsData;

class QuestsCreator {
public:
    // A new quest of the kind's class; null for any value outside 200 to 226.
    static std::shared_ptr<BaseQuest> CreateQuest(HangarQuestState quest);
};

class QuestsController : public engine::Component {
public:
    static constexpr int QuestsCountToStop = 2;

    Hangar* hangar = nullptr;
    HangarTutorialControllerNew* tutorialController = nullptr;
    QuestsData* questsData = nullptr;
    std::vector<std::string> questsPool;
    std::vector<std::string> previousSeveralQuests;
    std::vector<HangarQuestState> previousSeveralQuestTypes;
    std::vector<std::string> completedQuests;
    bool canStartQuest = false;
    bool questDestroyPending = false;
    std::string completedQuestsKey = "CompletedQuests";
    std::string lastQuestsKey = "LastQuest";
    std::string previousQuestsKey = "PreviousSeveralQuests";
    std::string previousQuestTypesKey = "PreviousSeveralQuestTypes";
    std::shared_ptr<BaseQuest> currentQuestInstance;

    // A selection is due unless the tutorial controller runs a tutorial (Hangar::Hooks().isTutorialActive;
    // an empty hook counts as idle).
    void Initialize(Hangar* hangar, HangarTutorialControllerNew* tutorialController);
    void Update() override;
    void StartNewQuest();
    void FillQuestsPool();
    void SaveCompletedQuests();
    void SavePreviousQuests();
    void CurrentQuestInstance_OnQuestFinished(BaseQuest* quest);
    void EventsService_OnTutorialStateChanged(bool hasStarted, TutorialType tutorial);
    void Deinitialize();
    void ForceCompleteQuest();

    // The stored texts ("" when missing).
    std::string CompletedQuests() const;
    void SetCompletedQuests(const std::string& value) const;
    std::string LastQuest() const;
    void SetLastQuest(const std::string& value) const;
    std::string PreviousSeveralQuests() const;
    void SetPreviousSeveralQuests(const std::string& value) const;
    std::string PreviousSeveralQuestTypes() const;
    void SetPreviousSeveralQuestTypes(const std::string& value) const;

    bool IsInitialized() const { return initialized_; }

    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<QuestsController>&) {}

private:
    std::shared_ptr<BaseQuest> NewCandidate(const std::string& key, BaseQuest::QuestData& record) const;
    // The first key of the pool whose quest can be performed and whose kind is not remembered.
    std::shared_ptr<BaseQuest> SearchPool(std::string& chosenKey) const;
    BaseQuest::QuestData RecordFor(const std::string& key) const;
    // Detaches and exits the running quest without recording it; keeps it alive until the next frame.
    void DropCurrentQuest();

    bool initialized_ = false;
    bool subscribed_ = false;
    // Quests left in this frame (one may still be inside its own event handler).
    std::vector<std::shared_ptr<BaseQuest>> retired_;
};

}  // namespace game
