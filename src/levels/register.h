// Registration of the levels library's component and data-asset types, one function per area.
#pragma once

namespace game {

// Scenarios, timed and basketball levels, throws, checkpoints, found items, repainter, result scene.
void RegisterLevelScenarioComponents();
// Switchable, force and teleport items, breaking objects, the fence, and the levels-mode screens.
void RegisterLevelItemComponents();

// All of the above.
void RegisterLevelsComponents();

}  // namespace game
