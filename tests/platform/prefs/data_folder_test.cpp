/*
 * Checks how the data folder is chosen from the command line, XDG_DATA_HOME and HOME, and that it
 * is created. The fixture saves both variables, points HOME into the temporary folder and puts
 * everything back afterwards, so the tests neither depend on the user's environment nor write to
 * the real home.
 */
#include "platform/prefs/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "prefs_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Save("HOME", home_);
        Save("XDG_DATA_HOME", xdg_);
        setenv("HOME", (dir() / "home").c_str(), 1);
    }
    void TearDown() override {
        Restore("HOME", home_);
        Restore("XDG_DATA_HOME", xdg_);
        // Clears the process-wide path, which would otherwise still name a folder inside this
        // test's temporary one.
        DataFolder::Set({});
        TempFolderTest::TearDown();
    }

private:
    static void Save(const char* name, std::optional<std::string>& into) {
        // An unset variable leaves the optional empty, so Restore can unset it again and not turn
        // it into an empty value.
        if (const char* value = std::getenv(name)) into = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> home_, xdg_;
};

TEST_F(DataFolderTest, PicksTheCommandLineThenXdgThenHomeAndCreatesIt) {
    struct Case {
        const char* name;
        std::optional<std::string> cli;  // relative to the temp folder
        std::optional<std::string> xdg;  // relative to the temp folder unless "rel:"
        std::string expected;
    };
    const std::string home = "home/.local/share/hangar";
    const Case cases[] = {
        {"command line wins", "cli/deep/data", "xdg", "cli/deep/data"},
        {"xdg when set", std::nullopt, "xdg", "xdg/hangar"},
        {"empty command line ignored", "", "xdg", "xdg/hangar"},
        {"home without xdg", std::nullopt, std::nullopt, home},
        {"empty xdg ignored", std::nullopt, "", home},
        {"relative xdg ignored", std::nullopt, "rel:relative/xdg", home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three cases: no variable at all, a value passed on as written (empty, or relative once
        // the 4 characters of "rel:" are cut off), or an absolute path inside the temporary
        // folder.
        if (!c.xdg) unsetenv("XDG_DATA_HOME");
        else if (c.xdg->empty() || c.xdg->starts_with("rel:"))
            setenv("XDG_DATA_HOME", c.xdg->empty() ? "" : c.xdg->substr(4).c_str(), 1);
        else setenv("XDG_DATA_HOME", (dir() / *c.xdg).c_str(), 1);
        std::optional<fs::path> cli;
        // An empty argument must stay an empty path; joined to dir() it would name the temporary
        // folder itself.
        if (c.cli) cli = c.cli->empty() ? fs::path() : dir() / *c.cli;

        const fs::path resolved = DataFolder::Resolve(cli);

        EXPECT_EQ(resolved, dir() / c.expected);
        EXPECT_EQ(DataFolder::Path(), resolved);
        EXPECT_TRUE(fs::is_directory(resolved));
    }
    // Ignoring an empty or relative value is normal fallback and logs no error.
    EXPECT_TRUE(errors().empty());
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsLoggedNotThrown) {
    // A plain file stands where a parent folder would be needed, so the folder cannot be created.
    std::ofstream(dir() / "a-file") << "x";
    const fs::path blocked = dir() / "a-file" / "data";
    EXPECT_NO_THROW(DataFolder::Set(blocked));
    // The path stays as it was set even though nothing exists there.
    EXPECT_EQ(DataFolder::Path(), blocked);
    EXPECT_TRUE(LoggedError(blocked.string()));
}

}  // namespace
}  // namespace engine
