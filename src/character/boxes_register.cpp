#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_flight_handler.h"
#include "character/boxes_flight_target_base.h"
#include "character/boxes_holder.h"
#include "character/register.h"
#include "framework/level_controller.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterBoxesComponents() {
    engine::ComponentRegistry::Register<Box>("Box");
    engine::ComponentRegistry::Register<BoxesFlightHandler>("BoxesFlightHandler");
    engine::ComponentRegistry::Register<BoxesFlightTargetBase>("BoxesFlightTargetBase");
    engine::ComponentRegistry::Register<BoxesHolderBase>("BoxesHolderBase");
    engine::ComponentRegistry::Register<PileInteractionController>("PileInteractionController");
    engine::ComponentRegistry::Register<CharacterCollectingController>("CharacterCollectingController");

    LevelController::subsystems().colorForBoxType = [](BoxType type) {
        const BoxesData* data = BoxesData::Active();
        return data ? data->GetColorForBoxType(type) : engine::Color{0, 0, 0, 0};
    };
}

}  // namespace game
