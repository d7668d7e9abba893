/*
 * Enters the box components in the registry under their names and fills two framework hooks, so
 * box colors and price icons come from whichever BoxesData is active at the moment of the call.
 */
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_flight_handler.h"
#include "character/boxes_flight_target_base.h"
#include "character/boxes_holder.h"
#include "character/register.h"
#include "framework/level_controller.h"
#include "framework/price_holder.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterBoxesComponents() {
    engine::ComponentRegistry::Register<Box>("Box");
    engine::ComponentRegistry::Register<BoxesFlightHandler>("BoxesFlightHandler");
    engine::ComponentRegistry::Register<BoxesFlightTargetBase>("BoxesFlightTargetBase");
    engine::ComponentRegistry::Register<BoxesHolderBase>("BoxesHolderBase");
    engine::ComponentRegistry::Register<PileInteractionController>("PileInteractionController");
    engine::ComponentRegistry::Register<CharacterCollectingController>("CharacterCollectingController");

    // The data is looked up on each call, not captured here; while none is active the answer is
    // fully transparent black.
    LevelController::subsystems().colorForBoxType = [](BoxType type) {
        const BoxesData* data = BoxesData::Active();
        return data ? data->GetColorForBoxType(type) : engine::Color{0, 0, 0, 0};
    };
    // Price rows show the data's interface box; without the data, the framework's own icons.
    static const std::function<engine::Template(BoxType)> frameworkIcons = Price::UiBoxTemplate();
    // The static above has already copied the earlier provider. It is initialized only once, so a
    // second registration cannot make this lambda its own fallback and recurse without end.
    Price::UiBoxTemplate() = [](BoxType type) {
        BoxesData* data = BoxesData::Active();
        if (!data) return frameworkIcons ? frameworkIcons(type) : engine::Template();
        return data->GetUIBoxByType(type);
    };
}

}  // namespace game
