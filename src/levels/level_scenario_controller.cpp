/*
 * Runs a level's scenario from its announcement to its finish. The scenario controller looks up
 * the timings of the mode, waits the start delay, creates a completion condition and finishes the
 * level an end delay after that condition is met. The condition is owned by the controller and
 * reports through OnLevelConditionMet; it gets its own input from target events or from time
 * updates. The delayed steps go through CallLater, which ties them to the level's object.
 */
#include "levels/level_scenario_controller.h"

#include <algorithm>

#include "character/active_parts.h"
#include "character/boxes_target.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/service_hub.h"
#include "levels/basketball_level_scenario.h"
#include "levels/timing_level_scenario.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace game {
namespace {

// Floor, in seconds, for both start-up calls: with a startDelay of 0 the launch is due after the
// same 0.001 s as the announcement, not before it.
constexpr float kMinDelay = 0.001f;

}  // namespace

// Returns a copy of the first entry for the mode. A missing hub, missing level data or an unlisted
// mode is logged and does not stop the level.
LevelScenarioInfo FindScenarioInfo(LevelModeType mode) {
    if (const DataHub* hub = DataHub::instance.Get(); hub && hub->levels) {
        for (const LevelScenarioInfo& info : hub->levels->ScenariosInfo())
            if (info.modeType == mode) return info;
    }
    engine::Log::Error("LevelScenarioController: no scenario timings for mode " + engine::EnumName(mode) +
                       "; zero delays are used");
    LevelScenarioInfo info;
    // Filled in for the fallback too, as the constructor announces the scenario with
    // info.modeType.
    info.modeType = mode;
    return info;
}

// ---- completion conditions ----

std::unique_ptr<LevelCompletionControllerBase> LevelCompletionControllerBase::FabricMethod(
    LevelModeType modeType, LevelController* controller) {
    // TimeLimit ends by the clock; each other mode that comes through here, None included, ends by
    // counting targets.
    if (modeType == LevelModeType::TimeLimit) return std::make_unique<TimeLimitCompletionController>(controller);
    return std::make_unique<AllTargetsCompletionController>(controller);
}

AllTargetsCompletionController::AllTargetsCompletionController(LevelController* controller)
    : LevelCompletionControllerBase(controller) {
    if (controller) {
        engine::GameObject* root = controller->gameObject();
        for (BoxesTarget* target : root->GetComponentsInChildren<BoxesTarget>(true)) {
            // The search also returns inactive objects, so disabled and hidden targets are left
            // out here. Counting one would make the level wait for a target that is not in play.
            if (!target->enabled() || !ActiveByFlagsBelow(target->gameObject(), root)) continue;
            // A car filled during the start delay can never be reached again: it is not waited for.
            if (target->isFinished || target->CurrentBoxesCount() >= std::max(1, target->requiredBoxesCount)) continue;
            // Counts targets that are still open. A requirement of 0 is treated as 1, so 0 boxes
            // of 0 is still waited for, while 3 of 3 is not.
            ++targetsOnLevelCount;
        }
    }
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnTargetReached.Subscribe(this, &AllTargetsCompletionController::Events_OnTargetReached);
        subscribed_ = true;
    }
}

// The events service holds a pointer to this object, so the subscription must be gone before the
// object is. After an earlier Deinitialize, subscribed_ keeps this from unsubscribing again.
AllTargetsCompletionController::~AllTargetsCompletionController() { Deinitialize(); }

void AllTargetsCompletionController::Events_OnTargetReached(BoxesTarget*) {
    ++currentReachedTargetsCount;
    if (currentReachedTargetsCount != targetsOnLevelCount) return;
    // Detaches before raising, so a target reached while the handlers run cannot be counted or
    // raise the condition again.
    Deinitialize();
    OnLevelConditionMet.Raise();
}

void AllTargetsCompletionController::Deinitialize() {
    LevelCompletionControllerBase::Deinitialize();
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnTargetReached.Unsubscribe(this, &AllTargetsCompletionController::Events_OnTargetReached);
}

TimeLimitCompletionController::TimeLimitCompletionController(LevelController* controller)
    : LevelCompletionControllerBase(controller) {
    if (TimeService* time = ServiceHub::Time()) {
        time->SubscribeOnUpdate(this, &TimeLimitCompletionController::CustomUpdate, TimeService::UpdateType::Default);
        subscribed_ = true;
    }
    const auto* setup = controller ? dynamic_cast<const TimingLevelScenarioSetup*>(controller->Setup()) : nullptr;
    if (!setup) {
        engine::Log::Error(
            "TimeLimitCompletionController: the level's setup is not a TimingLevelScenarioSetup; "
            "the level has no time limit");
        return;
    }
    // The countdown runs on this member, so the setup keeps its full time for others, such as the
    // clock that shows it at the start.
    levelTime = setup->levelTimer;
}

