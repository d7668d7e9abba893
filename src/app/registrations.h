// Registration of every library's component and data-asset types (generated at configure time).
#pragma once

namespace app {
// Calls each linked library's Register...Components(), engine first, then the game in layer order.
void RegisterAllComponents();
}  // namespace app
