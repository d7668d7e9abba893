// The folder that holds all player data: the preference store, the analytics log, the game log.
//
// Resolve picks it once at start-up: the --data-dir value when given, else $XDG_DATA_HOME/hangar
// (when set to an absolute path), else ~/.local/share/hangar. The folder is created when missing;
// a folder that can't be created is logged and still returned (the store then runs in memory).
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

namespace DataFolder {
// Chooses, creates and makes current the data folder; returns it.
std::filesystem::path Resolve(const std::optional<std::filesystem::path>& cliDir = std::nullopt);
// The current folder; empty before Resolve or Set.
std::filesystem::path Path();
// Makes `path` the current folder (created when missing).
void Set(const std::filesystem::path& path);
}  // namespace DataFolder

}  // namespace engine
