#include "levels/register.h"

namespace game {

void RegisterLevelScenarioComponents() {}

}  // namespace game
