// Registration of the scene-flow, sound, haptics and input types that content files name, and their
// reset with the engine (tests).
#pragma once

namespace game {
void RegisterLevelFlowComponents();
}
