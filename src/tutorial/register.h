// Registration of the tutorial library's types, one function per area.
#pragma once

namespace game {

void RegisterTutorialCoreComponents();  // data, controller, flags, step base, event tutorials, analytics
void RegisterTutorialSteps();           // the steps of the main tutorials, with the step factory

// All of the above, and the hangar's tutorial hooks.
void RegisterTutorialComponents();

}  // namespace game
