#include "character/register.h"

namespace game {

void RegisterBoxesComponents() {}

}  // namespace game
