// TutorialStepsController: numbers the tutorial's progress across the whole game and reports each
// keyed finished step to the SDK's tutorial-step tracking (empty tutorial name).
//
// The tutorial controller adds it to its own object, initialises it with its step factory and
// destroys it when disabled or stopped. While enabled it counts every HangarEvents
// .OnTutorialStateFinished. It also runs the analytics-only steps OrderDelivery2, OrderDelivery3 and
// JobCompleted beside the tutorial until each finishes once in the life of the game.
//
// Stored (global): "CurrentTutorialStepNumber" (N, default 0), "CurrentTutorialSubStepNumber" (M,
// default 1), "CompletedAnalyticsStates" (JSON list of step numbers; unreadable text reads as an empty
// list and is rewritten as "[]"). Main step name: "0" + N + "0" for one-digit N, else N + "0", then
// "_" + key; sub-step: "0" + N + M or N + M, then "_" + key. "{0}" in a key is the first cost of a
// money-stashing step's price ("0" when the price is empty).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/scene/component.h"

namespace game {

class BaseHangarState;
class ISequenceState;

class TutorialStepsController : public engine::Component {
public:
    using CustomActions = std::function<void(BaseHangarState*)>;
    using GetStateFunc =
        std::function<std::shared_ptr<BaseHangarState>(HangarQuestState, const CustomActions& customActions)>;

    std::map<HangarQuestState, std::string> stepsKeys;
    std::map<HangarQuestState, std::string> subStepsKeys;
    std::vector<HangarQuestState> additionalAnalyticsStates{
        HangarQuestState::OrderDelivery2, HangarQuestState::OrderDelivery3, HangarQuestState::JobCompleted};
    std::vector<HangarQuestState> completedAnalyticsStates;
    std::vector<std::shared_ptr<BaseHangarState>> analyticsStates;
    std::vector<std::shared_ptr<BaseHangarState>> analyticsStatesToRemove;

    TutorialStepsController();
    ~TutorialStepsController() override;

    void Initialize(GetStateFunc getStateFunc);
    void TrackStateFinished(BaseHangarState* state);

    static int CurrentTutorialStepNumber();
    static void SetCurrentTutorialStepNumber(int value);
    static int CurrentTutorialSubStepNumber();
    static void SetCurrentTutorialSubStepNumber(int value);
    static std::string CompletedAnalyticsStates();
    static void SetCompletedAnalyticsStates(const std::string& value);

    // The reported step name for step number n and sub-step m (m < 0: a main step).
    static std::string StepName(int n, int m, const std::string& key);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HangarEvents_OnTutorialStateFinished(BaseHangarState* state);
    void AnalyticsState_OnStateFinished(ISequenceState* state);
    void ExitAnalyticsStates();
    void SaveCompleted();
    bool subscribed_ = false;
};

}  // namespace game
