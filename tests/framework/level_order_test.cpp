/*
 * Checks how a text of level groups becomes the playing order and how a running level number is
 * turned into a level name. LevelsData::UpdateLevelsList parses the text, fills the matching
 * authored groups and puts them in groupsList. SequenceSetupHelper then walks that list, keeping
 * its place in PlayerPrefs under GroupNumber, NextGroupNumber and LevelOnGroupStart. Every group
 * in order comes first; after that groups are drawn at random and tutorials are left out. Tests
 * either ask for rising numbers or write the stored keys themselves to force a situation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "framework/levels_data.h"
#include "framework/register.h"
#include "framework/remote_config.h"
#include "framework/sequence_setup_helper.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_world.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The remote default's groups and levels, in the text's order.
std::vector<std::pair<std::string, std::vector<std::string>>> DefaultGroups() {
    const engine::JsonParseResult parsed = engine::ParseJson(VantroGameConfig::DefaultLevels());
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& [key, levels] : parsed.value.items()) {
        std::vector<std::string> names;
        for (const auto& [level, item] : levels.items()) names.push_back(level);
        groups.emplace_back(key, names);
    }
    return groups;
}

// A LevelsData authored as the remote default expects: groups "LevelsGroup_1".."_10" (authored
// empty), every default level in fullLevelsList with settings, and a special group.
struct LevelOrderTest : ::testing::Test {
    testing_support::TestWorld world;
    testing_support::TempDir temp;
    fs::path dir = temp.path();
    // Owns the group assets, while data keeps raw pointers to them. It is declared before data and
    // helper, so it is destroyed after both.
    std::vector<std::unique_ptr<engine::DataAsset>> owned;
    LevelsData data;
    SequenceSetupHelper helper;

    void SetUp() override {
        RegisterFrameworkComponents();
        fs::create_directories(dir);
        for (const auto& [key, levels] : DefaultGroups()) {
            // The key after "LevelsGroup_" is what ties a group in the text to its asset. The
            // groups start empty, so levels seen later come from the text unless a test sets them.
            data.allGroups.push_back(Group("LevelsGroup_" + key, {}));
            for (const std::string& level : levels) {
                // A level has to be in this list to be accepted from a text, and needs a settings
                // entry for its item to be stored and looked up.
                data.fullLevelsList.push_back(level);
                data.settingsByLevelName.push_back({level, {}});
            }
        }
        data.spacialLevelGroup = Group("LevelsGroup_Special", {"OfficeA", "OfficeB"});
        // groupsList is still empty here. The helper keeps the address of data and sees the list
        // as it stands at each later call, so tests may update it afterwards.
        helper.Initialize(&data);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the group as a JSON file and loads it through the asset reader. The returned pointer
    // is borrowed from owned.
    LevelsGroupSettings* Group(const std::string& name, const std::vector<std::string>& levels) {
        const fs::path file = dir / (name + ".json");
        engine::Json json = {{"type", "LevelsGroupSettings"}, {"levels", levels}};
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read below.
        std::ofstream(file) << json.dump();
        std::vector<std::string> errors;
        owned.push_back(engine::DataAssets::ReadFile(file.string(), name, errors));
        // An ASSERT macro can't be used here, as it returns without a value and this function
        // returns a pointer.
        EXPECT_TRUE(errors.empty());
        return dynamic_cast<LevelsGroupSettings*>(owned.back().get());
    }
    std::vector<std::string> InPlay() const {
        std::vector<std::string> keys;
        for (const LevelsGroupSettings* g : data.groupsList) keys.push_back(g->Key());
        return keys;
    }
    // Needs a level that has settings, since the lookup gives null for an unknown name.
    std::string ItemOf(const std::string& level) { return data.GetLevelSettings(level)->itemInfo.itemName; }
    // Tests pass -7 as the fallback, a value the helper doesn't store, so reading -7 means that
    // the key was never written.
    static int Pref(const char* key, int fallback) { return engine::PlayerPrefs::GetInt(key, fallback); }
};

TEST_F(LevelOrderTest, TheDefaultListPlaysEveryGroupInOrderOnceThenRandomGroupsWithoutTutorials) {
    data.UpdateLevelsList(VantroGameConfig::DefaultLevels());
    ASSERT_EQ(data.groupsList.size(), 10u);
    EXPECT_EQ(ItemOf("LevelPilesOrnament"), "Beach");
    EXPECT_EQ(ItemOf("LevelFindTheBox"), "None");

    std::vector<std::string> expected;
    for (const auto& [key, levels] : DefaultGroups()) expected.insert(expected.end(), levels.begin(), levels.end());
    ASSERT_EQ(expected.size(), 85u);
    // The numbers must be asked in rising order, because the helper moves to the next group when a
    // number runs past the current one.
    for (int n = 0; n < 85; ++n) ASSERT_EQ(helper.GetCalculatedLevelForNumber(n), expected[size_t(n)]) << n;
    // Group numbers are indices into groupsList, so the tenth group is 9.
    EXPECT_EQ(helper.LastGroupNumber(), 9);

    int previousGroup = helper.LastGroupNumber();
    std::set<int> groupsSeen;
    for (int n = 85; n < 600; ++n) {
        const std::string level = helper.GetCalculatedLevelForNumber(n);
        // Leaving out the first letter matches both "Tutorial" and "tutorial".
        EXPECT_EQ(level.find("utorial"), std::string::npos) << n << " " << level;
        // Position 0 marks the start of a newly drawn group, which must differ from the one just
        // finished.
        if (helper.LevelNumberInGroup() == 0) {
            EXPECT_NE(helper.LastGroupNumber(), previousGroup) << n;
            EXPECT_EQ(helper.LevelOnGroupStart(), n);
            groupsSeen.insert(helper.LastGroupNumber());
        }
        // Updated after every level, so at the next group start it still holds the group that has
        // just ended.
        previousGroup = helper.LastGroupNumber();
    }
    // 515 numbers over groups of about eight levels give dozens of draws, enough for all ten
    // groups to turn up.
    EXPECT_EQ(groupsSeen.size(), 10u);
}

TEST_F(LevelOrderTest, RemoteTexts) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> groups;  // keys in play afterwards
        std::vector<std::string> firstGroup;
        bool logged;
    };
    // Two kinds of trouble are told apart. Unknown levels and keys are skipped without an error as
    // long as one group matches. A text that can't be parsed, has a value that is not a string, or
    // matches no group at all is refused whole: the groups in play stay and an error is logged.
    // Names match in any letter case, and the spelling of fullLevelsList is what ends up in the
    // group.
    const std::vector<Case> cases = {
        {"keys in the text's order",
         R"({"3":{"LevelMaize":"None"},"1":{"LevelFindTheBox":"Cap"}})",
         {"3", "1"},
         {"LevelMaize"},
         false},
        {"a trailing comma", R"({"2":{"LevelTravDouble":"None",},})", {"2"}, {"LevelTravDouble"}, false},
        {"keys and levels in other case",
         R"({"1":{"levelfindthebox":"Cap","LEVELCOLLECTAPPLE":"None"}})",
         {"1"},
         {"LevelFindTheBox", "LevelCollectApple"},
         false},
        {"unknown levels skipped",
         R"({"1":{"LevelNoSuch":"None","LevelPilesOrnament":"None"}})",
         {"1"},
         {"LevelPilesOrnament"},
         false},
        {"unknown keys skipped",
         R"({"99":{"LevelMaize":"None"},"4":{"LevelJetpack":"None"}})",
         {"4"},
         {"LevelJetpack"},
         false},
        {"a broken text keeps the authored groups", R"({"1":{"LevelMaize":)", {"7"}, {"LevelFootball"}, true},
        {"values that are not texts", R"({"1":{"LevelMaize":3}})", {"7"}, {"LevelFootball"}, true},
        {"keys that match no group keep the authored groups",
         R"({"x":{"LevelMaize":"None"}})",
         {"7"},
         {"LevelFootball"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 6 is group "7", which none of the texts mention. Finding it in play afterwards
        // means the text was refused.
        data.allGroups[6]->levels = {"LevelFootball"};
        data.groupsList = {data.allGroups[6]};
        // Errors of the previous case would otherwise count as this one's.
        world.ClearLog();
        data.UpdateLevelsList(c.text);
        EXPECT_EQ(InPlay(), c.groups);
        ASSERT_FALSE(data.groupsList.empty());
        EXPECT_EQ(data.groupsList.front()->levels, c.firstGroup);
        EXPECT_EQ(!world.errors().empty(), c.logged);
    }
    data.UpdateLevelsList(R"({"1":{"LevelMaize":)");
    EXPECT_TRUE(world.LoggedError("<color=red>Wrong levels json</color>"));
    data.UpdateLevelsList(R"({"1":{"LevelFindTheBox":"Cap"}})");
    // An accepted text also writes the item into the level's settings; the default text had given
    // this level another one.
    EXPECT_EQ(ItemOf("LevelFindTheBox"), "Cap");
}

TEST_F(LevelOrderTest, GroupProgressIsStoredAsItAdvances) {
    data.UpdateLevelsList(VantroGameConfig::DefaultLevels());
    EXPECT_EQ(Pref("NextGroupNumber", -7), -7);
    // Nothing is stored yet, so the group starts at number 0 and the position is 2 - 0 = 2.
    EXPECT_EQ(helper.GetCalculatedLevelForNumber(2), "LevelCollectApple");
    EXPECT_EQ(helper.LevelNumberInGroup(), 2);
    EXPECT_EQ(Pref("GroupNumber", -7), -7);  // never written while group 0 plays
    // The following group is chosen and stored ahead, while the current one is still playing.
    EXPECT_EQ(Pref("NextGroupNumber", -7), 1);
    // 3 - 0 = 3 runs past the three levels of group 0. The stored next group 1 takes over, its
    // start becomes 3, and group 2 is stored as the one after.
    EXPECT_EQ(helper.GetCalculatedLevelForNumber(3), "LevelTravTutorial");
    EXPECT_EQ(Pref("GroupNumber", -7), 1);
    EXPECT_EQ(Pref("NextGroupNumber", -7), 2);
    EXPECT_EQ(Pref("LevelOnGroupStart", -7), 3);
    EXPECT_EQ(helper.LevelNumberInGroup(), 0);
}

TEST_F(LevelOrderTest, StoredProgressOutOfRangeIsBroughtBack) {
    data.UpdateLevelsList(R"({"1":{"LevelPilesOrnament":"None","LevelFindTheBox":"None"},"2":{"LevelMaize":"None"}})");
    // A lowered counter restarts the current group at its first level.
    engine::PlayerPrefs::SetInt("LevelOnGroupStart", 5);
    EXPECT_EQ(helper.GetCalculatedLevelForNumber(1), "LevelPilesOrnament");
    // 1 - 5 is negative, so the start is moved to the number asked for and the position becomes 0.
    EXPECT_EQ(Pref("LevelOnGroupStart", -7), 1);

    // A group number beyond a shortened list is taken modulo the group count (7 % 2 = 1).
    SequenceSetupHelper fresh;
    fresh.Initialize(&data);
    // Written after Initialize and still obeyed, so stored progress is read when a level is asked
    // for.
    engine::PlayerPrefs::SetInt("GroupNumber", 7);
    engine::PlayerPrefs::SetInt("LevelOnGroupStart", 0);
    EXPECT_EQ(fresh.GetCalculatedLevelForNumber(0), "LevelMaize");
    EXPECT_EQ(fresh.LastGroupNumber(), 1);

    // The next group is drawn from the stored group before it is brought back: a group beyond the list
    // counts as past the last one, so the next is drawn at random rather than taken in order.
    std::set<int> nextGroups;
    // Group 2 of a two-group list plays as 2 % 2 = 0. Taking the next in order from there would
    // always give 1, so a 0 among the 40 results proves the random draw. The key is deleted in
    // each run because the run before has stored a next group.
    for (int run = 0; run < 40; ++run) {
        SequenceSetupHelper beyond;
        beyond.Initialize(&data);
        engine::PlayerPrefs::SetInt("GroupNumber", 2);
        engine::PlayerPrefs::DeleteKey("NextGroupNumber");
        engine::PlayerPrefs::SetInt("LevelOnGroupStart", 0);
        beyond.GetCalculatedLevelForNumber(0);
        EXPECT_EQ(beyond.LastGroupNumber(), 0);
        nextGroups.insert(Pref("NextGroupNumber", -7));
    }
    EXPECT_EQ(nextGroups, (std::set<int>{0, 1}));

    // A negative group number from a damaged store is brought back too, before it is read.
    for (int stored : {-5, -1}) {
        SequenceSetupHelper damaged;
        damaged.Initialize(&data);
        engine::PlayerPrefs::SetInt("GroupNumber", stored);
        engine::PlayerPrefs::DeleteKey("NextGroupNumber");
        engine::PlayerPrefs::SetInt("LevelOnGroupStart", 0);
        // No group has more than two levels, so six numbers pass through several groups and test
        // the stored next group as well.
        for (int n = 0; n < 6; ++n) EXPECT_FALSE(damaged.GetCalculatedLevelForNumber(n).empty()) << stored;
    }
}

TEST_F(LevelOrderTest, EmptyGroupsArePassedOverAndNoGroupAtAllThrows) {
    data.UpdateLevelsList(
        R"({"1":{"LevelPilesOrnament":"None"},"2":{"LevelNoSuch":"None"},"3":{"LevelMaize":"None"}})");
    // Group 2 keeps its place although its only level is unknown. The helper therefore meets empty
    // groups and has to step over them.
    ASSERT_EQ(InPlay(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(helper.GetCalculatedLevelForNumber(0), "LevelPilesOrnament");
    EXPECT_EQ(helper.GetCalculatedLevelForNumber(1), "LevelMaize");
    EXPECT_EQ(helper.LastGroupNumber(), 2);

    // A group of tutorials only is empty after the first pass.
    data.UpdateLevelsList(R"({"2":{"LevelTravTutorial":"None"}})");
    SequenceSetupHelper tutorials;
    tutorials.Initialize(&data);
    // Clears the progress left by the other helper, so that this one starts its first pass at
    // group 0.
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(tutorials.GetCalculatedLevelForNumber(0), "LevelTravTutorial");
    // EXPECT_THROW would check only the type; catching the exception here lets the message be
    // compared too.
    try {
        // The single level is used up, and the repeating phase leaves tutorials out, so no group
        // has a level to give.
        tutorials.GetCalculatedLevelForNumber(1);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Set at least one group");
    }
    data.groupsList.clear();
    EXPECT_THROW(helper.GetCalculatedLevelForNumber(0), std::runtime_error);
}

TEST_F(LevelOrderTest, RandomGroupsNeverGiveUpWhileOneGroupHasLevels) {
    // Two of three groups match no level: the random draws of the repeating phase often land on them.
    data.UpdateLevelsList(R"({"1":{"LevelPilesOrnament":"None"},"2":{"LevelNoSuch":"None"},"3":{"LevelGone":"None"}})");
    // Each number uses up the one-level group, so a new group is needed every time. Only index 0
    // has a level, so it must be allowed to follow itself, and unlucky draws must not end in the
    // exception.
    for (int n = 0; n < 300; ++n) EXPECT_EQ(helper.GetCalculatedLevelForNumber(n), "LevelPilesOrnament") << n;
}

TEST_F(LevelOrderTest, SpecialAndDebugLevelsWrapAndClamp) {
    data.UpdateLevelsList(R"({"1":{"LevelPilesOrnament":"None","LevelFindTheBox":"None"},"2":{"LevelMaize":"None"}})");
    EXPECT_EQ(helper.GetSpecialLevelForNumber(0), "OfficeA");
    // Two special levels are available, and 3 % 2 = 1 picks the second.
    EXPECT_EQ(helper.GetSpecialLevelForNumber(3), "OfficeB");
    EXPECT_EQ(helper.GetLevelByNumber(0), "LevelPilesOrnament");
    EXPECT_EQ(helper.GetLevelByNumber(3), "LevelMaize");
    // The three levels in play are treated as one list, and a number far past its end gives the
    // last level.
    EXPECT_EQ(helper.GetLevelByNumber(40), "LevelMaize");
    // A single group in play is drawn again when repeating.
    data.groupsList.resize(1);
    EXPECT_EQ(helper.ChooseGroupNumber(0, true), 0);
    // In-order choice is just the current number plus one. With one group in play, 1 is already
    // past the list, so the result is not by itself a valid index.
    EXPECT_EQ(helper.ChooseGroupNumber(0, false), 1);
}

TEST_F(LevelOrderTest, CheckJsonGivesItsFourMessages) {
    struct Case {
        const char* text;
        bool ok;
        const char* message;
    };
    // This check takes an array of level names per group, unlike the level-to-item objects that
    // UpdateLevelsList reads. It stops at the first problem in the text's order: "eleven" is
    // reported before "12" is looked at, and in the last case LevelNoSuch comes before "eleven".
    const std::vector<Case> cases = {
        {R"({"1":["LevelMaize","levelfindthebox"],"10":["LevelTripleLoading"]})", true, "All well"},
        {R"({"1":["LevelMaize"],)", false, "Wrong levels json"},
        {R"({"1":"LevelMaize"})", false, "Wrong levels json"},
        {R"({"1":["LevelMaize"],"eleven":["LevelMaize"],"12":["LevelNoSuch"]})", false,
         "No suitable group for: eleven"},
        {R"({"1":["LevelMaize","LevelNoSuch"],"eleven":[]})", false, "No suitable level for: LevelNoSuch"},
    };
    for (const Case& c : cases) {
        std::string message = "unset";
        EXPECT_EQ(data.CheckJson(c.text, message), c.ok) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
    }
}

TEST_F(LevelOrderTest, LookupsAndTheLoggedList) {
    data.resultScenesList = {"ResultA", "ResultB"};
    data.resultByLevelList = {{"LevelMaize", "ResultB"}};
    EXPECT_EQ(data.TryGetCustomResultScene("levelmaize"), std::optional<std::string>("ResultB"));
    EXPECT_EQ(data.TryGetCustomResultScene("LevelCafe"), std::nullopt);
    EXPECT_EQ(data.GetResultScene(3, false), "ResultB");
    std::set<std::string> drawn;
    // With the flag set the number is ignored, and 50 draws at 0 must produce both scenes.
    for (int i = 0; i < 50; ++i) drawn.insert(data.GetResultScene(0, true));
    EXPECT_EQ(drawn, (std::set<std::string>{"ResultA", "ResultB"}));
    data.resultScenesList.clear();
    EXPECT_EQ(data.GetResultScene(0, true), "");
    const auto maize = std::find_if(data.settingsByLevelName.begin(), data.settingsByLevelName.end(),
                                    [](const auto& e) { return e.levelName == "LevelMaize"; });
    // The lookup ignores letter case and returns the address of the stored entry, not a copy, so
    // it holds only while that entry stays where it is.
    EXPECT_EQ(data.GetLevelSettings("LEVELMAIZE"), &maize->settings);
    EXPECT_EQ(data.GetLevelSettings("NoSuch"), nullptr);

    data.UpdateLevelsList(R"({"1":{"LevelPilesOrnament":"Beach"}})");
    data.groupsList.front()->levels.clear();
    // A group without levels has no settings to take a theme from and falls back to Warehouse.
    EXPECT_EQ(data.GetGroupTheme(0), LevelThemeType::Warehouse);
    data.UpdateLevelsList(R"({"1":{"LevelPilesOrnament":"Beach"}})");
    // Entry 0 belongs to the first default level, the one this group holds. The group's theme
    // follows that level's settings.
    data.settingsByLevelName[0].settings.themeType = LevelThemeType::Grass;
    EXPECT_EQ(data.GetGroupTheme(0), LevelThemeType::Grass);
    world.ClearLog();
    data.WriteLevelsInConsole();
    ASSERT_FALSE(world.infos().empty());
    // The list is logged as a JSON string that itself contains JSON, which is why the inner quotes
    // are escaped.
    EXPECT_EQ(world.infos().back(), R"("{\"1\":{\"LevelPilesOrnament\":\"Beach\"}}")");
}

}  // namespace
}  // namespace game
