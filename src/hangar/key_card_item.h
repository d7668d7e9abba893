// KeyCardItem: the key card a zone drops when it opens. When the player's stack touches it, it flies
// up onto the stack and, once it lands, raises HangarEvents.RaiseKeyCard and goes 0.6 s later.
#pragma once

#include "character/drop_item.h"

namespace game {

class KeyCardItem : public DropItem {
public:
    static constexpr float RaiseHeight = 2.0f;
    static constexpr float DestroyDelay = 0.6f;

    void TriggerEnterActions(engine::Collider* other) override;
    void FlightFinishActions() override;

    static void Describe(engine::Fields<KeyCardItem>& f) { f.Inherit<DropItem>(); }
};

}  // namespace game
