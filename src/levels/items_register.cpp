#include "levels/register.h"

namespace game {

void RegisterLevelItemComponents() {}

}  // namespace game
