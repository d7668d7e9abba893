// Object identity for everything that lives in a scene.
//
// Every GameObject and Component registers in one slot table and gets an ObjectId: a slot index and
// a generation. A destroyed object frees its slot and bumps the generation, so an old id resolves to
// null. Ref<T> holds only the id and resolves at use: it is the one way to keep a scene object across
// frames ("does nothing once it is gone"). Index 0 is never used, so a zeroed id is null.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/fast_cast.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return id_; }
    // Unique for the run; stable while the object lives.
    uint64_t GetInstanceId() const { return (uint64_t(id_.generation) << 32) | id_.index; }

    virtual const std::string& GetName() const;

    // The object currently in a slot, or null when the id is stale.
    static Object* Resolve(ObjectId id);
    // Number of live objects (tests and leak checks).
    static size_t LiveCount();

private:
    ObjectId id_;
};

// A weak reference to a scene object. Reads as null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : id_(object ? static_cast<const Object*>(object)->GetId() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The live object or null. Resolve inside one function; never keep the pointer across frames.
    T* Get() const {
        Object* object = Object::Resolve(id_);
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return FastCast<T>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

// Equality of lists of Refs and helpers to drop dead ones.
template <typename T>
void RemoveDead(std::vector<Ref<T>>& refs) {
    std::erase_if(refs, [](const Ref<T>& r) { return !r; });
}

}  // namespace engine
