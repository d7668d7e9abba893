/*
 * Persists preferences in a SQLite file. OpenSqlitePrefsBackend builds a SqliteBackend, whose Open
 * checks the file, loads its rows and prepares the write statements. If that fails, Classify's
 * verdict decides whether the file is moved aside and a new one tried, or the run continues on the
 * memory backend. After a successful open, each change runs one prepared statement, outside any
 * explicit transaction, so SQLite commits it by itself.
 */
#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/prefs_backend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps integers and text as they were bound: 5
// and "5" stay distinct, and Load tells them apart by column type. CheckSchema compares against
// this layout, so the two must change together.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
// How long SQLite waits for another connection's lock before giving up with SQLITE_BUSY, which
// Classify treats as Unavailable.
constexpr int kBusyTimeoutMs = 2000;

// Why an open failed: the file's content is bad, or the file can't be used right now.
enum class Failure { Corrupt, Unavailable };

// failure selects the recovery path; reason is only text for the log.
struct OpenError {
    Failure failure;
    std::string reason;
};

// The mask reduces an extended result code to its primary one: SQLITE_IOERR_READ is 266, and 266 &
// 0xff is 10, SQLITE_IOERR. Codes not listed count as Corrupt, which leads to the file being
// renamed, so a new temporary condition belongs in the list.
Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_AUTH:
            return Failure::Unavailable;
        default:
            return Failure::Corrupt;
    }
}

// Copies the message into a string, so it outlives the connection. The handle can be null when
// SQLite could not allocate it, and then the generic text for the code is used.
OpenError ErrorOf(sqlite3* db, int code) { return {Classify(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)}; }

// Owns one prepared statement and finalizes it on destruction; finalizing null does nothing.
// Copying is disabled because two owners would finalize the same handle. Prepare overwrites the
// handle, so call it once per object.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteBackend final : public PrefsBackend {
public:
    explicit SqliteBackend(fs::path file) : file_(std::move(file)) {}

    std::optional<OpenError> Open();

    // Moves the map out, so a second call would not return the stored values again.
    PrefMap TakeLoaded() override { return std::move(loaded_); }
    bool Put(std::string_view key, const PrefValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;

private:
    std::optional<OpenError> Exec(const char* sql);
    std::optional<OpenError> CheckIntegrity();
    std::optional<OpenError> CheckSchema(bool& empty);
    std::optional<OpenError> Load();
    bool Run(sqlite3_stmt* stmt, std::string_view what);
    sqlite3* db() const { return connection_.db; }

    // Declared before the statements, so it closes after they are finalized.
    struct Connection {
        sqlite3* db = nullptr;
        // sqlite3_close refuses while statements are unfinalized, hence the member order. Closing
        // null does nothing.
        ~Connection() { sqlite3_close(db); }
    };

    fs::path file_;
    Connection connection_;
    Statement put_, erase_, eraseAll_;
    PrefMap loaded_;
};

std::optional<OpenError> SqliteBackend::Exec(const char* sql) {
    const int code = sqlite3_exec(db(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return ErrorOf(db(), code);
    return std::nullopt;
}

// A sound database yields the single row "ok". Otherwise each row describes a problem, and they
// are joined with "; " into the reason.
std::optional<OpenError> SqliteBackend::CheckIntegrity() {
    Statement check;
    int code = check.Prepare(db(), "PRAGMA quick_check");
    if (code != SQLITE_OK) return ErrorOf(db(), code);
    std::string report;
    while ((code = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!report.empty()) report += "; ";
        report += line ? line : "";
    }
    if (code != SQLITE_DONE) return ErrorOf(db(), code);
    if (report != "ok") return OpenError{Failure::Corrupt, "quick_check: " + report};
    return std::nullopt;
}

// The one table must be prefs(key primary key, value); an empty database has none yet (`empty`).
std::optional<OpenError> SqliteBackend::CheckSchema(bool& empty) {
    Statement tables;
    int code = tables.Prepare(db(), "SELECT name FROM sqlite_schema WHERE type = 'table'");
    if (code != SQLITE_OK) return ErrorOf(db(), code);
    int count = 0;
    bool hasPrefs = false;
    while ((code = sqlite3_step(tables.get())) == SQLITE_ROW) {
        ++count;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
        hasPrefs = hasPrefs || (name && std::string_view(name) == "prefs");
    }
    if (code != SQLITE_DONE) return ErrorOf(db(), code);
    // Set only once the listing has finished without error. A newly created file lands here with
    // no tables, and Open then creates the table.
    empty = count == 0;
    if (empty) return std::nullopt;
    if (!hasPrefs || count != 1) return OpenError{Failure::Corrupt, "unexpected tables in the store"};

    Statement columns;
    code = columns.Prepare(db(), "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (code != SQLITE_OK) return ErrorOf(db(), code);
    std::string shape;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        // Builds a compact signature with * after a primary-key column. The expected table gives
        // "key*," and then "value,", so an extra, missing or reordered column changes the string.
        shape += std::string(name ? name : "") + (sqlite3_column_int(columns.get(), 1) ? "*" : "") + ",";
    }
    if (code != SQLITE_DONE) return ErrorOf(db(), code);
    if (shape != "key*,value,") return OpenError{Failure::Corrupt, "wrong table layout (" + shape + ")"};
    return std::nullopt;
}

// Rows whose value is neither an int nor text are left in the file and skipped.
std::optional<OpenError> SqliteBackend::Load() {
    Statement rows;
    int code = rows.Prepare(db(), "SELECT key, value FROM prefs");
    if (code != SQLITE_OK) return ErrorOf(db(), code);
    sqlite3_stmt* stmt = rows.get();
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and passing
        // it explicitly keeps any embedded zero bytes.
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 1) : 0;
        // SQLite integers have 64 bits. A stored 3000000000 is above INT_MAX, so it falls through
        // to the skip branch instead of being truncated.
        if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            loaded_.emplace(std::move(key), int(number));
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            loaded_.emplace(std::move(key), std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, 1))));
        } else {
            Log::Error("Preference store " + file_.string() + ": skipped key \"" + key + "\" with an unusable value");
        }
    }
    if (code != SQLITE_DONE) return ErrorOf(db(), code);
    return std::nullopt;
}

