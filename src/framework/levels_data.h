// LevelsData (DataHub.instance.levels): the levels mode's authored level list, groups, special group,
// result scenes and per-scene settings; and LevelsGroupSettings, one authored group of level names.
//
// A group's key is the part of its asset name after the first "_" ("LevelsGroup_3" -> "3"; the
// whole name without one). At start-up UpdateLevelsList applies the remote `levels` text (group key
// -> level name -> item name or "None", trailing commas accepted): groups and levels are matched
// without regard to case against allGroups and fullLevelsList, unmatched names are skipped, and the
// groups in play become the matched ones in the text's order, each holding its matched levels as
// authored; the levels' item names are rewritten. A text that does not parse, or whose keys match no
// authored group, keeps the authored groups and items (logged). The changes live for the run only.
//
// Settings lookups are without regard to case; the item rewrite and the special-group test of the
// level service compare names exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/level_settings.h"
#include "platform/scene/resources.h"

namespace game {

// Scenario start and end delays for one mode (read by the levels mode).
struct LevelScenarioInfo {
    LevelModeType modeType = LevelModeType::None;
    float startDelay = 0;
    float endDelay = 0;
    static void Describe(engine::Fields<LevelScenarioInfo>& f) {
        f("modeType", &LevelScenarioInfo::modeType)("startDelay", &LevelScenarioInfo::startDelay)(
            "endDelay", &LevelScenarioInfo::endDelay);
    }
};

class LevelsGroupSettings : public engine::DataAsset {
public:
    std::vector<std::string> levels;

    // The asset name after its first "_" (the whole name without one).
    std::string Key() const;

    static void Describe(engine::Fields<LevelsGroupSettings>& f) { f("levels", &LevelsGroupSettings::levels); }
};

class LevelsData : public engine::DataAsset {
public:
    struct CustomResultInfo {
        std::string levelName;
        std::string resultName;
        static void Describe(engine::Fields<CustomResultInfo>& f) {
            f("levelName", &CustomResultInfo::levelName)("resultName", &CustomResultInfo::resultName);
        }
    };
    struct LevelSettingsWithName {
        std::string levelName;
        LevelSettings settings;
        static void Describe(engine::Fields<LevelSettingsWithName>& f) {
            f("levelName", &LevelSettingsWithName::levelName)("settings", &LevelSettingsWithName::settings);
        }
    };

    std::vector<LevelsGroupSettings*> groupsList;
    std::vector<std::string> resultScenesList;
    std::vector<CustomResultInfo> resultByLevelList;
    std::vector<LevelScenarioInfo> scenariosInfo;
    std::vector<std::string> fullLevelsList;
    float resultSceneShowDelay = 0;
    float resultSceneCompleteDelay = 0;
    float cameraMovingSoftness = 0.75f;
    float cameraTargetFollowSoftness = 0.75f;
    std::vector<LevelSettingsWithName> settingsByLevelName;
    std::vector<LevelsGroupSettings*> allGroups;
    LevelsGroupSettings* spacialLevelGroup = nullptr;

    std::vector<LevelsGroupSettings*>& GroupsList() { return groupsList; }
    const std::vector<std::string>& ResultScenesList() const { return resultScenesList; }
    const std::vector<CustomResultInfo>& ResultByLevelList() const { return resultByLevelList; }
    const std::vector<std::string>& FullLevelsList() const { return fullLevelsList; }
    std::vector<LevelSettingsWithName>& LevelsSettings() { return settingsByLevelName; }
    const std::vector<LevelsGroupSettings*>& AllGroups() const { return allGroups; }
    LevelsGroupSettings* SpacialLevelGroup() const { return spacialLevelGroup; }
    float ResultSceneShowDelay() const { return resultSceneShowDelay; }
    float ResultSceneCompleteDelay() const { return resultSceneCompleteDelay; }
    float CameraMovingSoftness() const { return cameraMovingSoftness; }
    const std::vector<LevelScenarioInfo>& ScenariosInfo() const { return scenariosInfo; }

    void UpdateLevelsList(const std::string& levels);
    // The settings of the first entry named `levelName` (any case), or null.
    LevelSettings* GetLevelSettings(const std::string& levelName);
    // The result scene authored for `levelName` (any case), or none.
    std::optional<std::string> TryGetCustomResultScene(const std::string& levelName) const;
    // A random result scene, or the one at `number` modulo the count; empty when none is authored.
    std::string GetResultScene(int number, bool isRandom) const;
    // The theme of the first level of the group in play at `index`; Warehouse without one.
    LevelThemeType GetGroupTheme(int index);
    std::vector<std::string> GetAllScenes() const { return fullLevelsList; }
    // Checks a text of group key -> list of level names; the first problem ends the check.
    bool CheckJson(const std::string& json, std::string& errorMessage) const;
    // Logs the groups in play as a quoted remote `levels` text.
    void WriteLevelsInConsole();

    static void Describe(engine::Fields<LevelsData>& f) {
        f("groupsList", &LevelsData::groupsList)("resultScenesList", &LevelsData::resultScenesList)(
            "resultByLevelList", &LevelsData::resultByLevelList)("scenariosInfo", &LevelsData::scenariosInfo)(
            "fullLevelsList", &LevelsData::fullLevelsList)("resultSceneShowDelay", &LevelsData::resultSceneShowDelay)(
            "resultSceneCompleteDelay", &LevelsData::resultSceneCompleteDelay)(
            "cameraMovingSoftness", &LevelsData::cameraMovingSoftness)("cameraTargetFollowSoftness",
                                                                       &LevelsData::cameraTargetFollowSoftness)(
            "settingsByLevelName", &LevelsData::settingsByLevelName)("allGroups", &LevelsData::allGroups)(
            "spacialLevelGroup", &LevelsData::spacialLevelGroup);
    }

private:
    LevelSettings* FindSettingsExactly(const std::string& levelName);
    LevelsGroupSettings* FindGroupByKey(const std::string& key) const;
    const std::string* FindLevel(const std::string& name) const;
};

// A uniformly random index in [0, count) (count > 0), shared by the level lists and order.
int RandomLevelIndex(int count);

}  // namespace game
