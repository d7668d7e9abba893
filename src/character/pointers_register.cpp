/*
 * Pairs the proximity and pointer component classes with their registry names.
 */
#include "character/distance_to_character_handler.h"
#include "character/land_arrow_pointer.h"
#include "character/register.h"
#include "character/target_pointing_controller.h"
#include "platform/scene/registry.h"

namespace game {

// Only registers types: no pointer is created here, and the controller instantiates its pointers
// from templates later.
void RegisterPointerComponents() {
    engine::ComponentRegistry::Register<DistanceToCharacterHandler>("DistanceToCharacterHandler");
    engine::ComponentRegistry::Register<TargetPointingController>("TargetPointingController");
    engine::ComponentRegistry::Register<LandArrowPointer>("LandArrowPointer");
    engine::ComponentRegistry::Register<CharacterArrowPointerController>("CharacterArrowPointerController");
}

}  // namespace game
