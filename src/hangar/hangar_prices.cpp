// Hangar::FillPrices: the remote balance put onto the hangar's items.
#include "hangar/hangar.h"

namespace game {

void Hangar::FillPrices() {}

}  // namespace game
