#include "facilities/register.h"

namespace game {

void RegisterIncomeComponents() {}

}  // namespace game
