#include "hangar/register.h"

namespace game {

void RegisterMachineComponents() {}

}  // namespace game
