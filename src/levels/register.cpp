/*
 * Registers the levels library's types by running both area functions in turn.
 */
#include "levels/register.h"

namespace game {

void RegisterLevelsComponents() {
    RegisterLevelScenarioComponents();
    RegisterLevelItemComponents();
}

}  // namespace game
