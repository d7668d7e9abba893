// Enumeration values kept in the preference store by name (or number). A stored text that names no
// defined value is bad input: it reads as the fallback and is logged once while the key keeps that
// text (these keys are read often, e.g. at every reward lookup), and again when it changes to
// another bad text.
#pragma once

#include <string>

#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"

namespace game {

// Logs that `key` holds `text`, which names no value, unless that text was the last one logged for
// the key.
void ReportStoredEnum(const std::string& key, const std::string& text, const std::string& fallback);
// Forgets the key's last report: it holds a good value again.
void ForgetStoredEnumReport(const std::string& key);

// The value stored under `key`, `fallback` when the key is missing or names no defined value.
template <typename E>
E ReadStoredEnum(const std::string& key, E fallback) {
    const std::string text = engine::PlayerPrefs::GetString(key, engine::EnumName(fallback));
    E value{};
    if (engine::EnumParse(text, value) && engine::EnumIsDefined(value)) {
        ForgetStoredEnumReport(key);
        return value;
    }
    ReportStoredEnum(key, text, engine::EnumName(fallback));
    return fallback;
}

}  // namespace game
