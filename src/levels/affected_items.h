// AffectedItems: the bodies a pushing level item (fan, walkway, puddle) holds in its volume, each an
// IForceAffectedItem component of the entering collider's own object. An entry whose component is
// destroyed is skipped and dropped.
#pragma once

#include <vector>

#include "character/force_affected_item.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class AffectedItems {
public:
    struct Entry {
        engine::Ref<engine::Component> component;
        IForceAffectedItem* item = nullptr;
    };

    // The push interface on the collider's own object, or null.
    static Entry Find(const engine::Collider* collider);

    // Adds the collider's body when it has one (again when already listed); true when added.
    bool Add(const engine::Collider* collider);
    // Removes one listing of the collider's body.
    void Remove(const engine::Collider* collider);
    // Empties the list from its end.
    void Clear();
    size_t Count();
    bool Contains(const IForceAffectedItem* item);
    // Calls push(item, its transform) for every live body in list order.
    template <typename F>
    void ForEach(F&& push) {
        DropDead();
        const std::vector<Entry> walk = entries_;
        for (const Entry& e : walk)
            if (engine::Component* c = e.component.Get()) push(*e.item, *c->transform());
    }

private:
    void DropDead();
    std::vector<Entry> entries_;
};

}  // namespace game
