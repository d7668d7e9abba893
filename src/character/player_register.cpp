#include "character/register.h"

namespace game {

void RegisterPlayerComponents() {}

}  // namespace game
