#include "character/land_arrow_pointer.h"
#include "character/register.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterPointerComponents() {
    engine::ComponentRegistry::Register<LandArrowPointer>("LandArrowPointer");
    engine::ComponentRegistry::Register<CharacterArrowPointerController>("CharacterArrowPointerController");
}

}  // namespace game
