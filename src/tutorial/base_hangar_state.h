// BaseHangarState: the base of every hangar tutorial step (an ISequenceState).
//
// The controller creates a step for one HangarQuestState, sets TutorialState, attaches to
// OnStateFinished, enters it with a HangarTutorialStateData, calls Update every frame while it is
// current and exits it exactly once. The base gives the steps the record, the player, one target with
// a ground-plane reach test against the stopping distance (1.2), the two pointers (3D arrow and floor
// arrow), the announcement UpdateAction and the finishing callback.
//
// Finishing: a step calls RaiseStateFinished(), which raises OnStateFinished at most once. The
// controller may exit the step and launch the next one inside that call, so a step does nothing
// after it. Steps stay alive until the end of the frame in which they were dropped.
//
// Pointers: the base tracks whether it has shown the 3D arrow and pushed a floor-arrow target, so
// hiding is idempotent (one floor-arrow clear per push) and OnStateExit hides what is still shown.
// Members that override OnStateExit call the base.
//
// Delayed calls and tweens a step starts go through Track(), which kills them on exit.
#pragma once

#include <optional>
#include <vector>

#include "framework/data_hub.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "tutorial/hangar_tutorial_state_data.h"

namespace game {

class PlayerCharacter;

class BaseHangarState : public ISequenceState {
public:
    ~BaseHangarState() override;

    // Raised once with the step when it is done.
    engine::Event<ISequenceState*> OnStateFinished;

    HangarQuestState TutorialState() const { return tutorialState; }
    void SetTutorialState(HangarQuestState state) { tutorialState = state; }
    StateAction CurrentAction() const { return currentAction; }
    engine::Transform* Target() const { return target.Get(); }
    HangarTutorialStateData* TutorialData() const { return tutorialData; }
    bool IsFinished() const { return finished_; }
    bool IsExited() const { return exited_; }

    // ISequenceState. The record is kept when it is a HangarTutorialStateData; the player comes from
    // LevelService.ActiveLevelController.
    void OnStateEnter(StateData* data) override;
    // Hides the pointers still shown and kills the tracked tweens. Members call it.
    void OnStateExit() override;
    // Reach test: TargetReached or TagrteNotReached every frame while a target is set.
    void Update() override;

    virtual void TargetReached() {}
    virtual void TagrteNotReached() {}
    // Turns the floor arrow to the target and moves the 3D arrow there.
    virtual void SetPointersOnTarget();
    // false clears the floor-arrow target first; then the 3D arrow is switched on or off.
    virtual void UpdatePointersVisibility(bool areVisible);
    // Announces the step and reports its phrase (when it has one) to analytics.
    virtual void UpdateAction();

    // The price the step waits for (money-stashing steps), or null.
    virtual const std::vector<Cost>* TargetMoneyAmountOrNull() const { return nullptr; }
    // The step's phrase with "{}" replaced by its price text; nullopt when it has no phrase.
    std::optional<std::string> PhraseText() const;

    // Ground-plane distance from the player's roots to the target (infinite without either).
    float DistanceToTarget() const;

protected:
    // Raises OnStateFinished once; later calls do nothing.
    void RaiseStateFinished();
    // Keeps a tween or delayed call so that OnStateExit kills it.
    engine::Tween Track(engine::Tween tween);
    // The controller's scene object (the owner of the steps' delayed calls), or null.
    engine::GameObject* ControllerObject() const;

    HangarTutorialStateData* tutorialData = nullptr;
    StateAction currentAction = StateAction::None;
    PlayerCharacter* player = nullptr;
    engine::Ref<engine::Transform> target;
    HangarQuestState tutorialState = HangarQuestState::None;

private:
    std::optional<HangarTutorialStateData> ownData_;
    std::vector<engine::Tween> tracked_;
    bool finished_ = false;
    bool exited_ = false;
    bool floorArrowPushed_ = false;
    bool arrowShown_ = false;
};

// The lower-case name of HangarService.LastVisitedHangar ("hangar", "harbor"): the analytics tag.
std::string TutorialAnalyticsTag();

}  // namespace game
