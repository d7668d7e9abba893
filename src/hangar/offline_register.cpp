#include "hangar/register.h"

namespace game {

void RegisterOfflineComponents() {}

}  // namespace game
