/*
 * Chooses which hangar tutorial runs, walks its list of steps and lets event tutorials interrupt
 * it. Initialize creates the trigger listeners and picks a type, and StartTutorial launches the
 * saved or first step. A step's finish report leads to the next step or to EndTutorial, which
 * picks the following tutorial. tutorialsStack holds the running tutorial on top of any it
 * interrupted, so an interrupted one resumes when the upper one ends. Steps and listeners often
 * call back into this class, so replaced ones are parked and released at the next Update.
 */
#include "tutorial/hangar_tutorial_controller_new.h"

#include <algorithm>

#include "character/character_services.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/money.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "hangar/hangar.h"
#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "tutorial/hangar_tutorial_state_creator.h"
#include "tutorial/hangar_tutorial_state_data.h"
#include "tutorial/tutorial_steps_controller.h"

namespace game {

namespace {

using S = HangarQuestState;
using T = game::TutorialType;

// StatesOf returns a reference, so an unknown type needs a list that outlives the call.
const std::vector<HangarQuestState> kNoStates;

bool RemoteOn(int flag) { return VantroGameConfig::IsOn(flag); }

}  // namespace

HangarTutorialControllerNew::HangarTutorialControllerNew() {
    // Listeners are created, and later updated, in this order. Each type here needs an entry in
    // tutorialsWithListeners, because Initialize calls that entry without checking that it exists.
    tutorialsWithListenersOrder = {T::ReceptionLimit_1, T::ReceptionLimit_2, T::VipCustomer, T::Fire,
                                   T::SecondVehicleCrafted};
    // Each condition is true while its tutorial is still wanted. Initialize evaluates it once, so
    // a remote flag that changes later neither adds nor removes a listener.
    tutorialsWithListeners = {
        {T::ReceptionLimit_1,
         [] {
             return RemoteOn(VantroGameConfig::Delivered().receptionsLimit) &&
                    !HangarTutorialDataHolder::WasReceptionLimit1TutorialCompleted();
         }},
        {T::ReceptionLimit_2,
         [] {
             return RemoteOn(VantroGameConfig::Delivered().receptionsLimit) &&
                    !HangarTutorialDataHolder::WasReceptionLimit2TutorialCompleted();
         }},
        {T::VipCustomer,
         [] {
             return RemoteOn(VantroGameConfig::Delivered().isVipEnabled) &&
                    !HangarTutorialDataHolder::WasVipCustomerTutorialCompleted();
         }},
        {T::Fire,
         [] {
             return RemoteOn(VantroGameConfig::Delivered().canFire) &&
                    !HangarTutorialDataHolder::WasFireTutorialCompleted();
         }},
        {T::SecondVehicleCrafted, [] { return !HangarTutorialDataHolder::WasVehicleCraftedTutorialCompleted(); }},
    };
    // The leading S::None is the position before the first step, and LaunchNewState advances from
    // the entry it finds. In T::First, None is index 0, so FirstDialogue comes next, and after
    // OrderDelivery at index 8 of 9 entries the tutorial ends. A list without S::None would lose
    // its first step.
    statesByType = {
        {T::First,
         {S::None, S::FirstDialogue, S::ClientApproach, S::ReceptionUnlock, S::UnpackerUnlock, S::BoxesCollect,
          S::BoxesLoad, S::OrderGet, S::OrderDelivery}},
        {T::Second,
         {S::None, S::TransformatorMoneyStashing, S::TransformatorUpgrade, S::WorkerMoneyStashing, S::WorkerBuy,
          S::ReceptionWorkerMoneyStashing, S::ReceptionWorkerBuy}},
        {T::Cabinet,
         {S::None, S::CabinetMoneyStashing, S::CabinetUnlock, S::CabinetFirstUpgrade, S::CabinetFirstMission,
          S::OfficeWorkerMoneyStashing, S::OfficeWorkerUnlock, S::OfficeUpgradeBuy}},
        {T::Laboratory,
         {S::None, S::LaboratoryMoneyStashing, S::LaboratoryUnlock, S::LaboratoryFirstUpgrade,
          S::LaboratoryFirstVehicleTryOn}},
        {T::ReceptionLimit_1, {S::None, S::EventButtonClick, S::ReceptionPopupSelf, S::FilledReceptionCollect}},
        {T::ReceptionLimit_2, {S::None, S::EventButtonClick, S::ClearReceptionsPopup}},
        {T::VipCustomer, {S::None, S::VipEventButtonClick}},
        {T::Fire, {S::None, S::FireEventButtonClick}},
        {T::SecondVehicleCraft, {S::None, S::VehicleMoneyStashing, S::SecondVehicleCraft}},
        {T::SecondVehicleCrafted, {S::None, S::SecondVehicleUnlock}},
        {T::OilDerrick, {S::None, S::OilDerrickUnlock, S::ReceptionUnlockHarbor}},
        {T::OilExchange, {S::None, S::OilExchange, S::UnpackerUnlockHarbor}},
    };
}

HangarTutorialControllerNew::~HangarTutorialControllerNew() = default;

const std::vector<HangarQuestState>& HangarTutorialControllerNew::StatesOf(game::TutorialType type) const {
    auto it = statesByType.find(type);
    return it == statesByType.end() ? kNoStates : it->second;
}

TutorialStepsController* HangarTutorialControllerNew::StepController() const { return stepController.Get(); }

std::vector<game::TutorialType> HangarTutorialControllerNew::TutorialsStack() const { return tutorialsStack; }

// A type that has been chosen but not started already counts as active.
bool HangarTutorialControllerNew::IsTutorialActive() const {
    return currentStateInstance != nullptr || tutorialType != T::None;
}

// Only prepares and chooses; no step runs until StartTutorial. Without tutorial data it logs and
// carries on, with a start amount of 0 and no 3D arrow.
void HangarTutorialControllerNew::Initialize(Hangar* hangarRef, game::HangarCustomersService* service) {
    hangar = hangarRef;
    customerService = service;
    data = DataHub::instance ? DataHub::instance->Tutorial<TutorialData>() : nullptr;
    if (!data) engine::Log::Error("Tutorial data not found");

    auto* steps = gameObject()->AddComponent<TutorialStepsController>();
    stepController = steps;
    // The step controller creates its steps through the same CreateState, passing its own actions,
    // so they get the same entry record but do not pass through this class's makeCurrent.
    steps->Initialize(
        [this](HangarQuestState state, const CustomActions& actions) { return CreateState(state, actions); });

    for (game::TutorialType type : tutorialsWithListenersOrder) {
        if (!tutorialsWithListeners[type]()) continue;
        std::shared_ptr<ITutorialTriggerListener> listener = TutorialListenersCreator::CreateListener(type);
        if (!listener) continue;
        listener->Initialize(hangar, type, [this](ITutorialTriggerListener* l) { OnTutorialTriggered(l); });
        tutorialListeners.push_back(std::move(listener));
    }

    tutorialType = T::None;
    // The listeners must exist by now, because this choice may call RemoveListener for
    // SecondVehicleCrafted. It can also leave the type untouched, hence the reset to None just
    // before.
    ChooseTutorialType();
    if (tutorialType != T::None) tutorialsStack.push_back(tutorialType);
}

// Picks an interrupted tutorial first, then the first uncompleted one in a fixed order. When
// nothing is left it assigns nothing, so callers set tutorialType to None beforehand and push the
// result back on the stack themselves.
void HangarTutorialControllerNew::ChooseTutorialType() {
    // Returning here also keeps a resumed T::First from clearing the hangar and resetting the
    // money a second time.
    if (!tutorialsStack.empty()) {
        tutorialType = tutorialsStack.back();
        tutorialsStack.pop_back();
        return;
    }
    if (!HangarTutorialDataHolder::WasHangarTutorialCompleted()) {
        tutorialType = T::First;
        if (hangar) hangar->ClearProgress();
        if (MoneyService* money = ServiceHub::MoneyService()) {
            const int start = data ? data->startMoneyAmount : 0;
            // The service takes a difference, not a target: with a start amount of 100 and a
            // balance of 250 the change is -150. The subtraction is done in long long and clamped,
            // so the cast to int cannot overflow.
            const long long change = (long long)start - money->GetValue(Currency::money);
            money->ChangeMoneyCount(int(std::clamp<long long>(change, INT32_MIN, INT32_MAX)), Currency::money);
        }
        return;
    }
    if (!HangarTutorialDataHolder::WasSecondTutorialCompleted()) {
        tutorialType = T::Second;
        return;
    }
    if (!HangarTutorialDataHolder::WasCabinetTutorialCompleted()) {
        tutorialType = T::Cabinet;
        return;
    }
    if (!HangarTutorialDataHolder::WasLaboratoryTutorialCompleted()) {
        tutorialType = T::Laboratory;
        return;
    }
    if (!HangarTutorialDataHolder::WasVehicleCraftTutorialCompleted()) {
        CharacterProgressService* progress = ServiceHub::Progress();
        const int unlocked = progress ? progress->UnlockedSkinsCount() : 0;
        // A player with fewer than two skins gets the craft tutorial, and so does one who has a
        // saved step in it, even if the second skin is already unlocked. Otherwise there is
        // nothing to teach, and both vehicle tutorials are marked as completed. A missing progress
        // service counts as 0 skins.
        if (unlocked < 2 || HangarTutorialDataHolder::VehicleCraftTutorialState() != S::None) {
            tutorialType = T::SecondVehicleCraft;
            return;
        }
        HangarTutorialDataHolder::SetWasVehicleCraftTutorialCompleted(true);
        HangarTutorialDataHolder::SetWasVehicleCraftedTutorialCompleted(true);
        RemoveListener(T::SecondVehicleCrafted);
        return;
    }
    const bool harbor = hangar && hangar->HangarId() == HangarType::Harbor;
    if (harbor && !HangarTutorialDataHolder::WasOilDerrickTutorialCompleted()) {
        tutorialType = T::OilDerrick;
        return;
    }
    if (harbor && !HangarTutorialDataHolder::WasOilExchangeTutorialCompleted()) {
        tutorialType = T::OilExchange;
        return;
    }
}

void HangarTutorialControllerNew::StartTutorial() {
    if (tutorialType == T::None) return;
    currentStateType = S::None;
    // The arrow has to exist before the first step is entered, since CreateState copies pointer3D
    // into the step's entry record.
    UpdatePointersState(false);
    PrepareStatesAfterStart();
    if (EventsService* events = ServiceHub::EventsService()) events->SetTutorialState(true, tutorialType);
}

// With false it creates the arrow once, inactive, and later calls keep the existing one. With true
// it destroys the arrow.
void HangarTutorialControllerNew::UpdatePointersState(bool destroy) {
    if (destroy) {
        if (engine::GameObject* arrow = pointer3D.Get()) engine::Destroy(arrow);
        pointer3D.Reset();
        return;
    }
    if (pointer3D.Get() || !data) return;
    engine::GameObject* arrow = engine::Instantiate(engine::Resources::Load(data->tutorialArrow3D), transform());
    if (!arrow) return;
    arrow->SetActive(false);
    pointer3D = arrow;
}

void HangarTutorialControllerNew::PrepareStatesAfterStart() {
    HangarQuestState saved = HangarTutorialDataHolder::SavedState(tutorialType);
    const std::vector<HangarQuestState>& states = StatesOf(tutorialType);
    // A saved step outside the tutorial's list, or one with no step object, starts it from the top.
    if (saved != S::None && (std::find(states.begin(), states.end(), saved) == states.end() ||
                             !HangarTutorialStateCreator::IsRegistered(saved))) {
        engine::Log::Error("Saved tutorial step " + engine::EnumName(saved) + " does not belong to " +
                           engine::EnumName(tutorialType) + "; it starts from its first step");
        saved = S::None;
    }
    // With S::None, LaunchNewState advances from currentStateType. StartTutorial and EndTutorial
    // have both reset that to None, so the list starts at its first step.
    LaunchNewState(saved);
}

// Takes the step out of currentStateInstance before calling its exit, so a nested call finds no
// current step, and unsubscribes first, so the exit cannot report a finish here. The step may
// itself be on the call stack, so it is parked in droppedStates_ instead of being released.
void HangarTutorialControllerNew::DropCurrentState() {
    if (!currentStateInstance) return;
    std::shared_ptr<BaseHangarState> state = std::move(currentStateInstance);
    currentStateInstance.reset();
    state->OnStateFinished.UnsubscribeAll(this);
    state->OnStateExit();
    droppedStates_.push_back(std::move(state));
}

// With a given state it enters exactly that step; with S::None it enters the next step in the list
// that can be created, or ends the tutorial.
void HangarTutorialControllerNew::LaunchNewState(HangarQuestState forceState) {
    DropCurrentState();
    // Runs before the step is entered, so a step that finishes inside OnStateEnter is already
    // current and subscribed, and its report is accepted. The owning pointer is looked up in
    // pendingCreated_ because the action receives only a raw one.
    const auto makeCurrent = [this](BaseHangarState* state) {
        for (auto& s : pendingCreated_)
            if (s.get() == state) currentStateInstance = s;
        state->OnStateFinished.Subscribe(this, &HangarTutorialControllerNew::CurrentStateInstance_OnStateFinished);
    };
    const auto announce = [this](const std::shared_ptr<BaseHangarState>& state) {
        // A step that finished during its own entry has been replaced by now, so it is not
        // announced.
        if (!state || state != currentStateInstance) return;
        if (EventsService* events = ServiceHub::EventsService())
            events->HangarEvents().CreateTutorialState(state.get());
    };

    if (forceState != S::None) {
        currentStateType = forceState;
        std::shared_ptr<BaseHangarState> state = CreateState(forceState, makeCurrent);
        SaveTutorialState();
        announce(state);
        return;
    }

    const std::vector<HangarQuestState>& states = StatesOf(tutorialType);
    auto it = std::find(states.begin(), states.end(), currentStateType);
    size_t index = it == states.end() ? 0 : size_t(it - states.begin());
    // Comparing index + 1 with the size also works for an empty list, where size() - 1 would wrap
    // around. For ReceptionLimit_2, ClearReceptionsPopup is index 2 of 3 entries, so the loop does
    // not run and the tutorial ends.
    while (index + 1 < states.size()) {
        ++index;
        currentStateType = states[index];
        std::shared_ptr<BaseHangarState> state = CreateState(currentStateType, makeCurrent);
        if (state) {
            announce(state);
            SaveTutorialState();
            return;
        }
        engine::Log::Error("Tutorial step " + engine::EnumName(currentStateType) + " has no step object; skipped");
    }
    EndTutorial();
    // EndTutorial may have moved on to another tutorial, so this stores that one's step. With type
    // None it stores nothing.
    SaveTutorialState();
}

// Creates a step, runs customActions on it and then enters it. Returns null for a state without a
// step object. Entry may finish the step and launch others before this returns, so callers must
// not assume that the result is still current.
std::shared_ptr<BaseHangarState> HangarTutorialControllerNew::CreateState(HangarQuestState state,
                                                                          const CustomActions& customActions) {
    std::shared_ptr<BaseHangarState> step = HangarTutorialStateCreator::CreateStateByType(state);
    if (!step) return nullptr;
    step->SetTutorialState(state);
    // customActions may need the owning pointer (to make the step current) before entry.
    pendingCreated_.push_back(step);
    if (customActions) customActions(step.get());
    pendingCreated_.erase(std::find(pendingCreated_.begin(), pendingCreated_.end(), step));

    // The record lives only until this function returns, so a step must copy what it needs during
    // OnStateEnter.
    HangarTutorialStateData record;
    record.hangar = hangar;
    record.pointer3D = pointer3D;
    record.data = data;
    record.stoppingDistance = StoppingDistance;
    record.controller = this;
    step->OnStateEnter(&record);
    return step;
}

void HangarTutorialControllerNew::CurrentStateInstance_OnStateFinished(ISequenceState* sequenceState) {
    auto* state = dynamic_cast<BaseHangarState*>(sequenceState);
    if (!state) return;
    state->OnStateFinished.Unsubscribe(this, &HangarTutorialControllerNew::CurrentStateInstance_OnStateFinished);
    // A report from a step that is no longer current (dropped, or a late call) changes nothing.
    if (state != currentStateInstance.get()) return;
    // Holds the step through the event handlers below, which could drop it while it is still being
    // used.
    std::shared_ptr<BaseHangarState> keep = currentStateInstance;

    EventsService* events = ServiceHub::EventsService();
    if (events) {
        // Subscribers hear of the finish before LaunchNewState runs the step's exit, and a step
        // without phrase text sends no analytics.
        events->HangarEvents().FinishTutorialState(state);
        if (std::optional<std::string> text = state->PhraseText())
            events->AnalyticsEvents().TrackTutorialQuestStateChanged(TutorialAnalyticsTag(), *text, false);
    }
    LaunchNewState(S::None);
}

void HangarTutorialControllerNew::SaveTutorialState() {
    switch (tutorialType) {
        case T::Laboratory:
        case T::Cabinet:
        case T::Second:
        case T::SecondVehicleCraft:
        case T::OilDerrick:
        case T::OilExchange:
        case T::SecondVehicleCrafted:
            HangarTutorialDataHolder::SetSavedState(tutorialType, currentStateType);
            break;
        // Event tutorials store only the first step they reach and never overwrite it.
        // ReceptionLimit_1 keeps EventButtonClick while ReceptionPopupSelf runs, so a restart
        // begins at the button again, not at a popup that may not be open.
        case T::ReceptionLimit_1:
        case T::ReceptionLimit_2:
        case T::VipCustomer:
        case T::Fire:
            if (HangarTutorialDataHolder::SavedState(tutorialType) == S::None)
                HangarTutorialDataHolder::SetSavedState(tutorialType, currentStateType);
            break;
        // T::First ends up here, so its progress is not saved by this class.
        default:
            break;
    }
}

void HangarTutorialControllerNew::EndTutorial() {
    const game::TutorialType ended = tutorialType;
    HangarTutorialDataHolder::SetCompleted(ended);
    // The ended tutorial is on top. If Fire interrupted Second, the stack [Second, Fire] becomes
    // [Second]; ChooseTutorialType then pops Second, and it is pushed back below before its saved
    // step is launched.
    if (!tutorialsStack.empty()) tutorialsStack.pop_back();
    tutorialType = T::None;
    currentStateType = S::None;
    ChooseTutorialType();
    EventsService* events = ServiceHub::EventsService();
    if (events) events->SetTutorialState(false, ended);
    if (tutorialType != T::None) {
        tutorialsStack.push_back(tutorialType);
        PrepareStatesAfterStart();
        if (events) events->SetTutorialState(true, tutorialType);
        return;
    }
    // While listeners remain, an event tutorial can still start, so the arrow is kept and
    // OnFinished is not raised.
    if (tutorialListeners.empty()) {
        UpdatePointersState(true);
        OnFinished.Raise();
    }
}

// Only queues the listener, at most once; Update deinitializes and erases it.
void HangarTutorialControllerNew::RemoveListener(game::TutorialType tutorial) {
    for (const auto& listener : tutorialListeners) {
        if (listener->TutorialType() != tutorial) continue;
        if (std::find(listenersToRemove.begin(), listenersToRemove.end(), listener) == listenersToRemove.end())
            listenersToRemove.push_back(listener);
        return;
    }
}

// Starts an event tutorial on top of the current one. A trigger is ignored while another event
// tutorial runs, and its listener then stays registered for a later attempt.
void HangarTutorialControllerNew::OnTutorialTriggered(ITutorialTriggerListener* listener) {
    if (!listener || IsEventTutorial(tutorialType)) return;
    auto it = std::find_if(tutorialListeners.begin(), tutorialListeners.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    // Only live listeners start a tutorial; a queued one has already been taken.
    if (it == tutorialListeners.end() ||
        std::find(listenersToRemove.begin(), listenersToRemove.end(), *it) != listenersToRemove.end())
        return;
    tutorialType = listener->TutorialType();
    tutorialsStack.push_back(tutorialType);
    // Queued, not erased, because this call comes from inside the listener itself.
    listenersToRemove.push_back(*it);
    DropCurrentState();
    StartTutorial();
}

void HangarTutorialControllerNew::Update() {
    // Whatever was parked since the last Update is released here, before this frame calls into any
    // step or listener.
    droppedStates_.clear();
    droppedListeners_.clear();

    // The local copy keeps the step alive if it finishes and is replaced during its own Update.
    if (std::shared_ptr<BaseHangarState> state = currentStateInstance) state->Update();

    for (const auto& listener : listenersToRemove) {
        listener->Deinitialize();
        std::erase(tutorialListeners, listener);
        droppedListeners_.push_back(listener);
    }
    listenersToRemove.clear();

    // Iterates over a copy, so changes a callback makes to tutorialListeners cannot invalidate the
    // loop. The check inside skips listeners queued earlier in the same pass.
    const std::vector<std::shared_ptr<ITutorialTriggerListener>> live = tutorialListeners;
    for (const auto& listener : live) {
        if (std::find(listenersToRemove.begin(), listenersToRemove.end(), listener) != listenersToRemove.end())
            continue;
        listener->Update();
    }
}

void HangarTutorialControllerNew::DeinitializeListeners() {
    for (const auto& listener : tutorialListeners) listener->Deinitialize();
    // A queued listener is usually still in tutorialListeners as well, so only those missing there
    // are handled here and none is deinitialized twice.
    for (const auto& listener : listenersToRemove)
        if (std::find(tutorialListeners.begin(), tutorialListeners.end(), listener) == tutorialListeners.end())
            listener->Deinitialize();
    // Parked, since this may run from a listener's own callback.
    for (auto& l : tutorialListeners) droppedListeners_.push_back(std::move(l));
    tutorialListeners.clear();
    listenersToRemove.clear();
}

void HangarTutorialControllerNew::DestroyStepController() {
    if (TutorialStepsController* steps = stepController.Get()) engine::Destroy(steps);
    stepController.Reset();
}

void HangarTutorialControllerNew::OnDisable() {
    DropCurrentState();
    DeinitializeListeners();
    DestroyStepController();
}

// After OnDisable both calls find nothing left to do, so the step's exit and the listeners'
// Deinitialize are not repeated.
void HangarTutorialControllerNew::OnDestroy() {
    DropCurrentState();
    DeinitializeListeners();
}

// Abandons everything without marking any tutorial as completed, so a later Initialize can choose
// the same one again. The type and stack are cleared before the step's exit runs, so code called
// from that exit already sees no active tutorial. Unlike EndTutorial, it raises OnFinished in
// every case.
void HangarTutorialControllerNew::StopTutorial() {
    tutorialsStack.clear();
    tutorialType = T::None;
    currentStateType = S::None;
    DropCurrentState();
    DeinitializeListeners();
    DestroyStepController();
    if (EventsService* events = ServiceHub::EventsService()) events->SetTutorialState(false, T::None);
    OnFinished.Raise();
}

}  // namespace game