// Runs in a fixed order: check, configure, create the table if needed, load, prepare. On an error
// the object may hold an open connection and a partly filled map, so the caller must discard it.
std::optional<OpenError> SqliteBackend::Open() {
    // Creates a missing file but not a missing folder; that fails with SQLITE_CANTOPEN and counts
    // as Unavailable.
    int code = sqlite3_open_v2(file_.c_str(), &connection_.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return ErrorOf(db(), code);
    sqlite3_extended_result_codes(db(), 1);
    // Set before the first query, so the checks below also wait for a lock.
    sqlite3_busy_timeout(db(), kBusyTimeoutMs);
    // Checked before anything is written, so a file moved aside keeps its bytes. The first read
    // fails on a file that is not a database.
    bool empty = false;
    if (auto error = CheckIntegrity()) return error;
    if (auto error = CheckSchema(empty)) return error;
    if (auto error = Exec("PRAGMA journal_mode=WAL")) return error;
    // WAL mode is recorded in the file, but synchronous belongs to the connection and has to be
    // set on every open.
    if (auto error = Exec("PRAGMA synchronous=NORMAL")) return error;
    if (empty) {
        if (auto error = Exec(kCreateTable)) return error;
    }
    if (auto error = Load()) return error;
    // Comes last because preparing these statements needs the prefs table to exist.
    for (auto [statement, sql] : {std::pair{&put_, kPut}, {&erase_, kErase}, {&eraseAll_, kEraseAll}}) {
        code = statement->Prepare(db(), sql);
        if (code != SQLITE_OK) return ErrorOf(db(), code);
    }
    return std::nullopt;
}

// Executes a statement whose parameters are already bound. The reset makes it ready for its next
// use whether or not it succeeded, and the bindings are cleared because they point into memory the
// caller owns.
bool SqliteBackend::Run(sqlite3_stmt* stmt, std::string_view what) {
    const int code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (code == SQLITE_DONE) return true;
    Log::Error("Preference store " + file_.string() + ": could not " + std::string(what) + ": " + sqlite3_errmsg(db()));
    return false;
}

// SQLITE_STATIC makes SQLite use the caller's bytes without copying, so key and value must stay
// alive until Run has stepped the statement. Sizes are passed because a string_view need not end
// in a zero byte.
bool SqliteBackend::Put(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* stmt = put_.get();
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, text.data(), int(text.size()), SQLITE_STATIC);
    }
    return Run(stmt, "write \"" + std::string(key) + "\"");
}

bool SqliteBackend::Erase(std::string_view key) {
    sqlite3_stmt* stmt = erase_.get();
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    return Run(stmt, "delete \"" + std::string(key) + "\"");
}

// Deletes every row, including those Load skipped.
bool SqliteBackend::EraseAll() { return Run(eraseAll_.get(), "delete every key"); }

// Local time, to the second; two calls within one second give the same text, which MoveAside
// allows for.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store (and its -wal/-shm files, to matching names) out of the way; the new name, or
// nullopt when the store itself could not be moved.
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path target = base;
    std::error_code ec;
    // rename would replace an existing file, so a taken name gets -2, then -3, until a free one is
    // found.
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    // A -wal or -journal file left under the old name would be picked up by the new store created
    // there. Failing to move a companion does not change the result.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
    }
    return target;
}

std::unique_ptr<PrefsBackend> InMemoryAfter(const fs::path& file, const std::string& reason) {
    Log::Error("Preference store " + file.string() + " can't be used (" + reason +
               "); this run keeps preferences in memory only");
    return MakeMemoryPrefsBackend();
}

}  // namespace

// Tries the file at most twice: as it stands, then, if it was corrupt and could be moved, as a new
// file. A second failure goes to memory without another move, so this can't loop.
std::unique_ptr<PrefsBackend> OpenSqlitePrefsBackend(const std::filesystem::path& file) {
    auto store = std::make_unique<SqliteBackend>(file);
    std::optional<OpenError> error = store->Open();
    if (!error) return store;
    // Closes the connection before the file is renamed; error holds its own copy of the message.
    store.reset();
    std::error_code ec;
    // With no file at that path there is nothing to move aside, so a Corrupt verdict also ends in
    // memory.
    if (error->failure == Failure::Unavailable || !fs::exists(file, ec)) return InMemoryAfter(file, error->reason);

    const std::optional<fs::path> aside = MoveAside(file);
    if (!aside) return InMemoryAfter(file, error->reason + "; it could not be moved aside");
    Log::Error("Preference store " + file.string() + " is corrupt (" + error->reason + "); moved to " +
               aside->string() + " and starting with an empty store");

    store = std::make_unique<SqliteBackend>(file);
    error = store->Open();
    if (!error) return store;
    store.reset();
    return InMemoryAfter(file, error->reason);
}

}  // namespace engine
