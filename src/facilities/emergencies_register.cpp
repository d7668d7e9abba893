#include "facilities/register.h"

namespace game {

void RegisterEmergencyComponents() {}

}  // namespace game
