/*
 * Applies the remote level list to the authored groups and answers lookups of levels, settings,
 * themes and result scenes. UpdateLevelsList parses the text, matches its names and only then
 * writes to the shared group objects, the settings entries and groupsList, so later theme lookups
 * and WriteLevelsInConsole see the new lists. allGroups and fullLevelsList are what names are
 * matched against and are not written here. The level and settings finders return pointers into
 * member vectors, which stay valid only while those vectors are not resized or replaced.
 */
#include "framework/levels_data.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace game {
namespace {

// The size test must come first: std::equal gets no end for b and would read past a shorter one.
// The casts matter because tolower is undefined for negative char values. The comparison goes byte
// by byte.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The remote text as group key -> (level name -> item name), in the text's order; none when the text
// does not parse or is not of that shape.
using LevelItems = std::vector<std::pair<std::string, std::string>>;
std::optional<std::vector<std::pair<std::string, LevelItems>>> ReadRemoteLevels(const std::string& text) {
    const engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed || !parsed.value.is_object()) return std::nullopt;
    std::vector<std::pair<std::string, LevelItems>> groups;
    for (const auto& [key, levels] : parsed.value.items()) {
        if (!levels.is_object()) return std::nullopt;
        LevelItems items;
        for (const auto& [level, item] : levels.items()) {
            // One item that is not a string rejects the whole text, not just its group, so the
            // caller never sees a partly read list.
            if (!item.is_string()) return std::nullopt;
            items.emplace_back(level, item.get<std::string>());
        }
        groups.emplace_back(key, std::move(items));
    }
    return groups;
}

}  // namespace

