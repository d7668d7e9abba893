// PuddleItem: always active (on and off change nothing). A body entering it (layer in mask) slides
// on along its own forward axis (forcePower x forward x physics step) and a character in it cannot
// steer until it leaves.
#pragma once

#include "levels/affected_items.h"
#include "levels/interactive_item.h"

namespace game {

class PuddleItem : public InteractiveItem {
public:
    AffectedItems affectedItems;
    float forcePower = 20;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<PuddleItem>& f);
};

}  // namespace game
