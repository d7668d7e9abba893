// EnumTraits: every enumeration's names in declared order, for JSON, preferences and logs.
//
// Declare once, after the enum, in the enum's namespace (nested enums: after their class):
//   ENGINE_ENUM(Currency, money, oil)
//   ENGINE_ENUM(TimeService::UpdateType, None, Default, Fixed)
// The values come from the enum itself (explicit "= 7" values are kept); only the names are listed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumEntry {
    int64_t value;
    std::string name;
};

struct EnumInfo {
    std::vector<EnumEntry> entries;

    const std::string* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name, bool ignoreCase) const;
};

namespace detail {
EnumInfo MakeEnumInfo(const char* names, const int64_t* values, size_t count);

template <typename E, size_t N>
EnumInfo MakeEnumInfoFrom(const char* names, const std::array<E, N>& values) {
    std::array<int64_t, N> raw{};
    for (size_t i = 0; i < N; ++i) raw[i] = int64_t(values[i]);
    return MakeEnumInfo(names, raw.data(), N);
}
}  // namespace detail

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires(E* e) {
    { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <DescribedEnum E>
const EnumInfo& Enum() {
    return EnumInfoOf(static_cast<E*>(nullptr));
}

// The declared name, or the number as text for a value with no name.
template <DescribedEnum E>
std::string EnumName(E value) {
    const std::string* name = Enum<E>().NameOf(int64_t(value));
    return name ? *name : std::to_string(int64_t(value));
}

// Parses a name (or a number, as the runtime's enum parsing does). False when neither matches.
template <DescribedEnum E>
bool EnumParse(std::string_view text, E& out, bool ignoreCase = false) {
    if (auto v = Enum<E>().ValueOf(text, ignoreCase)) {
        out = E(*v);
        return true;
    }
    return false;
}

template <DescribedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumEntry& e : Enum<E>().entries) values.push_back(E(e.value));
    return values;
}

template <DescribedEnum E>
bool EnumIsDefined(E value) {
    return Enum<E>().NameOf(int64_t(value)) != nullptr;
}

}  // namespace engine

#define ENGINE_ENUM(E, ...)                                                                          \
    inline const ::engine::EnumInfo& EnumInfoOf(E*) {                                                \
        static const ::engine::EnumInfo info = ::engine::detail::MakeEnumInfoFrom(#__VA_ARGS__, [] { \
            using enum E;                                                                            \
            return std::array{__VA_ARGS__};                                                          \
        }());                                                                                        \
        return info;                                                                                 \
    }
