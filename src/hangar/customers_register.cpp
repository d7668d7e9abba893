#include "hangar/register.h"

namespace game {

void RegisterCustomerComponents() {}

}  // namespace game
