// The SQLite store file: damaged files are moved aside, committed values survive a killed process.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "platform/prefs/player_prefs.h"
#include "prefs_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs PlayerPrefs against a real file that the tests damage or fill from outside, with raw byte
// writes or a separate SQLite connection, and then opens the store to see what it kept. The
// results are read from three places: the values the store returns, the files it moved aside and
// the errors the fixture collected. Within the test process the store is closed before its file is
// changed by other means, then opened again.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening with in and out keeps the existing content, so only the bytes from at onward are
// replaced. That mode fails when the file does not exist, and the second open with out alone then
// creates it.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Uses its own connection, and sqlite3_open creates the file if there is none. The ASSERT leaves
// only this helper, not the calling test. On success message stays null, which sqlite3_free
// accepts.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// regex_match has to cover the whole name, so a companion file with a further ending such as -wal
// is not counted. The directory order is unspecified, so a caller that compares several files must
// sort them.
std::vector<fs::path> SetAside(const fs::path& dir) {
    const std::regex name(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

class StoreFileTest : public TempFolderTest {
protected:
    fs::path file() const { return dir() / "prefs.sqlite3"; }
};

TEST_F(StoreFileTest, DamagedFilesAreMovedAsideAndAFreshStoreOpens) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // The two RunSql cases are well-formed databases with the wrong tables, so a store that only
    // checked whether SQLite can open the file would miss them.
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, std::string(3000, '\x5a') + "not a database"); }},
        {"wrong columns", [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs(name TEXT, amount INTEGER)"); }},
        {"foreign tables", [](const fs::path& f) { RunSql(f, "CREATE TABLE saves(slot INTEGER, data BLOB)"); }},
        {"damaged pages",
         [](const fs::path& f) {
             // 400 values of 40 characters are at least 16000 bytes of text, so after Close the
             // file reaches past the overwritten range, 4096 to 8191. The header at offset 0 stays
             // intact, and the damage shows only further in.
             PlayerPrefs::Open(f);
             for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
             PlayerPrefs::Close();
             WriteBytes(f, std::string(4096, '\xa5'), 4096);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir());
        fs::create_directories(dir());
        ClearErrors();
        c.damage(file());
        // Read before Open, which moves the file away.
        const std::string original = ReadBytes(file());

        PlayerPrefs::Open(file());

        const std::vector<fs::path> aside = SetAside(dir());
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the file set aside differs from the damaged one";
        EXPECT_TRUE(LoggedError(file().string() + " is corrupt"));
        EXPECT_TRUE(LoggedError(aside[0].string()));
        // The damaged pages case did store key0, so its absence shows that nothing was carried
        // over into the new store.
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));

        PlayerPrefs::SetInt("money", 12);
        PlayerPrefs::Close();
        PlayerPrefs::Open(file());
        EXPECT_EQ(PlayerPrefs::GetInt("money"), 12);
        PlayerPrefs::Close();
    }
}

TEST_F(StoreFileTest, ASecondDamagedFileInTheSameSecondKeepsTheFirst) {
    WriteBytes(file(), "first garbage, long enough to be read as a broken header.......");
    PlayerPrefs::Open(file());
    PlayerPrefs::Close();
    // The first Open left a fresh database here, so this overwrites just its opening bytes. The
    // rest of that database follows the text, which is why only prefixes are compared below.
    WriteBytes(file(), "second garbage, long enough to be read as a broken header......");
    PlayerPrefs::Open(file());

    // Usually the same second; either way neither file is overwritten.
    std::vector<std::string> contents;
    for (const fs::path& f : SetAside(dir())) contents.push_back(ReadBytes(f));
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

TEST_F(StoreFileTest, RowsWithUnusableValuesAreSkippedAndTheRestLoads) {
    PlayerPrefs::Open(file());
    PlayerPrefs::SetInt("money", 3);
    PlayerPrefs::Close();
    // 5000000000 is above 2147483647, the largest 32-bit int. The other three rows hold a type
    // that is neither integer nor text.
    RunSql(file(), "INSERT INTO prefs VALUES('real', 1.5), ('blob', x'00ff'), ('null', NULL), ('big', 5000000000)");

    PlayerPrefs::Open(file());
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 3);
    for (const char* key : {"real", "blob", "null", "big"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(LoggedError(std::string("\"") + key + "\"")) << key;
    }
    // Bad rows alone must not cause the whole file to be set aside.
    EXPECT_TRUE(SetAside(dir()).empty());
}

TEST_F(StoreFileTest, EveryCommittedValueSurvivesAKilledProcess) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::Open(file());
        for (int i = 0; i < 200; ++i) {
            PlayerPrefs::SetInt("count" + std::to_string(i), i * 7);
            PlayerPrefs::SetString("text" + std::to_string(i), "value " + std::to_string(i));
        }
        // Overwriting, changing the type and deleting leave several changes for one key in the
        // log, and only the last may be visible after recovery.
        PlayerPrefs::SetInt("money", 1);
        PlayerPrefs::SetInt("money", 2);
        PlayerPrefs::SetString("swapped", "text");
        PlayerPrefs::SetInt("swapped", 9);
        PlayerPrefs::SetInt("gone", 1);
        PlayerPrefs::DeleteKey("gone");
        // SIGKILL cannot be caught, so no destructor, exit handler or Close runs in the child. The
        // _exit keeps the child from running on into the parent's checks if raise ever returned.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child never closed the store: the changes sit in the write-ahead log.
    EXPECT_TRUE(fs::exists(file().string() + "-wal"));

    PlayerPrefs::Open(file());
    for (int i = 0; i < 200; ++i) {
        // count0 holds 0, so the fallback of -1 is what tells a lost key from a stored zero.
        EXPECT_EQ(PlayerPrefs::GetInt("count" + std::to_string(i), -1), i * 7) << i;
        EXPECT_EQ(PlayerPrefs::GetString("text" + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("swapped"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(SetAside(dir()).empty());
}

}  // namespace
}  // namespace engine
