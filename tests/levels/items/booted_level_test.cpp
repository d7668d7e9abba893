/*
 * Starts from the booted hangar, loads a real level and checks the UI built on top of it: the
 * strip of level markers and the in-level screen. EnterCarryLevel comes first in both tests,
 * because the strip and the screen take their content from the level service and the loaded level.
 * The strip is then created by hand, while the in-level screen is the one the UI manager has
 * opened itself.
 */
#include <gtest/gtest.h>

#include "character/counters/booted_hangar.h"
#include "character/target_pointing_controller.h"
#include "framework/ui_manager.h"
#include "levels/ingame_screen.h"
#include "levels/levels_fence.h"

namespace game {

namespace {

struct BootedLevelTest : BootedHangar {
    // Loading takes a number of frames not known beforehand, so this polls for up to 400 and gives
    // nullptr if no level has come. The hangar is a level too and is passed over by its type. The
    // mode is not checked here, so a test that needs a carry level must look at it.
    LevelController* EnterCarryLevel() {
        ServiceHub::LevelService()->SetLevelNumber(1);
        ServiceHub::LevelService()->LoadLevel();
        for (int i = 0; i < 400; ++i) {
            world.Frame();
            LevelController* level = Level();
            if (level && level->LevelSettings().levelType != LevelType::Hangar) return level;
        }
        return nullptr;
    }
    LevelsFence* ShowFence() {
        return engine::InstantiateAs<LevelsFence>(engine::Resources::Load("Ui/Levels/LevelsFence"),
                                                  UiManager::Instance()->screensRoot.Get());
    }
};

TEST_F(BootedLevelTest, CarryLevelShowsOneMarkerPerGroupLevelAndTheBurstOnlyOnce) {
    LevelController* level = EnterCarryLevel();
    ASSERT_NE(level, nullptr);
    if (level->LevelSettings().modeType != LevelModeType::FixedTargetsAmount)
        GTEST_SKIP() << "first level is not a carry level";
    LevelService& levels = *ServiceHub::LevelService();
    ASSERT_TRUE(levels.CurrentLevelsSequence().has_value());
    const size_t count = levels.CurrentLevelsSequence()->size();
    // Must be set before the strip appears: the strip uses the flag up for its burst, so the
    // second strip shows none.
    levels.SetShouldMarkLevelOpened(true);

    LevelsFence* fence = ShowFence();
    world.Frame();
    EXPECT_EQ(fence->items.size(), count);
    EXPECT_FLOAT_EQ(fence->fadeRoot->alpha(), 1);
    world.Step(0.3f);
    EXPECT_FALSE(levels.ShouldMarkLevelOpened());
    const size_t position = size_t(levels.LevelNumberInGroup());
    ASSERT_LT(position, count);
    // The next marker serves as the measure of a plain one, and the modulo wraps at the end: with
    // 5 markers and position 4 it is marker 0.
    const size_t looks = fence->items[(position + 1) % count]->transform()->childCount();
    EXPECT_EQ(fence->items[position]->transform()->childCount(), looks + 1) << "the burst on the current marker";

    engine::Destroy(fence->gameObject());
    world.Frame();
    LevelsFence* again = ShowFence();
    world.Step(0.3f);
    EXPECT_EQ(again->items[position]->transform()->childCount(), looks);

    // The first touch fades the strip away.
    ServiceHub::EventsService()->StartTouch({0, 0});
    world.Step(again->fadeDelay + again->fadeDuration + 0.1f);
    EXPECT_FLOAT_EQ(again->fadeRoot->alpha(), 0);
}

TEST_F(BootedLevelTest, LevelShowsTheInLevelScreenWithItsNumberAndTargets) {
    LevelController* level = EnterCarryLevel();
    ASSERT_NE(level, nullptr);
    UiManager* ui = UiManager::Instance();
    ASSERT_EQ(ui->ActiveScreenType(), ScreenType::Ingame);
    IngameScreen* screen = ui->ActiveScreen()->GetComponent<IngameScreen>();
    ASSERT_NE(screen, nullptr);
    // The level number counts from zero and the label from one, so the 1 set in EnterCarryLevel
    // reads as 2.
    EXPECT_EQ(screen->levelText->text(), "LEVEL 2");
    EXPECT_EQ(screen->resetButton->gameObject()->activeSelf(), level->checkPointsHandler != nullptr);
    EXPECT_EQ(screen->targetPointing->pointersByTarget.size(), level->Targets().size());
}

}  // namespace

}  // namespace game
