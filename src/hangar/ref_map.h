// RefMap: a small dictionary keyed by scene objects (engine::Ref), kept in insertion order.
//
// Keys are compared by object id, so an entry of a destroyed object stays until it is erased (its
// key then reads null). Iteration follows the order in which keys were first added; erasing keeps
// the order of the rest. Lookups are linear: meant for the handful of desks and customers of a
// hangar scene.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace game {

template <typename K, typename V>
class RefMap {
public:
    using Key = engine::Ref<K>;
    using Entry = std::pair<Key, V>;

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    V* Find(const K* key) { return FindIn(entries_, Key(key)); }
    const V* Find(const K* key) const { return FindIn(entries_, Key(key)); }
    bool Contains(const K* key) const { return Find(key) != nullptr; }

    // The value of `key`, added default-constructed at the end when missing.
    V& operator[](const K* key) {
        if (V* found = Find(key)) return *found;
        entries_.emplace_back(Key(key), V{});
        return entries_.back().second;
    }
    void Set(const K* key, V value) { (*this)[key] = std::move(value); }
    bool Erase(const K* key) {
        const Key k(key);
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first.Id() == k.Id(); });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

private:
    template <typename Entries>
    static auto FindIn(Entries& entries, const Key& k) -> decltype(&entries.front().second) {
        for (auto& e : entries)
            if (e.first.Id() == k.Id()) return &e.second;
        return nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace game
