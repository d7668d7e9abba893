#include "facilities/register.h"

namespace game {

void RegisterVehicleComponents() {}

}  // namespace game
