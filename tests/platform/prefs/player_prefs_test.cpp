/*
 * Checks the key-value store for integers and strings, both in memory and in an SQLite file. The
 * parameterised tests run once per backend; on SQLite their checks are repeated after a close and
 * reopen, so a value that never reached the file is noticed. The remaining tests cover the choice
 * of store itself: switching between file and memory, use before any store is open, and a location
 * that cannot be opened. PlayerPrefs is reached through static calls, so each test first selects
 * the store it needs.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include "prefs_fixture.h"

namespace engine {
namespace {

enum class Backend { Memory, Sqlite };

// The same behaviour on both backends; on SQLite every check is repeated after a reopen.
class PlayerPrefsTest : public TempFolderTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Open();
    }
    void Open() {
        if (GetParam() == Backend::Memory) PlayerPrefs::UseMemory();
        else PlayerPrefs::Open(dir() / "prefs.sqlite3");
    }
    // Runs `check` now and, for the file store, again after closing and reopening it.
    template <typename Check>
    void CheckNowAndAfterReopen(Check check) {
        check();
        // A memory store has no file to come back from, so a second pass would have nothing to
        // read.
        if (GetParam() == Backend::Memory) return;
        // Closing first makes the second pass read what the file holds, not what the open store
        // remembers.
        PlayerPrefs::Close();
        Open();
        SCOPED_TRACE("after reopen");
        check();
    }
};

TEST_P(PlayerPrefsTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("money", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("CraftStartTime"), "");
    EXPECT_EQ(PlayerPrefs::GetString("CraftStartTime", "None"), "None");
    // Asking for a missing key is ordinary use and logs nothing.
    EXPECT_TRUE(errors().empty());
}

TEST_P(PlayerPrefsTest, KeepsOneValueOfEitherTypePerKey) {
    // The two ends of the int range show that storage neither narrows nor wraps a value.
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("money", 5);
    PlayerPrefs::SetInt("money", 7);
    PlayerPrefs::SetInt("Money", -3);  // keys are case-sensitive
    PlayerPrefs::SetString("empty", "");
    // Quotes, backslashes and non-ASCII letters must come back unchanged, which would fail if the
    // text were pasted unescaped into a statement.
    PlayerPrefs::SetString("json", R"({"a": "it's \"quoted\"", "b": [1, 2]} ünïcødé)");
    PlayerPrefs::SetString("digits", "42");
    PlayerPrefs::SetInt("intThenText", 1);
    // A key has one value, so writing the other type replaces the first: afterwards the integer
    // read finds only its default.
    PlayerPrefs::SetString("intThenText", "one");
    PlayerPrefs::SetString("textThenInt", "two");
    PlayerPrefs::SetInt("textThenInt", 2);

    CheckNowAndAfterReopen([] {
        EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
        EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
        EXPECT_EQ(PlayerPrefs::GetInt("money"), 7);
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), -3);
        EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
        // A stored empty string is a real value and wins over the caller's default, unlike a
        // missing key.
        EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
        EXPECT_EQ(PlayerPrefs::GetString("json"), R"({"a": "it's \"quoted\"", "b": [1, 2]} ünïcødé)");
        // A value read as the other type gives the default: no conversion either way.
        EXPECT_EQ(PlayerPrefs::GetInt("digits", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("money", "none"), "none");
        EXPECT_EQ(PlayerPrefs::GetString("intThenText"), "one");
        EXPECT_EQ(PlayerPrefs::GetInt("intThenText", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetInt("textThenInt"), 2);
        EXPECT_EQ(PlayerPrefs::GetString("textThenInt", "none"), "none");
    });
}

TEST_P(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKey) {
    PlayerPrefs::SetInt("money", 10);
    PlayerPrefs::SetString("LastVisited1", "01/02/2024 10:00:00");
    PlayerPrefs::DeleteKey("money");
    // Deleting a key that was never set must leave the other entries as they are.
    PlayerPrefs::DeleteKey("never-set");

    CheckNowAndAfterReopen([] {
        EXPECT_FALSE(PlayerPrefs::HasKey("money"));
        EXPECT_EQ(PlayerPrefs::GetInt("money", 3), 3);
        EXPECT_EQ(PlayerPrefs::GetString("LastVisited1"), "01/02/2024 10:00:00");
    });
}

TEST_P(PlayerPrefsTest, DeleteAllEmptiesTheStoreAndKeepsItWorking) {
    PlayerPrefs::SetInt("money", 10);
    PlayerPrefs::SetString("oil", "x");
    PlayerPrefs::DeleteAll();
    // Written after the wipe to show that the store still accepts values; on SQLite it must also
    // survive the reopen.
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();

    CheckNowAndAfterReopen([] {
        EXPECT_FALSE(PlayerPrefs::HasKey("money"));
        EXPECT_FALSE(PlayerPrefs::HasKey("oil"));
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    });
}

// The name function puts Memory or Sqlite in the test names in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "Sqlite"; });

using PlayerPrefsOpenTest = TempFolderTest;

TEST_F(PlayerPrefsOpenTest, EachOpenStartsFromWhatTheFileHolds) {
    const auto file = dir() / "prefs.sqlite3";
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("money", 5);
    // Switching to memory starts empty and does not carry over what the file holds.
    PlayerPrefs::UseMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
    PlayerPrefs::SetInt("money", 99);  // memory only
    // The file is opened again while the memory store is in use. It still gives 5, so the 99 was
    // neither written to it nor merged in.
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 5);
}

TEST_F(PlayerPrefsOpenTest, UseBeforeOpenWorksInMemoryAndSaysSo) {
    // Makes sure no store is open, whatever ran earlier in the same process.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("money", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 5);
    EXPECT_TRUE(LoggedError("before a store was opened"));
}

TEST_F(PlayerPrefsOpenTest, AnUnusableLocationRunsInMemoryWithoutTouchingFiles) {
    // The parent folder does not exist, so the store cannot create its file there.
    const auto file = dir() / "missing-folder" / "prefs.sqlite3";
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("money", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 5);
    EXPECT_TRUE(LoggedError(file.string()));
    EXPECT_TRUE(LoggedError("in memory only"));
    // Falling back to memory must leave the disk alone, so the missing folder is not created along
    // the way.
    EXPECT_FALSE(std::filesystem::exists(dir() / "missing-folder"));
}

}  // namespace
}  // namespace engine
