// A preference write: PlayerPrefs::SetInt on the SQLite store beside the same statement run on a
// bare connection (INSERT OR REPLACE with bound parameters, autocommit, WAL, synchronous=NORMAL).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/prefs/player_prefs.h"

namespace {

namespace fs = std::filesystem;

// Both benchmarks index their keys with i % kKeys, so writes 0 to 63 add rows and write 64 returns
// to the first key. From then on each write replaces an existing row, and the table stays at 64
// rows however many iterations run.
constexpr int kKeys = 64;

// A fresh folder under /tmp for one run, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a mutable string.
        // path_ is set only once the folder exists.
        std::string pattern = "/tmp/hangar-bench-prefs-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::array<std::string, kKeys> Keys() {
    std::array<std::string, kKeys> keys;
    for (int i = 0; i < kKeys; ++i) keys[i] = "MoneyOnReception_item" + std::to_string(i) + "_1";
    return keys;
}

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    const TempFolder folder;
    engine::PlayerPrefs::Open(folder.path() / "prefs.sqlite3");
    // Built before the loop so that string concatenation is not part of the measured write.
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt(keys[i % kKeys], i);
        ++i;
    }
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_PlayerPrefsSetInt);

void BM_DirectSqliteInsert(benchmark::State& state) {
    const TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder.path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, SQLITE_PREPARE_PERSISTENT,
                       &put, nullptr);
    const auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % kKeys];
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds here
        // because keys is never changed and outlives the statement.
        sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(put, 2, i);
        if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        // A stepped statement must be reset before the next iteration can bind new values to it.
        sqlite3_reset(put);
        ++i;
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(BM_DirectSqliteInsert);

}  // namespace