TimeLimitCompletionController::~TimeLimitCompletionController() { Deinitialize(); }

void TimeLimitCompletionController::CustomUpdate(float deltaTime) {
    // Once the time has run out, later updates stop here, so the condition is raised once even
    // though the subscription lasts until Deinitialize.
    if (levelTime <= 0) return;
    levelTime -= deltaTime;
    // Sent before the condition is raised, so the clock still gets the last value. It may be
    // slightly negative: 0.010 left and a step of 0.016 send -0.006, which the clock shows as 00
    // and 00.
    if (EventsService* events = ServiceHub::EventsService()) events->UpdateScenarioTime(levelTime);
    if (levelTime <= 0) OnLevelConditionMet.Raise();
}

void TimeLimitCompletionController::Deinitialize() {
    LevelCompletionControllerBase::Deinitialize();
    if (!subscribed_) return;
    subscribed_ = false;
    if (TimeService* time = ServiceHub::Time())
        time->UnsubscribeFromUpdate(this, &TimeLimitCompletionController::CustomUpdate,
                                    TimeService::UpdateType::Default);
}

// ---- scenario ----

std::shared_ptr<LevelScenarioController> LevelScenarioController::FabricMethod(LevelController* controller) {
    // A missing controller counts as None and gets the base scenario, as does each mode without a
    // class of its own below.
    const LevelModeType mode = controller ? controller->LevelSettings().modeType : LevelModeType::None;
    if (mode == LevelModeType::Basketball) return std::make_shared<BasketballLevelScenarioController>(controller);
    if (mode == LevelModeType::TimeLimit) return std::make_shared<TimingLevelScenarioController>(controller);
    return std::make_shared<LevelScenarioController>(controller);
}

LevelScenarioController::LevelScenarioController(LevelController* controller) : controller(controller) {
    info = FindScenarioInfo(Mode());
    const LevelModeType mode = info.modeType;
    CallLater(kMinDelay, [mode] {
        if (EventsService* events = ServiceHub::EventsService()) events->TriggerScenario(mode);
    });
    // Captures `this`, which is acceptable because CallLater checks the alive_ token before it
    // runs the action.
    CallLater(std::max(kMinDelay, info.startDelay), [this] { LaunchScenario(); });
}

LevelScenarioController::~LevelScenarioController() = default;

LevelModeType LevelScenarioController::Mode() const {
    return controller ? controller->LevelSettings().modeType : LevelModeType::None;
}

// Without a controller there is no object to link to, and the action is dropped: such a scenario
// is never announced or launched.
void LevelScenarioController::CallLater(float seconds, std::function<void()> action) {
    if (!controller) return;
    // A weak reference, so the pending call does not keep the token alive; once the token is
    // released, the action is skipped.
    std::weak_ptr<int> alive = alive_;
    engine::Tween::DelayedCall(seconds, [alive, action = std::move(action)] {
        if (alive.lock()) action();
    }).SetLink(controller->gameObject());
}

// The condition is created after the start delay, so a time limit begins to count down here and
// the delay is not taken off it.
void LevelScenarioController::LaunchScenario() {
    completionController = LevelCompletionControllerBase::FabricMethod(Mode(), controller);
    completionController->OnLevelConditionMet.Subscribe(this, &LevelScenarioController::OnLevelFinishConditionMet);
}

void LevelScenarioController::OnLevelFinishConditionMet() {
    if (EventsService* events = ServiceHub::EventsService()) events->EndScenario();
    // The delayed call uses this copy of the pointer. It cannot be null when the call runs, as
    // CallLater schedules nothing without a controller.
    LevelController* root = controller;
    // A delay of 0 still finishes from the tween update, never inside this call.
    CallLater(std::max(0.0f, info.endDelay), [root] { root->FinishLevel(); });
}

void LevelScenarioController::Deinitialize() {
    if (completionController) completionController->Deinitialize();
    // Destroys the condition, so this must not be called from inside a handler of its
    // OnLevelConditionMet event.
    completionController.reset();
}

}  // namespace game
