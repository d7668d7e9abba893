// FastCast<T>(p): dynamic_cast<T*>(p) for the lookups that run every frame (GetComponent, Ref::Get,
// the UI walk), at the cost of a comparison instead of a walk of the class tree.
//
// A final T derived from From is one class: the game is one static binary, so type_info objects are
// unique and the address of p's type_info decides the cast exactly.
//
// Otherwise the answer depends only on the class `p` points to, so each <T, From> pair remembers it
// per class in a small table (four-way buckets): the first cast from a class pays dynamic_cast, later
// ones a few probes. An entry is one atomic word (class and offset together), so a thread never
// reads a torn entry; a full bucket only costs a fresh dynamic_cast. `From` must be a base each class
// holds once (Object and Component are).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

static_assert(sizeof(uintptr_t) == 8, "cast cache entries pack a 48-bit class address with a 16-bit offset");

inline constexpr int kCastBucketBits = 5;
inline constexpr size_t kCastWays = 4;
inline constexpr size_t kCastSlots = kCastWays << kCastBucketBits;
inline constexpr int kCastMiss = INT16_MIN;  // the class is not a T (no real offset takes it)

// Entry: the class's type_info address shifted up 16 bits, the offset from From to T in the low 16.
template <typename T, typename From>
inline std::atomic<uint64_t> castCache[kCastSlots] = {};

// The first slot of the class's bucket.
inline size_t CastBucket(const std::type_info* type) {
    const uint64_t hash = uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    return size_t(hash >> (64 - kCastBucketBits)) * kCastWays;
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
    } else if constexpr (std::is_final_v<T> && std::is_base_of_v<From, T>) {
        return p && &typeid(*p) == &typeid(T) ? static_cast<Target*>(p) : nullptr;
    } else {
        if (!p) return nullptr;
        const std::type_info* type = &typeid(*p);
        const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(type)) << 16;
        std::atomic<uint64_t>* bucket =
            &detail::castCache<std::remove_cv_t<T>, std::remove_cv_t<From>>[detail::CastBucket(type)];
        auto* bytes = reinterpret_cast<std::conditional_t<std::is_const_v<From>, const char, char>*>(p);
        std::atomic<uint64_t>* free = nullptr;
        for (size_t way = 0; way < detail::kCastWays; ++way) {
            const uint64_t entry = bucket[way].load(std::memory_order_relaxed);
            if ((entry & ~uint64_t(0xFFFF)) == key) {
                const int offset = int16_t(uint16_t(entry & 0xFFFF));
                return offset == detail::kCastMiss ? nullptr : reinterpret_cast<Target*>(bytes + offset);
            }
            if (entry == 0 && !free) free = &bucket[way];
        }
        Target* result = dynamic_cast<Target*>(p);
        const ptrdiff_t offset = result ? reinterpret_cast<decltype(bytes)>(result) - bytes : detail::kCastMiss;
        const bool fits = !result || (offset > INT16_MIN && offset <= INT16_MAX);
        if (fits && (key >> 16) == reinterpret_cast<uintptr_t>(type))
            (free ? *free : bucket[0]).store(key | uint16_t(int16_t(offset)), std::memory_order_relaxed);
        return result;
    }
}

}  // namespace engine
