// Registration of every library's component and data-asset types, engine first, then the game in
// layer order. A new library adds its Register...() call here.
#pragma once

namespace app {
// Calls each library's registration once, before the first scene loads.
void RegisterAllComponents();
}  // namespace app
