#include "hangar/register.h"

namespace game {

void RegisterHangarScreenComponents() {}

}  // namespace game
