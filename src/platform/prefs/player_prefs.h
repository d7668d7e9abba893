// The preference store: the game's only save, a map of keys to one int or one string each.
//
// Every set and delete is committed to the open store before the call returns, so nothing is lost
// when the process dies; Save() exists for callers that want an explicit flush and does nothing more.
// Reads come from memory (the whole store is loaded when it opens). A write the file refuses (disk
// full) is logged and the value is still kept for the rest of the run.
//
// One value per key: setting an int over a string (or the reverse) replaces it, and reading a key as
// the other type gives the caller's default, as does reading a missing key. Keys are case-sensitive.
//
// The store behind the calls is chosen once at start-up: Open(file) for the SQLite file (normally
// DataFolder::Path() / kPrefsFileName), UseMemory() for tests. A file that is corrupt is moved aside
// and replaced by an empty store (see prefs_backend.h). Used before either call, the store keeps
// values in memory only and logs an error once. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::PlayerPrefs {

// Opens (or creates) the store file; closes the current store first.
void Open(const std::filesystem::path& file);
// An empty in-memory store; closes the current store first.
void UseMemory();
// Closes the current store. Values stay on disk; the next call without Open works in memory.
void Close();

int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Every change is already committed; kept for the callers that ask for a flush.
void Save();

}  // namespace engine::PlayerPrefs
