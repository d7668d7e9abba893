// A level either level order chooses that cannot be played (no scene, a scene that does not load, a
// scene without a box target) is logged and skipped, and the player is back in the hangar with the
// balance unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "character/counters/booted_hangar.h"
#include "framework/data_hub.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/levels_data.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The shipped assets with two damaged level scenes beside the real ones.
struct DamagedAssets {
    testing_support::TempDir dir;
    DamagedAssets() {
        const fs::path real = HANGAR_ASSETS_DIR;
        for (const char* folder : {"data", "resources", "sounds"})
            if (fs::exists(real / folder)) fs::create_directory_symlink(real / folder, dir / folder);
        fs::create_directory(dir / "scenes");
        for (const auto& e : fs::directory_iterator(real / "scenes"))
            fs::create_symlink(e.path(), dir / "scenes" / e.path().filename());
        std::ofstream(dir / "scenes" / "LevelBroken.json") << R"({"objects": [{"id": 1, "name": "Lev)";
        std::ofstream(dir / "scenes" / "LevelNoTarget.json") << R"({"objects": [
            {"id": 1, "name": "Game Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"id": 3, "name": "LevelNoTarget", "components": [{"type": "LevelController",
              "gameCamera": {"ref": 1, "component": "Camera"}, "characterItemRoot": {"ref": 21},
              "characterRoot": {"ref": 20}}]},
            {"id": 10, "name": "Floor", "parent": 3, "layer": "Ground",
             "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10]}]},
            {"id": 20, "name": "Character Root", "parent": 3},
            {"id": 21, "name": "Item Root", "parent": 3}]})";
    }
};

struct SkippedLevelsTest : BootedHangar {
    DamagedAssets assets;

    void SetUp() override {
        engine::SceneManager::SetAssetsRoot(assets.dir.path().string());
        BootedHangar::SetUp();
        for (int i = 0; i < 300 && !InHangar(); ++i) world.Frame();
        ASSERT_TRUE(InHangar());
        // Both level orders, the special one (office desks) and the regular one (cash machine,
        // telephone booth), start with the three damaged levels.
        LevelsData& data = *DataHub::instance->levels;
        data.spacialLevelGroup->levels = {"LevelNoSuch", "LevelBroken", "LevelNoTarget", "LevelOfficeTask"};
        data.groupsList.front()->levels = {"LevelNoSuch", "LevelBroken", "LevelNoTarget", "LevelCollectApple"};
    }

    static bool InHangar() {
        const LevelService* levels = ServiceHub::LevelService();
        const LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return level && level->IsInitialized() && !levels->IsLoading() && active && active->name() == "LevelHangar";
    }
};

TEST_F(SkippedLevelsTest, AnUnplayableLevelIsSkippedAndThePlayerIsBackInTheHangar) {
    const struct {
        bool special;
        int number;
        const char* logged;
    } cases[] = {
        {true, 0, "LevelService: level 'LevelNoSuch' does not exist; it is skipped"},
        {true, 1, "LevelService: level 'LevelBroken' failed to load; it is skipped"},
        {true, 2, "LevelService: level 'LevelNoTarget' has no box target; it is skipped"},
        {false, 0, "LevelService: level 'LevelNoSuch' does not exist; it is skipped"},
        {false, 1, "LevelService: level 'LevelBroken' failed to load; it is skipped"},
        {false, 2, "LevelService: level 'LevelNoTarget' has no box target; it is skipped"},
    };
    LevelService& levels = *ServiceHub::LevelService();
    auto counter = [&levels](bool special) {
        return special ? levels.SpecialLevelNumber() : levels.OtherLevelNumber();
    };
    const int money = ServiceHub::MoneyService()->GetValue(Currency::money);
    const int completed = levels.LevelNumber();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        SCOPED_TRACE(c.special ? "special order" : "regular order");
        world.ClearLog();
        if (c.special) levels.SetSpecialLevelNumber(c.number);
        else levels.SetOtherLevelNumber(c.number);
        const int other = counter(!c.special);
        if (c.special) levels.LoadSpecialLevel();
        else levels.LoadLevel();
        world.Frames(5);
        for (int i = 0; i < 600 && !InHangar(); ++i) world.Frame();
        EXPECT_TRUE(InHangar());
        EXPECT_TRUE(world.LoggedError(c.logged));
        EXPECT_EQ(counter(c.special), c.number + 1) << "the order moves past it";
        EXPECT_EQ(counter(!c.special), other);
        EXPECT_EQ(levels.LevelNumber(), completed) << "no level counts as completed";
        EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), money);
    }
    // The next choice of either order is a playable level.
    for (const bool special : {true, false}) {
        const std::string next = special ? "LevelOfficeTask" : "LevelCollectApple";
        SCOPED_TRACE(next);
        if (special) levels.LoadSpecialLevel();
        else levels.LoadLevel();
        auto inLevel = [&next] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            const LevelController* level = ServiceHub::LevelService()->ActiveLevelController();
            return active && active->name() == next && level && level->IsInitialized();
        };
        for (int i = 0; i < 600 && !inLevel(); ++i) world.Frame();
        ASSERT_TRUE(inLevel());
        EXPECT_FALSE(ServiceHub::LevelService()->ActiveLevelController()->Targets().empty());
        ServiceHub::LevelService()->LoadLevel("LevelHangar");
        for (int i = 0; i < 600 && !InHangar(); ++i) world.Frame();
        ASSERT_TRUE(InHangar());
    }
}

}  // namespace
}  // namespace game
