#include "character/register.h"

namespace game {

void RegisterProgressComponents() {}

}  // namespace game
