#include "hangar/register.h"

namespace game {

void RegisterZoneComponents() {}

}  // namespace game
