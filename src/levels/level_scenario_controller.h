// The level scenario: what a playable scene's root (LevelController) runs for its mode, and the two
// completion conditions.
//
// LevelScenarioController::FabricMethod builds one scenario per scene (Basketball and TimeLimit get
// their subclasses, every other mode the base). The scenario raises TriggerScenario after 0.001 s,
// launches after max(0.001, startDelay) s (building its completion condition), and when the condition
// holds raises EndScenario at once and calls LevelController::FinishLevel endDelay s later (next frame
// at the earliest). The delays run in unscaled time and are bound to the root's scene object; they
// also never fire into a scenario that has been dropped.
//
// Ownership: the root owns the scenario (shared_ptr), the scenario owns its completion condition.
// Deinitialize is called by the root when its object is disabled. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "framework/level_settings.h"
#include "framework/levels_data.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace game {

class BoxesTarget;
class LevelController;

// The empty base of the per-mode setup components the root's `setup` points at.
class LevelScenarioSetup : public engine::Component {
public:
    static void Describe(engine::Fields<LevelScenarioSetup>&) {}
};

class LevelCompletionControllerBase {
public:
    explicit LevelCompletionControllerBase(LevelController* controller) : controller(controller) {}
    virtual ~LevelCompletionControllerBase() = default;
    LevelCompletionControllerBase(const LevelCompletionControllerBase&) = delete;
    LevelCompletionControllerBase& operator=(const LevelCompletionControllerBase&) = delete;

    engine::Event<> OnLevelConditionMet;
    LevelController* controller = nullptr;

    // TimeLimit: the time limit; any other mode: all targets filled.
    static std::unique_ptr<LevelCompletionControllerBase> FabricMethod(LevelModeType modeType,
                                                                       LevelController* controller);
    virtual void Deinitialize() {}
};

class AllTargetsCompletionController : public LevelCompletionControllerBase {
public:
    explicit AllTargetsCompletionController(LevelController* controller);
    ~AllTargetsCompletionController() override;

    // Active targets under the root at launch that still wanted boxes then.
    int targetsOnLevelCount = 0;
    int currentReachedTargetsCount = 0;

    void Deinitialize() override;

private:
    void Events_OnTargetReached(BoxesTarget* target);
    bool subscribed_ = false;
};

class TimeLimitCompletionController : public LevelCompletionControllerBase {
public:
    explicit TimeLimitCompletionController(LevelController* controller);
    ~TimeLimitCompletionController() override;

    float levelTime = -1;

    void CustomUpdate(float deltaTime);
    void Deinitialize() override;

private:
    bool subscribed_ = false;
};

class LevelScenarioController {
public:
    explicit LevelScenarioController(LevelController* controller);
    virtual ~LevelScenarioController();
    LevelScenarioController(const LevelScenarioController&) = delete;
    LevelScenarioController& operator=(const LevelScenarioController&) = delete;

    std::unique_ptr<LevelCompletionControllerBase> completionController;
    LevelController* controller = nullptr;
    LevelScenarioInfo info;

    static std::shared_ptr<LevelScenarioController> FabricMethod(LevelController* controller);

    virtual void Deinitialize();
    virtual void LaunchScenario();
    virtual void OnLevelFinishConditionMet();

protected:
    // Runs `action` after `seconds` of unscaled time unless the root's object or this scenario is
    // gone by then.
    void CallLater(float seconds, std::function<void()> action);
    LevelModeType Mode() const;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The scenario timings of `mode` in the levels data: the first entry of the mode; zero delays
// (logged) when there is none.
LevelScenarioInfo FindScenarioInfo(LevelModeType mode);

}  // namespace game
