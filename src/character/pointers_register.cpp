#include "character/register.h"

namespace game {

void RegisterPointerComponents() {}

}  // namespace game
