/*
 * Gives each Object a slot when constructed and takes it back when destroyed, all through one
 * shared table. Resolve compares generations to tell a live id from a stale one; freed slots are
 * reused, the latest first.
 */
#include "platform/core/object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null id
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    id_ = {index, slot.generation};
    ++t.live;
}

// Derived destructors have already run by now, so the id still resolves during them.
Object::~Object() {
    SlotTable& t = Table();
    Slot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // If slot 5 is freed at generation 1, its next object gets {5, 2}, and an old {5, 1} resolves
    // to null.
    ++slot.generation;
    t.freeList.push_back(id_.index);
    --t.live;
}

const std::string& Object::GetName() const {
    static const std::string empty;
    return empty;
}

Object* Object::Resolve(ObjectId id) {
    const SlotTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
