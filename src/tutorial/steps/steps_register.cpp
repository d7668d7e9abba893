#include "tutorial/register.h"

namespace game {

void RegisterTutorialSteps() {}

}  // namespace game
