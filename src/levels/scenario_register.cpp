/*
 * Makes the level components known to the component registry by name and connects the level
 * controller to the scenario code. The connection consists of two calls stored in
 * LevelController's shared Subsystems: one builds a scenario for a controller, the other tears one
 * down. RegisterLevelScenarioComponents has to run before a level relies on either.
 */
#include "framework/level_controller.h"
#include "levels/basketball_level_scenario.h"
#include "levels/box_trajectory_handler.h"
#include "levels/check_points_handler.h"
#include "levels/items_controller_on_level.h"
#include "levels/level_scenario_controller.h"
#include "levels/props_theme_handler.h"
#include "levels/register.h"
#include "levels/repainter.h"
#include "levels/result_scene_handler.h"
#include "levels/timing_level_scenario.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterLevelScenarioComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LevelScenarioSetup>("LevelScenarioSetup");
    ComponentRegistry::Register<TimingLevelScenarioSetup>("TimingLevelScenarioSetup");
    ComponentRegistry::Register<BasketballLevelSetup>("BasketballLevelSetup");
    ComponentRegistry::Register<BoxTargetFillHelper>("BoxTargetFillHelper");
    ComponentRegistry::Register<BoxPhysicsFlightSimulator>("BoxPhysicsFlightSimulator");
    ComponentRegistry::Register<BoxCollisionTransformator>("BoxCollisionTransformator");
    ComponentRegistry::Register<BouncingWall>("BouncingWall");
    ComponentRegistry::Register<CheckPointEnterHandler>("CheckPointEnterHandler");
    ComponentRegistry::Register<CheckPointsHandler>("CheckPointsHandler");
    ComponentRegistry::Register<ItemsControllerOnLevel>("ItemsControllerOnLevel");
    ComponentRegistry::Register<PropsThemeHandler>("PropsThemeHandler");
    ComponentRegistry::Register<Repainter>("Repainter");
    // The five components of result_scene_handler.h. Their screen hooks,
    // ResultSceneHandler::Hooks(), are not filled here but by the screens' own registration.
    ComponentRegistry::Register<ResultSceneHandler>("ResultSceneHandler");
    ComponentRegistry::Register<ResultTemplatesStorage>("ResultTemplatesStorage");
    ComponentRegistry::Register<ResultLevelEnv>("ResultLevelEnv");
    ComponentRegistry::Register<Car>("Car");
    ComponentRegistry::Register<ResultProgressHandler>("ResultProgressHandler");

    // Taken by reference, so the assignments below reach the shared object; a copy would lose
    // them. Both lambdas capture nothing and so depend on no object's lifetime.
    LevelController::Subsystems& subsystems = LevelController::subsystems();
    subsystems.fabricMethod = [](LevelController& controller) {
        return LevelScenarioController::FabricMethod(&controller);
    };
    subsystems.deinitializeScenario = [](LevelScenarioController& scenario) { scenario.Deinitialize(); };
}

}  // namespace game
