// The levels mode's content: every level of every group and of the remote default list has a scene
// that loads cleanly with a box target to fill, and every item a level names exists with its model
// and picture.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/registrations.h"
#include "character/boxes_target.h"
#include "character/character_items_data.h"
#include "character/pile_of_boxes.h"
#include "framework/level_settings.h"
#include "framework/levels_data.h"
#include "framework/remote_config.h"
#include "levels/repainter.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace game {
namespace {

// The data asset is fetched only after the component types are registered, and the tests use it
// without checking it again, because a failed assertion in SetUp keeps the test body from running.
struct LevelsContentTest : ::testing::Test {
    testing_support::TestWorld world;
    LevelsData* data = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        data = engine::DataAssets::Get<LevelsData>("LevelsData");
        ASSERT_NE(data, nullptr);
    }

    // Every level named by a group in play, the authored groups and the special group.
    std::set<std::string> AllGroupLevels() const {
        // A set, so a level that appears in several groups is loaded and checked once. Empty slots
        // in the group list and an absent special group are skipped.
        std::set<std::string> names;
        for (const LevelsGroupSettings* group : data->allGroups)
            if (group) names.insert(group->levels.begin(), group->levels.end());
        if (data->spacialLevelGroup)
            names.insert(data->spacialLevelGroup->levels.begin(), data->spacialLevelGroup->levels.end());
        return names;
    }

    // The remote default list: group key -> level -> item.
    static engine::Json DefaultList() {
        // A text that does not parse gives a default Json, so the first test asserts that it has
        // an object before walking it.
        engine::JsonParseResult parsed = engine::ParseJson(VantroGameConfig().levels);
        return parsed ? parsed.value : engine::Json();
    }
};

// Explicit iterators are used because the group and level names are the keys, which a range-based
// loop would not give. Each level must appear in the group asset of the same key, have settings,
// and name the same item in both places.
TEST_F(LevelsContentTest, EveryRemoteDefaultLevelIsInItsGroupWithSettings) {
    const engine::Json list = DefaultList();
    ASSERT_TRUE(list.is_object());
    int levels = 0;
    for (auto group = list.begin(); group != list.end(); ++group) {
        const auto asset = std::find_if(data->allGroups.begin(), data->allGroups.end(),
                                        [&](LevelsGroupSettings* g) { return g && g->Key() == group.key(); });
        ASSERT_NE(asset, data->allGroups.end()) << "group " << group.key();
        // The counter advances together with the level, so it counts entries of the list; a level
        // listed in two groups would count twice.
        for (auto level = group->begin(); level != group->end(); ++level, ++levels) {
            const auto& authored = (*asset)->levels;
            EXPECT_NE(std::find(authored.begin(), authored.end(), level.key()), authored.end())
                << level.key() << " in group " << group.key();
            const LevelSettings* settings = data->GetLevelSettings(level.key());
            ASSERT_NE(settings, nullptr) << level.key();
            EXPECT_EQ(settings->itemInfo.itemName, level.value().get<std::string>()) << level.key();
        }
    }
    // The exact number also keeps an empty list from passing. Adding or removing a default level
    // means changing it.
    EXPECT_EQ(levels, 85);
}

