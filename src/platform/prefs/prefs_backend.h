// Storage behind PlayerPrefs. A backend persists the key-value map that PlayerPrefs keeps in memory:
// it hands over everything stored when the store opens and then commits each change as it is made.
//
// The SQLite backend keeps one table in WAL mode with synchronous=NORMAL: a committed change survives
// the process being killed (not a power cut between two OS flushes). A file that is not a database,
// fails `PRAGMA quick_check` or has the wrong schema is renamed to `<file>.corrupt-YYYYMMDD-HHMMSS`
// (its -wal/-shm files follow with the same name), logged with the file's name, and replaced by an
// empty store. A file that can't be used for other reasons (locked, unwritable, missing folder) is
// left alone; the backend then keeps values in memory only for the run, with the error logged.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Everything stored when the backend opened; called once, before any change.
    virtual PrefMap TakeLoaded() = 0;
    // Each change is committed before returning; false (and logged) when the write failed.
    virtual bool Put(std::string_view key, const PrefValue& value) = 0;
    virtual bool Erase(std::string_view key) = 0;
    virtual bool EraseAll() = 0;
};

// Keeps nothing beyond the run.
std::unique_ptr<PrefsBackend> MakeMemoryPrefsBackend();
// Opens or creates the store file; never null (falls back to memory as described above).
std::unique_ptr<PrefsBackend> OpenSqlitePrefsBackend(const std::filesystem::path& file);

}  // namespace engine
