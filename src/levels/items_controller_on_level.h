// ItemsControllerOnLevel: the cosmetic items the character finds on a level. The root adds it to
// its own object at initialisation (by its registered name) and reads NewItems when the level ends.
//
// An owned item is worn at once; a new one is queued as pending when the remote itemUnlockType is
// exactly "onLevelFind", and left to the item-unlock screen otherwise. NewItems lists, at each read,
// the found items the player does not own (pending ones count as not owned). Hears
// EventsService.OnSkinItemUsed while enabled. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/level_scene_parts.h"
#include "framework/shared_types.h"
#include "platform/scene/component.h"

namespace game {

class CharacterItemInfo;

class ItemsControllerOnLevel : public engine::Component, public LevelItemsRecorderPart {
public:
    // The last item found per slot, in the order the slots were first filled.
    FoundItems currentItems;

    FoundItems NewItems() const override;

    void OnEnable() override;
    void OnDisable() override;

    void Events_OnSkinItemUsed(CharacterItemInfo* item);

private:
    bool subscribed_ = false;
};

}  // namespace game
