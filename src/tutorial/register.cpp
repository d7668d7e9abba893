/*
 * Registers the core types first, then the main tutorials' steps.
 */
#include "tutorial/register.h"

namespace game {

void RegisterTutorialComponents() {
    RegisterTutorialCoreComponents();
    RegisterTutorialSteps();
}

}  // namespace game
