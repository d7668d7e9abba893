/*
 * Keeps all preferences in one in-memory map and mirrors each change to the current backend. Reads
 * go through Find and writes through Set, and both reach the store through Opened, which supplies
 * a memory backend if none is open. Opening a store replaces the map with what its backend loaded.
 */
#include "platform/prefs/player_prefs.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/prefs_backend.h"

namespace engine::PlayerPrefs {
namespace {

struct Store {
    std::unique_ptr<PrefsBackend> backend;
    PrefMap values;
};

Store& S() {
    static Store store;
    return store;
}

void Use(std::unique_ptr<PrefsBackend> backend) {
    Store& s = S();
    s.values = backend->TakeLoaded();
    s.backend = std::move(backend);
}

// The fallback backend stays installed, so the error is logged once until Close drops it.
Store& Opened() {
    Store& s = S();
    if (!s.backend) {
        Log::Error("PlayerPrefs used before a store was opened; values are kept in memory only");
        Use(MakeMemoryPrefsBackend());
    }
    return s;
}

// The pointer leads into the map, so it is good only until that key is deleted or the map is
// replaced.
const PrefValue* Find(std::string_view key) {
    const PrefMap& values = Opened().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Memory is updated first, and assigning to the variant also switches its type when an int
// replaces a string.
template <typename T>
void Set(std::string_view key, T&& value) {
    Store& s = Opened();
    auto it = s.values.find(key);
    if (it == s.values.end()) it = s.values.emplace(std::string(key), PrefValue{}).first;
    it->second = std::forward<T>(value);
    // A failed write is logged by the backend; the run goes on with the new value.
    s.backend->Put(key, it->second);
}

}  // namespace

void Open(const std::filesystem::path& file) {
    S().backend.reset();  // the old store closes before the file is opened again
    Use(OpenSqlitePrefsBackend(file));
}

void UseMemory() { Use(MakeMemoryPrefsBackend()); }

void Close() {
    S().backend.reset();
    S().values.clear();
}

int GetInt(std::string_view key, int defaultValue) {
    const PrefValue* value = Find(key);
    // get_if gives null for the other type, so a mismatch ends in the default like a missing key.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

void SetInt(std::string_view key, int value) { Set(key, value); }

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const PrefValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool HasKey(std::string_view key) { return Find(key) != nullptr; }

void DeleteKey(std::string_view key) {
    Store& s = Opened();
    const auto it = s.values.find(key);
    // A key absent from memory never reaches the backend.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.backend->Erase(key);
}

void DeleteAll() {
    Store& s = Opened();
    s.values.clear();
    // Called even when the map is empty, so it also clears rows the backend skipped while loading.
    s.backend->EraseAll();
}

void Save() {}

}  // namespace engine::PlayerPrefs