int RandomLevelIndex(int count) {
    // Seeded once, on the first call; later calls go on with the same sequence. A count of 0 would
    // give the invalid range 0 to -1, so callers test for an empty list first.
    static std::mt19937 random{engine::Random::NextSeed()};
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

std::string LevelsGroupSettings::Key() const {
    const std::string& full = name();
    const size_t underscore = full.find('_');
    // Only the first underscore splits: "A_B_3" gives "B_3", and a name ending in its only
    // underscore gives an empty key.
    return underscore == std::string::npos ? full : full.substr(underscore + 1);
}

LevelsGroupSettings* LevelsData::FindGroupByKey(const std::string& key) const {
    for (LevelsGroupSettings* group : allGroups)
        if (group && EqualsIgnoreCase(group->Key(), key)) return group;
    return nullptr;
}

// Returns the authored spelling rather than the caller's, which lets the exact settings lookup
// work on a remote name written in another case.
const std::string* LevelsData::FindLevel(const std::string& name) const {
    for (const std::string& level : fullLevelsList)
        if (EqualsIgnoreCase(level, name)) return &level;
    return nullptr;
}

LevelSettings* LevelsData::FindSettingsExactly(const std::string& levelName) {
    for (LevelSettingsWithName& entry : settingsByLevelName)
        if (entry.levelName == levelName) return &entry.settings;
    return nullptr;
}

void LevelsData::UpdateLevelsList(const std::string& levels) {
    const auto remote = ReadRemoteLevels(levels);
    if (!remote) {
        engine::Log::Error("<color=red>Wrong levels json</color>");
        return;
    }
    // Matched first, applied after: a text that names no authored group changes nothing.
    struct Match {
        LevelsGroupSettings* group;
        std::vector<std::pair<std::string, std::string>> levels;  // authored name, item
    };
    std::vector<Match> matches;
    for (const auto& [key, items] : *remote) {
        LevelsGroupSettings* group = FindGroupByKey(key);
        if (!group) continue;
        Match match{group, {}};
        // Levels unknown to fullLevelsList are dropped here, but the group is kept even if none
        // remain; its level list then becomes empty.
        for (const auto& [levelName, item] : items)
            if (const std::string* level = FindLevel(levelName)) match.levels.emplace_back(*level, item);
        matches.push_back(std::move(match));
    }
    if (matches.empty()) {
        engine::Log::Error("LevelsData: the remote level list names no authored group; the authored groups stay");
        return;
    }
    std::vector<LevelsGroupSettings*> inPlay;
    for (Match& match : matches) {
        std::vector<std::string> names;
        for (const auto& [level, item] : match.levels) {
            names.push_back(level);
            // Settings are changed in place. A level the text does not mention keeps the item name
            // it had.
            if (LevelSettings* settings = FindSettingsExactly(level)) settings->itemInfo.itemName = item;
        }
        // The group object is the same one allGroups points to, so the new list shows there too.
        // Groups left out of the text keep their levels and only drop out of groupsList.
        match.group->levels = std::move(names);
        inPlay.push_back(match.group);
    }
    groupsList = std::move(inPlay);
}

LevelSettings* LevelsData::GetLevelSettings(const std::string& levelName) {
    for (LevelSettingsWithName& entry : settingsByLevelName)
        if (EqualsIgnoreCase(entry.levelName, levelName)) return &entry.settings;
    return nullptr;
}

std::optional<std::string> LevelsData::TryGetCustomResultScene(const std::string& levelName) const {
    for (const CustomResultInfo& info : resultByLevelList)
        if (EqualsIgnoreCase(info.levelName, levelName)) return info.resultName;
    return std::nullopt;
}

std::string LevelsData::GetResultScene(int number, bool isRandom) const {
    const int count = int(resultScenesList.size());
    // Without this return the modulo below would divide by zero and the random range would be
    // invalid.
    if (count == 0) return {};
    // The second modulo brings negative numbers into range: with count 4, -1 gives -1, then 3,
    // then 3; 6 gives 2, then 6, then 2.
    const int index = isRandom ? RandomLevelIndex(count) : ((number % count) + count) % count;
    return resultScenesList[size_t(index)];
}

LevelThemeType LevelsData::GetGroupTheme(int index) {
    // The order of the tests matters: the index is checked before the element is read, and the
    // pointer before its levels; front() on an empty list would be undefined.
    if (index < 0 || index >= int(groupsList.size()) || !groupsList[size_t(index)] ||
        groupsList[size_t(index)]->levels.empty())
        return LevelThemeType::Warehouse;
    const LevelSettings* settings = GetLevelSettings(groupsList[size_t(index)]->levels.front());
    return settings ? settings->themeType : LevelThemeType::Warehouse;
}

bool LevelsData::CheckJson(const std::string& json, std::string& errorMessage) const {
    errorMessage = "All well";
    const engine::JsonParseResult parsed = engine::ParseJson(json);
    bool wellFormed = parsed && parsed.value.is_object();
    if (wellFormed) {
        for (const auto& [key, levels] : parsed.value.items()) {
            // Here each group holds an array of names, unlike the object of level and item pairs
            // that UpdateLevelsList reads. Checking every shape first lets the second pass call
            // get<std::string>() without a type error.
            if (!levels.is_array() ||
                !std::all_of(levels.begin(), levels.end(), [](const engine::Json& l) { return l.is_string(); }))
                wellFormed = false;
        }
    }
    if (!wellFormed) {
        errorMessage = "Wrong levels json";
        return false;
    }
    // An empty object has nothing to fail on, so it passes with "All well".
    for (const auto& [key, levels] : parsed.value.items()) {
        if (!FindGroupByKey(key)) {
            errorMessage = "No suitable group for: " + key;
            return false;
        }
        for (const engine::Json& level : levels) {
            if (!FindLevel(level.get<std::string>())) {
                errorMessage = "No suitable level for: " + level.get<std::string>();
                return false;
            }
        }
    }
    return true;
}

void LevelsData::WriteLevelsInConsole() {
    engine::Json groups = engine::Json::object();
    for (LevelsGroupSettings* group : groupsList) {
        if (!group) continue;
        engine::Json levels = engine::Json::object();
        for (const std::string& level : group->levels) {
            const LevelSettings* settings = FindSettingsExactly(level);
            // A level without an exactly named settings entry is written with the item "None".
            levels[level] = settings ? settings->itemInfo.itemName : std::string("None");
        }
        groups[group->Key()] = std::move(levels);
    }
    std::string quoted = "\"";
    for (const char c : engine::DumpJson(groups)) {
        // Each quote inside the dump gets a backslash, so {"3":{}} is logged as "{\"3\":{}}",
        // ready to paste as a string literal.
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    engine::Log::Info(quoted);
}

}  // namespace game
