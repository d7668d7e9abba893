// FastCast<T>(p): dynamic_cast<T*>(p) for the lookups that run every frame (GetComponent, Ref::Get,
// the UI walk), at the cost of a comparison instead of a walk of the class tree.
//
// The answer of a cast depends only on the class `p` points to, so each <T, From> pair remembers it
// per class in a small direct-mapped table: the first cast from a class pays dynamic_cast, later ones
// a table probe. A final T is first checked against its own type exactly. An entry is one atomic word
// (class and offset together), so a thread never reads a torn entry; a collision only costs a fresh
// dynamic_cast. `From` must be a base each class holds once (Object and Component are).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

static_assert(sizeof(uintptr_t) == 8, "cast cache entries pack a 48-bit class address with a 16-bit offset");

inline constexpr size_t kCastSlots = 64;
inline constexpr int kCastMiss = INT16_MIN;  // the class is not a T (no real offset takes it)

// Entry: the class's type_info address shifted up 16 bits, the offset from From to T in the low 16.
template <typename T, typename From>
inline std::atomic<uint64_t> castCache[kCastSlots] = {};

inline size_t CastSlot(const std::type_info* type) {
    static_assert(kCastSlots == 64);
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> 58);  // top 6 bits
}

}  // namespace detail

template <typename T, typename From>
using CastResult = std::conditional_t<std::is_const_v<From>, const T, T>*;

template <typename T, typename From>
CastResult<T, From> FastCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    using Target = std::remove_pointer_t<CastResult<T, From>>;
    if constexpr (std::is_base_of_v<T, From>) {
        return p;
    } else {
        if (!p) return nullptr;
        const std::type_info* type = &typeid(*p);
        if constexpr (std::is_final_v<T> && std::is_base_of_v<From, T>) {
            if (type == &typeid(T)) return static_cast<Target*>(p);
        }
        const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(type)) << 16;
        std::atomic<uint64_t>& slot =
            detail::castCache<std::remove_cv_t<T>, std::remove_cv_t<From>>[detail::CastSlot(type)];
        const uint64_t entry = slot.load(std::memory_order_relaxed);
        auto* bytes = reinterpret_cast<std::conditional_t<std::is_const_v<From>, const char, char>*>(p);
        if ((entry & ~uint64_t(0xFFFF)) == key) {
            const int offset = int16_t(uint16_t(entry & 0xFFFF));
            return offset == detail::kCastMiss ? nullptr : reinterpret_cast<Target*>(bytes + offset);
        }
        Target* result = dynamic_cast<Target*>(p);
        const ptrdiff_t offset = result ? reinterpret_cast<decltype(bytes)>(result) - bytes : detail::kCastMiss;
        const bool fits = !result || (offset > INT16_MIN && offset <= INT16_MAX);
        if (fits && (key >> 16) == reinterpret_cast<uintptr_t>(type))
            slot.store(key | uint16_t(int16_t(offset)), std::memory_order_relaxed);
        return result;
    }
}

}  // namespace engine
