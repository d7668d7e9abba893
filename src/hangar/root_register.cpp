/*
 * Registers the hangar root component, then fills hook tables through which the service hub, level
 * controller and cheat options reach hangar code. The hooks test what they are given when called,
 * so a null object or an asset of another type is passed over.
 */
#include "framework/cheat_options.h"
#include "framework/data_hub.h"
#include "framework/level_controller.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/register.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterHangarRootComponents() {
    engine::ComponentRegistry::Register<Hangar>("Hangar");

    // Both asset hooks rely on the cast giving null for any asset that is not hangar data.
    ServiceHub::Factories& factories = ServiceHub::factories();
    factories.fillRemoteBalance = [](engine::DataAsset* asset, const VantroGameConfig& config) {
        if (auto* data = dynamic_cast<HangarData*>(asset)) data->FillRemoteBalance(config);
    };
    factories.forgetHangarTemplates = [](engine::DataAsset* asset) {
        if (auto* data = dynamic_cast<HangarData*>(asset)) data->ForgetTemplates();
    };

    // The hub is looked up on each call, not captured here, so registration can run before a hub
    // exists; until then the reward is zero money.
    LevelController::subsystems().currentRwReward = []() -> std::pair<int, Currency> {
        DataHub* hub = DataHub::instance.Get();
        HangarData* data = hub ? hub->Hangar() : nullptr;
        return data ? data->GetCurrentRwReward() : std::pair<int, Currency>{0, Currency::money};
    };

    CheatOptions::Hooks& cheats = CheatOptions::hooks();
    cheats.hangarOf = [](LevelController* controller) -> Hangar* {
        return controller ? controller->gameObject()->GetComponentInChildren<Hangar>(true) : nullptr;
    };
    cheats.forceFullUpgrade = [](Hangar* hangar) {
        if (hangar) hangar->ForceFullUpgrade();
    };
    cheats.completeNextZone = [](Hangar* hangar) {
        if (hangar) hangar->CompleteNextZone();
    };
    cheats.completeTutorial = [](Hangar* hangar) {
        if (hangar) hangar->CompleteTutorial();
    };
}

}  // namespace game
