// LevelSettings: the authored settings of one playable scene (levels-mode level or hangar), held by
// LevelsData under the scene's name. The remote level list rewrites itemInfo.itemName at start-up.
#pragma once

#include <string>

#include "framework/shared_types.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"

namespace game {

enum class LevelType : int { None = 0, Default = 1, Special = 2, Bonus = 3, Hangar = 4 };
ENGINE_ENUM(LevelType, None, Default, Special, Bonus, Hangar)

enum class LevelThemeType : int {
    None = 0,
    Warehouse = 1,
    Airport = 2,
    FanBlue = 3,
    DoorsGreen = 4,
    PlatformsOrange = 5,
    WhiteTeleport = 6,
    PinkRecolor = 7,
    Grass = 8,
};
ENGINE_ENUM(LevelThemeType, None, Warehouse, Airport, FanBlue, DoorsGreen, PlatformsOrange, WhiteTeleport, PinkRecolor,
            Grass)

class LevelSettings {
public:
    struct CharacterItemOnLevelInfo {
        // The cosmetic item placed on the level, or "None".
        std::string itemName = "None";
        static void Describe(engine::Fields<CharacterItemOnLevelInfo>& f) {
            f("itemName", &CharacterItemOnLevelInfo::itemName);
        }
    };

    game::LevelType levelType = game::LevelType::Default;
    LevelThemeType themeType = LevelThemeType::Warehouse;
    LevelModeType modeType = LevelModeType::FixedTargetsAmount;
    CharacterItemOnLevelInfo itemInfo;

    game::LevelType LevelType() const { return levelType; }
    LevelThemeType ThemeType() const { return themeType; }
    LevelModeType ModeType() const { return modeType; }
    CharacterItemOnLevelInfo& ItemInfo() { return itemInfo; }
    const CharacterItemOnLevelInfo& ItemInfo() const { return itemInfo; }

    static void Describe(engine::Fields<LevelSettings>& f) {
        f("levelType", &LevelSettings::levelType)("themeType", &LevelSettings::themeType)(
            "modeType", &LevelSettings::modeType)("itemInfo", &LevelSettings::itemInfo);
    }
};

}  // namespace game
