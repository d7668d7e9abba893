// The SDK's settings: the credentials, the remote-config file and the analytics file.
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/sdk/vantro_state.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// getenv returns null for an unset variable, so callers see unset and set-but-empty as the same
// empty string.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool InsideRepository(const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(HANGAR_ASSETS_DIR).parent_path(), ec);
    fs::path target = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// Error lines name the file only: its text holds the secret.
VantroCredentials FromFile(const fs::path& file) {
    VantroCredentials c;
    const std::string where = "Vantro: the credentials file " + file.string();
    if (InsideRepository(file)) {
        Log::Error(where + " lies inside the repository; not read (keep it outside)");
        return c;
    }
    std::optional<std::string> text = ReadTextFile(file.string());
    if (!text) {
        Log::Error(where + " cannot be read");
        return c;
    }
    JsonParseResult parsed = ParseJson(*text);
    if (!parsed || !parsed.value.is_object()) {
        Log::Error(where + " is not a JSON object");
        return c;
    }
    const Json& j = parsed.value;
    // Each field stands alone: a missing or non-text one stays empty and the other is still read.
    if (j.contains("appKey") && j["appKey"].is_string()) c.appKey = j["appKey"].get<std::string>();
    if (j.contains("appSecret") && j["appSecret"].is_string()) c.appSecret = j["appSecret"].get<std::string>();
    return c;
}

}  // namespace

// The file is read first, then each non-empty variable replaces its own field. With both fields in
// the file and only the key variable set, the key comes from the environment and the secret from
// the file.
VantroCredentials VantroCredentials::Load() {
    VantroCredentials c;
    if (std::string file = Env("HANGAR_VANTRO_CONFIG"); !file.empty()) c = FromFile(file);
    if (std::string key = Env("HANGAR_VANTRO_APP_KEY"); !key.empty()) c.appKey = key;
    if (std::string secret = Env("HANGAR_VANTRO_APP_SECRET"); !secret.empty()) c.appSecret = secret;
    return c;
}

namespace vantro {

Json ReadRemoteConfig(const fs::path& file) {
    const std::string where = "Vantro: the remote config " + file.string();
    std::optional<std::string> text = ReadTextFile(file.string());
    if (!text) {
        Log::Error(where + " cannot be read; using the defaults");
        return Json::object();
    }
    JsonParseResult parsed = ParseJson(*text);
    if (!parsed) {
        Log::Error(where + " does not parse (" + parsed.error + "); using the defaults");
        return Json::object();
    }
    if (!parsed.value.is_object()) {
        Log::Error(where + " is not a JSON object; using the defaults");
        return Json::object();
    }
    Log::Info(where + ": " + std::to_string(parsed.value.size()) + " fields");
    // The move is needed to avoid a copy: a member of a local is not moved implicitly on return.
    return std::move(parsed.value);
}

void OpenAnalyticsFile(State& s) {
    if (s.options.dataFolder.empty()) {
        Log::Info("Vantro: no data folder; analytics kept in memory");
        return;
    }
    const fs::path path = s.options.dataFolder / "analytics.jsonl";
    // Appending keeps the lines of earlier runs, and binary mode keeps line ends as a bare newline
    // on Windows too. Opening does not create a missing folder; it fails, and Track then skips the
    // closed file.
    s.analyticsFile.open(path, std::ios::app | std::ios::binary);
    if (!s.analyticsFile) Log::Error("Vantro: cannot open " + path.string() + "; analytics kept in memory");
}

}  // namespace vantro
}  // namespace engine
