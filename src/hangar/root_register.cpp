#include "hangar/register.h"

namespace game {

void RegisterHangarRootComponents() {}

}  // namespace game
