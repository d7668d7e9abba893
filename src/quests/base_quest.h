// BaseQuest: what every quest kind shares (the entry record, the reward, the panel reports, the
// finish with its payment and delays, the analytics reports), and the HUD widget QuestsUIProgress.
//
// The runner (QuestsController) owns the quest through a shared pointer, may ask it
// CheckCanPerformQuest first, enters it once, calls Update every frame and exits it once. The finish
// pays `Reward` in money: with the hangar screen shown, 0.2 s later in unscaled time (a delayed call
// bound to the hangar's object) with a flight from the panel's money root, and raises
// OnQuestFinished 0.9 s later in scaled time (the Scheduler, owner the hangar); with another screen
// shown it credits without a flight and raises OnQuestFinished at once. A quest dropped before its
// delayed OnQuestFinished never raises it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/data_hub.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"
#include "quests/quests_data.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class Hangar;

class BaseQuest : public ISequenceState, public std::enable_shared_from_this<BaseQuest> {
public:
    // The record a quest is asked and entered with.
    class QuestData : public StateData {
    public:
        QuestsData::QuestInfo info;
        Hangar* hangar = nullptr;
    };
    using QuestEventInfo = game::QuestEventInfo;

    BaseQuest() = default;
    ~BaseQuest() override = default;
    BaseQuest(const BaseQuest&) = delete;
    BaseQuest& operator=(const BaseQuest&) = delete;

    engine::Event<BaseQuest*> OnQuestFinished;

    std::string keyModified;  // preference key of the kind's stored counter; "" without one
    std::string questText;    // analytics text
    std::string questPlace;   // analytics place
    std::shared_ptr<QuestData> questData;

    const std::string& QuestKey() const { return questKey_; }
    HangarQuestState QuestType() const { return questType_; }
    int Reward() const { return reward_; }

    virtual bool IsFirstTime() const { return isFirstTime_; }
    virtual void SetIsFirstTime(bool value) { isFirstTime_ = value; }

    // True by default; the kinds override it with their offer condition.
    virtual bool CheckCanPerformQuest(StateData* data);
    // Copies the record, fixes the reward, sets and sends the analytics start.
    void OnStateEnter(StateData* data) override;
    // Unsubscribe, then the report that hides the panel.
    void OnStateExit() override;
    void Update() override {}

    virtual void FinishQuest();
    // A numeric goal: texts in decimal digits, progress value / target (not capped).
    virtual void UpdateGoal(int value, int target, const std::vector<std::string>& arguments);
    virtual void UpdateGoal(const std::string& value, const std::string& target, float progress,
                            const std::vector<std::string>& arguments);
    // questText = the kind's phrase, questPlace = "anywhere".
    virtual void SetAnalyticsInfo();
    virtual void TrackQuestState(bool hasStarted);
    virtual void Unsubscribe() {}
    virtual bool CheckFinishCondition() { return false; }

    // The phrase of the kind with "{0}", "{1}"... replaced by the arguments ("{{" and "}}" are braces).
    static std::string FormatPhrase(const std::string& phrase, const std::vector<std::string>& arguments);
    // The quests data asset on the data hub, or null.
    static QuestsData* Data();

protected:
    // The record's parts (valid after entry or while being asked).
    static const QuestData* AsQuestData(StateData* data);
    Hangar* QuestHangar() const { return questData ? questData->hangar : nullptr; }
    int NumberValue() const { return questData ? questData->info.numberValue : 0; }
    // "<hangar number>" appended to a key, as every per-hangar key is built.
    std::string HangarKey(const std::string& key) const;

private:
    void PayReward() const;

    std::string questKey_;
    HangarQuestState questType_ = HangarQuestState::None;
    bool isFirstTime_ = false;
    int reward_ = 0;
    bool finished_ = false;
};

// The progress part of the hangar screen's quest panel.
class QuestsUIProgress : public engine::Component {
public:
    engine::Ref<engine::Text> firstNumber;
    engine::Ref<engine::Text> secondNumber;
    engine::Ref<engine::Image> progressBar;

    void UpdateValues(const std::string& currentValue, const std::string& targetValue, float progress);

    static void Describe(engine::Fields<QuestsUIProgress>& f) {
        f("firstNumber", &QuestsUIProgress::firstNumber)("secondNumber", &QuestsUIProgress::secondNumber)(
            "progressBar", &QuestsUIProgress::progressBar);
    }
};

}  // namespace game
