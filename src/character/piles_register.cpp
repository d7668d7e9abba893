#include "character/register.h"

namespace game {

void RegisterPilesComponents() {}

}  // namespace game
