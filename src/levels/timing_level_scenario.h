// Timed levels (mode TimeLimit): the setup component and the scenario that replaces every filled
// car with a new one and switches the level's piles by numbered stages.
//
// The countdown itself is the base launch's TimeLimitCompletionController. The scenario listens to
// EventsService.OnTargetReached from construction to Deinitialize. New cars are built from
// `carsStorage` under the filled car's root's parent and announced with SignalTargetAppeared.
// Main thread only.
#pragma once

#include <random>
#include <vector>

#include "character/pile_of_boxes.h"
#include "levels/level_scenario_controller.h"
#include "levels/result_scene_handler.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace game {

class PileOfBoxes;
class ResultTemplatesStorage;

class TimingLevelScenarioSetup : public LevelScenarioSetup {
public:
    struct CarFillInfo {
        BoxType boxType = BoxType::None;
        int boxesCount = 0;
        static void Describe(engine::Fields<CarFillInfo>& f) {
            f("boxType", &CarFillInfo::boxType)("boxesCount", &CarFillInfo::boxesCount);
        }
    };
    struct PileByStateInfo {
        int stageNumber = 1;
        std::vector<engine::Ref<PileOfBoxes>> pilesToEnable;
        static void Describe(engine::Fields<PileByStateInfo>& f) {
            f("stageNumber", &PileByStateInfo::stageNumber)("pilesToEnable", &PileByStateInfo::pilesToEnable);
        }
    };

    float levelTimer = 0;
    bool isRandomCarsSequence = false;
    bool usePredefinedCars = false;
    std::vector<CarFillInfo> carsSequence;
    std::vector<PileByStateInfo> pilesStateInfo;
    float delayBetweenCars = 0;
    engine::Ref<ResultTemplatesStorage> carsStorage;

    float LevelTimer() const { return levelTimer; }

    static void Describe(engine::Fields<TimingLevelScenarioSetup>& f) {
        f("levelTimer", &TimingLevelScenarioSetup::levelTimer)("isRandomCarsSequence",
                                                               &TimingLevelScenarioSetup::isRandomCarsSequence)(
            "usePredefinedCars", &TimingLevelScenarioSetup::usePredefinedCars)(
            "carsSequence", &TimingLevelScenarioSetup::carsSequence)("pilesStateInfo",
                                                                     &TimingLevelScenarioSetup::pilesStateInfo)(
            "delayBetweenCars", &TimingLevelScenarioSetup::delayBetweenCars)("carsStorage",
                                                                             &TimingLevelScenarioSetup::carsStorage);
    }
};

class TimingLevelScenarioController : public LevelScenarioController {
public:
    explicit TimingLevelScenarioController(LevelController* controller);
    ~TimingLevelScenarioController() override;

    engine::Ref<TimingLevelScenarioSetup> setup;
    int currentStage = 1;
    BoxType lastType = BoxType::None;
    std::vector<engine::Ref<PileOfBoxes>> currentPiles;

    void Deinitialize() override;

    // The stage's piles on, the other stages' piles emptied and off; nothing when no entry names it.
    void UpdateStageItems();
    // Brings in the next car in place of `target`; the new target, or null when none could be built.
    BoxesTarget* CalculateNewTarget(BoxesTarget* target);

    // Draws of the random sequence (tests seed it).
    std::mt19937 random{engine::Random::NextSeed()};

private:
    void Events_OnTargetReached(BoxesTarget* target);
    TimingLevelScenarioSetup::CarFillInfo ChooseNextCar(const BoxesTarget& target);
    bool subscribed_ = false;
};

}  // namespace game
