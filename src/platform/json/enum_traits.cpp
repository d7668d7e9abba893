/*
 * Looks up enumeration names and values in a list that MakeEnumInfo builds by pairing the enum's
 * values with the comma-separated text of their names. Both lookups scan in declared order, so the
 * first entry wins when two share a value.
 */
#include "platform/json/enum_traits.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const EnumEntry& e : entries) {
        if (e.value == value) return &e.name;
    }
    return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name, bool ignoreCase) const {
    name = Trim(name);
    for (const EnumEntry& e : entries) {
        if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
    }
    // Names are tried first; then the text may be a number, which need not belong to a declared
    // entry. It must be used up whole: "12" gives 12, while "12x" and an empty name give nothing.
    int64_t number = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    if (!name.empty() && ec == std::errc() && ptr == end) return number;
    return std::nullopt;
}

namespace detail {

EnumInfo MakeEnumInfo(const char* names, const int64_t* values, size_t count) {
    EnumInfo info;
    std::string_view all(names);
    for (size_t i = 0; i < count; ++i) {
        // The text is cut at each comma in step with the values: "None, Default" gives "None",
        // then "Default" once its leading space is trimmed.
        size_t comma = all.find(',');
        std::string_view name = Trim(all.substr(0, comma));
        info.entries.push_back({values[i], std::string(name)});
        all = comma == std::string_view::npos ? std::string_view{} : all.substr(comma + 1);
    }
    return info;
}

}  // namespace detail
}  // namespace engine
