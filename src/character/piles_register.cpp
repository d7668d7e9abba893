/*
 * Pairs the pile component classes with their registry names; RegisterCharacterComponents calls it
 * along with the other areas' functions.
 */
#include "character/boxes_pile.h"
#include "character/pile_animation_handler.h"
#include "character/pile_force_effect_handler.h"
#include "character/pile_of_boxes.h"
#include "character/pile_run_behaviour.h"
#include "character/register.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterPilesComponents() {
    // The string is the lookup name, separate from the C++ class name: renaming a class leaves it
    // unchanged, while editing it changes the registered name.
    engine::ComponentRegistry::Register<PileOfBoxes>("PileOfBoxes");
    engine::ComponentRegistry::Register<RespawnableBoxesPile>("RespawnableBoxesPile");
    engine::ComponentRegistry::Register<PileAnimationHandler>("PileAnimationHandler");
    engine::ComponentRegistry::Register<PileForceEffectHandler>("PileForceEffectHandler");
    engine::ComponentRegistry::Register<PileRunBehaviour>("PileRunBehaviour");
    engine::ComponentRegistry::Register<BoxesPile>("BoxesPile");
}

}  // namespace game
