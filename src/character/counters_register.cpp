/*
 * Registers CharacterBoxesCounter with the component registry under the name
 * "CharacterBoxesCounter".
 */
#include "character/character_boxes_counter.h"
#include "character/register.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterCounterComponents() {
    engine::ComponentRegistry::Register<CharacterBoxesCounter>("CharacterBoxesCounter");
}

}  // namespace game
