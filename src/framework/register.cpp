/*
 * Ties the type names used in content to component and data-asset classes, then hooks the
 * framework into scene loading and world resets. The registrations come first and run on each
 * call; the hooks are added once per process.
 */
#include "framework/register.h"

#include "framework/analytics_tracker.h"
#include "framework/data_hub.h"
#include "framework/level_flow_register.h"
#include "framework/remote_config.h"
#include "framework/scene_helpers.h"
#include "framework/scene_loader.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "framework/time_service.h"
#include "framework/ui_manager.h"
#include "framework/ui_widgets_register.h"
#include "framework/utilities.h"
#include "platform/scene/registry.h"
#include "platform/time/engine.h"

namespace game {

void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    using engine::DataAssetRegistry;
    // Content refers to a type by this text, so renaming a class must leave the text as it is, or
    // the content has to change with it.
    ComponentRegistry::Register<GameStarter>("GameStarter");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<DataHub>("DataHub");
    ComponentRegistry::Register<UiManager>("UiManager");
    ComponentRegistry::Register<Scheduler>("Scheduler");
    ComponentRegistry::Register<Timer>("Timer");
    ComponentRegistry::Register<TimerComponent>("TimerComponent");
    ComponentRegistry::Register<GameAnalyticsTracker>("GameAnalyticsTracker");
    ComponentRegistry::Register<Autodestroyable>("Autodestroyable");
    ComponentRegistry::Register<InteractionHolder>("InteractionHolder");
    ComponentRegistry::Register<ScreenMiddleFitter>("ScreenMiddleFitter");

    DataAssetRegistry::Register<MoneyData>("MoneyData");
    DataAssetRegistry::Register<LevelsData>("LevelsData");
    DataAssetRegistry::Register<GamePersistentData>("GamePersistentData");
    DataAssetRegistry::Register<CheatsData>("CheatsData");
    DataAssetRegistry::Register<TapticData>("TapticData");
    DataAssetRegistry::Register<SoundData>("SoundData");
    RegisterLevelFlowComponents();
    RegisterUiWidgetComponents();

    // A repeated call ends here; going on would add the reset handler a second time.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    SceneLoader::Hook();
    // A reset world (tests) starts a new run: the services and the record built from the SDK go.
    engine::Engine::AddResetHandler([] {
        // Dropping the cached config makes the next Delivered() build it from whatever the SDK
        // holds in the new run.
        ServiceHub::Reset();
        VantroGameConfig::ResetDelivered();
    });
}

}  // namespace game
