/*
 * Picks the data folder, creates it and keeps its path in one process-wide variable. Resolve
 * chooses the path and goes through Set, so Path returns whichever was set last.
 */
#include "platform/prefs/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace engine::DataFolder {
namespace {

namespace fs = std::filesystem;

fs::path& Current() {
    static fs::path current;
    return current;
}

// An empty HOME counts as unset; the user's passwd entry comes next, then the working directory.
fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return fs::current_path();
}

fs::path DefaultDir() {
    // The XDG base-directory rules ignore an empty or relative value.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "hangar";
    return HomeDir() / ".local" / "share" / "hangar";
}

}  // namespace

fs::path Resolve(const std::optional<fs::path>& cliDir) {
    // An empty command-line path falls back to the default, like a missing one.
    Set(cliDir && !cliDir->empty() ? *cliDir : DefaultDir());
    return Path();
}

fs::path Path() { return Current(); }

void Set(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Error("Data folder " + path.string() + " could not be created: " + ec.message());
    // Runs even after a failed creation, so Path still names the requested folder.
    Current() = path;
}

}  // namespace engine::DataFolder
