#include "hangar/register.h"

namespace game {

void RegisterHangarItemComponents() {}

}  // namespace game
