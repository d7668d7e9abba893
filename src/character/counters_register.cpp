#include "character/register.h"

namespace game {

void RegisterCounterComponents() {}

}  // namespace game
