#include "character/register.h"

namespace game {

void RegisterTargetComponents() {}

}  // namespace game