TEST_F(LevelsContentTest, EveryItemALevelNamesHasItsModelAndPicture) {
    auto* items = engine::DataAssets::Get<CharacterItemsData>("CharacterItemsData");
    ASSERT_NE(items, nullptr);
    // The names come from two sources, the level settings and the default list, and the set merges
    // those found in both.
    std::set<std::string> named;
    for (const auto& entry : data->settingsByLevelName) named.insert(entry.settings.itemInfo.itemName);
    const engine::Json list = DefaultList();
    for (const auto& group : list)
        for (const auto& item : group) named.insert(item.get<std::string>());
    // "None" is not looked up as an item, and it must go before the count below, which would
    // otherwise be one higher.
    named.erase("None");
    EXPECT_EQ(named.size(), 35u);
    for (const std::string& name : named) {
        CharacterItemInfo* info = items->GetItemInfoByName(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->ObjectType(), CharacterItemType::Hat) << name;
        EXPECT_TRUE(engine::Resources::Exists(info->ObjectPath())) << name;
        EXPECT_TRUE(engine::Resources::Exists(info->UiItemPath())) << name;
        const auto& shop = items->storeItems;
        // One shop slot that lists the name is enough.
        const bool sold = std::any_of(shop.begin(), shop.end(), [&](const auto& slot) {
            return std::find(slot.itemsNames.begin(), slot.itemsNames.end(), name) != slot.itemsNames.end();
        });
        EXPECT_TRUE(sold) << name << " is in the shop";
    }
}

TEST_F(LevelsContentTest, EveryLevelSceneLoadsCleanlyWithABoxTarget) {
    const std::set<std::string> levels = AllGroupLevels();
    // A lower bound, so new levels may be added freely, while a group that loses its levels shows
    // up here.
    EXPECT_GE(levels.size(), 86u);
    for (const std::string& name : levels) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        // One frame runs before the checks, so errors logged in it are reported under this level's
        // name too.
        world.Frame();
        int active = 0;
        for (BoxesTarget* target : engine::FindObjectsOfType<BoxesTarget>())
            if (target->isActiveAndEnabled()) ++active;
        EXPECT_GE(active, 1) << name;
        for (const std::string& e : world.errors()) ADD_FAILURE() << name << ": " << e;
        // The log and the engine are cleared after each level, so that the next one is not blamed
        // for these errors and does not find these targets.
        world.ClearLog();
        engine::Engine::Reset();
    }
}

// A carry level can only be finished if its piles are laid with what its cars ask for, type by
// type; a repainter turns any box handed to it into its own colour.
TEST_F(LevelsContentTest, EveryCarryLevelsPilesHoldWhatItsCarsNeed) {
    int checked = 0;
    for (const std::string& name : AllGroupLevels()) {
        const LevelSettings* settings = data->GetLevelSettings(name);
        // Levels without settings or with another mode are passed over and do not add to the count
        // checked at the end.
        if (!settings || settings->ModeType() != LevelModeType::FixedTargetsAmount) continue;
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        world.Frame();
        // Both sides are summed by type over the whole scene: two cars that ask for 4 and 6 boxes
        // of one type need 10, from whichever piles hold them.
        std::map<BoxType, int> held, needed;
        int total = 0;
        for (PileOfBoxes* pile : engine::FindObjectsOfType<PileOfBoxes>()) {
            if (pile->BoxHolderType() != BoxHolderType::Pile) continue;
            for (const auto& bunch : pile->predefinedBoxesTypes) {
                held[bunch.boxType] += bunch.count;
                total += bunch.count;
            }
        }
        // The total replaces the type's own sum instead of being added to it, since it already
        // includes those boxes. With 5 boxes of one type, 3 of another and a repainter to the
        // first, the first type can reach 8, not 13.
        for (Repainter* booth : engine::FindObjectsOfType<Repainter>()) held[booth->outputType] = total;
        for (BoxesTarget* car : engine::FindObjectsOfType<BoxesTarget>())
            if (car->isActiveAndEnabled() && car->BoxHolderType() == BoxHolderType::Car)
                needed[car->TypeLimiter()] += car->TargetBoxesCount();
        EXPECT_FALSE(needed.empty()) << name;
        // Indexing held adds a zero for a type that no pile holds, so such a need fails as 0
        // against its count.
        for (const auto& [type, count] : needed)
            EXPECT_GE(held[type], count) << name << " needs " << count << " of " << engine::EnumName(type);
        world.ClearLog();
        engine::Engine::Reset();
        ++checked;
    }
    EXPECT_GE(checked, 60);
}

}  // namespace
}  // namespace game
