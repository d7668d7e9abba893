/*
 * Limits the logging of bad stored enum texts by remembering the last one reported per key.
 */
#include "framework/stored_enum.h"

#include <map>

#include "platform/core/log.h"

namespace game {

namespace {

// The bad text last logged per key.
std::map<std::string, std::string>& Reported() {
    static std::map<std::string, std::string> reported;
    return reported;
}

}  // namespace

void ReportStoredEnum(const std::string& key, const std::string& text, const std::string& fallback) {
    auto [it, fresh] = Reported().try_emplace(key, text);
    // try_emplace leaves a known key's text alone, so reads of "A", "A", "B" log twice; a good
    // read in between makes "A" log again.
    if (!fresh && it->second == text) return;
    it->second = text;
    engine::Log::Error(key + " \"" + text + "\" names nothing; read as " + fallback);
}

void ForgetStoredEnumReport(const std::string& key) {
    auto& reported = Reported();
    if (!reported.empty()) reported.erase(key);
}

}  // namespace game
