// HangarTutorialControllerNew: runs the hangar tutorials of one hangar scene.
//
// The hangar adds it to its own object while any tutorial remains, calls Initialize before its zones
// load, subscribes to OnFinished (then destroys it) and calls StartTutorial at the end of its set-up.
// The controller chooses the main tutorial, walks its step list one step object at a time, lets event
// tutorials interrupt it through listeners and a stack (at most two entries), saves the running step
// so a later start resumes there, sets the completion flag when a tutorial ends and raises OnFinished
// when nothing is left to run. Beside it lives the step analytics part, which it adds and destroys.
//
// Steps: CreateState makes the step, runs customActions (the controller's own make it current and
// attach the finish handler) and then enters it, so a step may finish inside OnStateEnter and the
// next one is launched from within that call. Every dropped step (finished, interrupted, disabled,
// stopped) is exited once, detached and forgotten; a finish report from a step that is not current
// is ignored. Dropped steps are freed at the next Update.
//
// Per frame: the step's Update, then the listeners queued for removal are deinitialised and dropped,
// then every listener's Update. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "tutorial/base_hangar_state.h"
#include "tutorial/tutorial_trigger_listener.h"

namespace game {

class Hangar;
class HangarCustomersService;
class TutorialData;
class TutorialStepsController;

class HangarTutorialControllerNew : public engine::Component {
public:
    static constexpr float StoppingDistance = 1.2f;
    using CustomActions = std::function<void(BaseHangarState*)>;

    engine::Event<> OnFinished;

    HangarTutorialControllerNew();
    ~HangarTutorialControllerNew() override;

    void Initialize(Hangar* hangar, game::HangarCustomersService* service);
    void StartTutorial();
    // Debug only (after HangarTutorialDataHolder::CompleteAllTutorials).
    void StopTutorial();

    // A step object runs or a tutorial is chosen.
    bool IsTutorialActive() const;
    game::HangarCustomersService* HangarCustomersService() const { return customerService; }
    Hangar* GetHangar() const { return hangar; }
    game::TutorialType CurrentTutorialType() const { return tutorialType; }
    HangarQuestState CurrentStateType() const { return currentStateType; }
    BaseHangarState* CurrentStateInstance() const { return currentStateInstance.get(); }
    engine::GameObject* Pointer3D() const { return pointer3D.Get(); }
    TutorialStepsController* StepController() const;
    const std::vector<std::shared_ptr<ITutorialTriggerListener>>& TutorialListeners() const {
        return tutorialListeners;
    }
    // The tutorial types on the stack, bottom first.
    std::vector<game::TutorialType> TutorialsStack() const;
    // Event tutorials (those with listeners).
    bool IsEventTutorial(game::TutorialType type) const { return tutorialsWithListeners.count(type) != 0; }
    // The step list of a tutorial (beginning with None); empty for a type without one.
    const std::vector<HangarQuestState>& StatesOf(game::TutorialType type) const;

    // Creates a step, runs customActions on it and enters it; null when the kind has no step.
    std::shared_ptr<BaseHangarState> CreateState(HangarQuestState state, const CustomActions& customActions);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChooseTutorialType();
    void UpdatePointersState(bool destroy);
    void PrepareStatesAfterStart();
    // Resumes the chosen tutorial and announces its start while it is still the one running.
    void ResumeAndAnnounce();
    void LaunchNewState(HangarQuestState forceState);
    void RemoveListener(game::TutorialType tutorial);
    void OnTutorialTriggered(ITutorialTriggerListener* listener);
    void SaveTutorialState();
    void EndTutorial();
    void CurrentStateInstance_OnStateFinished(ISequenceState* state);
    // Exits the current step once, detaches it and keeps it until the next Update.
    void DropCurrentState();
    void DeinitializeListeners();
    void DestroyStepController();

    std::map<game::TutorialType, std::function<bool()>> tutorialsWithListeners;
    std::vector<game::TutorialType> tutorialsWithListenersOrder;
    std::map<game::TutorialType, std::vector<HangarQuestState>> statesByType;
    Hangar* hangar = nullptr;
    game::TutorialType tutorialType = game::TutorialType::None;
    std::vector<game::TutorialType> tutorialsStack;
    std::vector<std::shared_ptr<ITutorialTriggerListener>> tutorialListeners;
    std::vector<std::shared_ptr<ITutorialTriggerListener>> listenersToRemove;
    std::shared_ptr<BaseHangarState> currentStateInstance;
    HangarQuestState currentStateType = HangarQuestState::None;
    game::HangarCustomersService* customerService = nullptr;
    engine::Ref<TutorialStepsController> stepController;
    const TutorialData* data = nullptr;
    engine::Ref<engine::GameObject> pointer3D;

    // Steps being created (so customActions can take ownership) and steps dropped this frame.
    std::vector<std::shared_ptr<BaseHangarState>> pendingCreated_;
    std::vector<std::shared_ptr<BaseHangarState>> droppedStates_;
    std::vector<std::shared_ptr<ITutorialTriggerListener>> droppedListeners_;
};

}  // namespace game
