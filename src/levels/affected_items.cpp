/*
 * Keeps one listing for each added collider, so a body whose object has two colliders inside
 * counts twice and stays listed until both are removed. Count and Contains first purge listings
 * whose component was destroyed.
 */
#include "levels/affected_items.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace game {

AffectedItems::Entry AffectedItems::Find(const engine::Collider* collider) {
    if (!collider || !collider->gameObject()) return {};
    // The first component in the object's order that implements the interface is taken as the
    // body; Remove relies on finding the same one again.
    for (const auto& component : collider->gameObject()->components())
        if (auto* item = dynamic_cast<IForceAffectedItem*>(component.get())) return {component.get(), item};
    return {};
}

bool AffectedItems::Add(const engine::Collider* collider) {
    Entry entry = Find(collider);
    if (!entry.item) return false;
    entries_.push_back(entry);
    return true;
}

void AffectedItems::Remove(const engine::Collider* collider) {
    const Entry entry = Find(collider);
    if (!entry.item) return;
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item == entry.item; });
    if (found != entries_.end()) entries_.erase(found);
}

void AffectedItems::Clear() {
    while (!entries_.empty()) entries_.pop_back();
}

size_t AffectedItems::Count() {
    DropDead();
    return entries_.size();
}

bool AffectedItems::Contains(const IForceAffectedItem* item) {
    DropDead();
    return std::any_of(entries_.begin(), entries_.end(), [item](const Entry& e) { return e.item == item; });
}

void AffectedItems::DropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
}

}  // namespace game
