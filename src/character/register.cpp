/*
 * Runs each area's registration function in turn, so one call covers the character library.
 */
#include "character/register.h"

namespace game {

void RegisterCharacterComponents() {
    RegisterBoxesComponents();
    RegisterPilesComponents();
    RegisterPlayerComponents();
    RegisterProgressComponents();
    RegisterTargetComponents();
    RegisterPointerComponents();
    RegisterCounterComponents();
}

}  // namespace game
