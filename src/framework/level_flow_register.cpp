/*
 * Registers the level flow's components and its one data asset by name, and ties the haptics reset
 * to the engine's.
 */
#include "framework/level_flow_register.h"

#include "framework/haptics.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/levels_data.h"
#include "framework/sound_service.h"
#include "platform/scene/registry.h"
#include "platform/time/engine.h"

namespace game {

void RegisterLevelFlowComponents() {
    using engine::ComponentRegistry;
    using engine::DataAssetRegistry;
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<SoundWrapper>("SoundWrapper");
    ComponentRegistry::Register<TriggerReceiver>("TriggerReceiver");
    ComponentRegistry::Register<Tools::UI::UIBecameVisibleListener>("UIBecameVisibleListener");
    DataAssetRegistry::Register<LevelsGroupSettings>("LevelsGroupSettings");

    // The registrations above repeat on each call, but the handler is added once per process;
    // otherwise every further call would add another Taptic::Reset.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHandler([] { Taptic::Reset(); });
}

}  // namespace game
