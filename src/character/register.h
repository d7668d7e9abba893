// Registration of the character library's component and data-asset types, one function per area.
#pragma once

namespace game {

void RegisterBoxesComponents();     // holders, boxes, flights
void RegisterPilesComponents();     // piles and the request pile
void RegisterPlayerComponents();    // the player character, movement, camera, animation drivers
void RegisterProgressComponents();  // character types, crafting, skins, cosmetics, pick-ups
void RegisterTargetComponents();    // box targets
void RegisterPointerComponents();   // proximity sensor and pointers
void RegisterCounterComponents();   // the carried-boxes bubble

// All of the above.
void RegisterCharacterComponents();

}  // namespace game
