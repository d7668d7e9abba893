// Putting a vehicle (or the plain Character) on the player: the shared form of every put-on and
// take-off of the laboratory, the vehicles panel and the vehicle clocks.
//
// With no CharacterProgressService.SkinChangeBlockers the model is swapped by CharacterSkinSwitcher
// (0.3 s of real time, bound to `owner`: nothing happens when the owner is destroyed first), with the
// skin-change effect when `withEffect`; on completion CurrentSkin = type, then `onComplete`. While a
// zone forces a type, or when no player is up, both run at once and the model is not swapped. Main
// thread only.
#pragma once

#include <functional>

#include "framework/shared_types.h"
#include "platform/core/object.h"

namespace game {

class PlayerCharacter;

// The active level's player, or null.
PlayerCharacter* ActiveLevelPlayer();

void ChangeVehicleSkin(const engine::Object* owner, CharacterType type, bool withEffect,
                       std::function<void()> onComplete = nullptr);

// The publisher SDK's "vehicle_equip" / "vehicle_unequip" tag event: the last visited hangar's name
// in lower case, 0, 0, the type's name in lower case and the place ("laboratory", "popup").
void TrackVehicleTagEvent(const char* eventName, CharacterType type, const char* place);

}  // namespace game
