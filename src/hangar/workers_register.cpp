#include "hangar/register.h"

namespace game {

void RegisterWorkerComponents() {}

}  // namespace game
