/*
 * Runs the end-of-level flow in a booted hangar. A saved record that holds a new item makes the
 * loaded scene open the item screen first. Closing that opens the result screen with the same
 * record, and its continue button runs the record's completeAction once.
 */
#include <gtest/gtest.h>

#include "character/counters/booted_hangar.h"
#include "framework/data_hub.h"
#include "framework/ui_manager.h"
#include "levels/item_unlock_screen.h"
#include "levels/result_screen.h"

namespace game {

namespace {

struct ResultFlowTest : BootedHangar {};

TEST_F(ResultFlowTest, FoundItemScreenHandsTheRecordOnToTheResultScreenWhoseContinueCompletesTheLevel) {
    auto record = std::make_shared<LevelController::LevelData>();
    record->money = 40;
    record->newItems = {{CharacterItemType::Hat, "Cowboy"}};
    int completed = 0;
    record->completeAction = [&] { ++completed; };
    DataHub::instance->GamePersistentData()->SaveData(record);
    ASSERT_TRUE(engine::SceneManager::LoadScene("ResultScene"));

    UiManager* ui = UiManager::Instance();
    // The loop stops at the first frame with the item screen active; after 400 frames it gives up
    // and the assert below fails.
    for (int i = 0; i < 400 && ui->ActiveScreenType() != ScreenType::ItemUnlock; ++i) world.Frame();
    ASSERT_EQ(ui->ActiveScreenType(), ScreenType::ItemUnlock);
    ItemUnlockScreen* unlock = ui->ActiveScreen()->GetComponent<ItemUnlockScreen>();
    EXPECT_EQ(unlock->levelData.money, 40);
    unlock->closeButton->onClick.Raise();

    ASSERT_EQ(ui->ActiveScreenType(), ScreenType::Result);
    ResultScreen* result = ui->ActiveScreen()->GetComponent<ResultScreen>();
    EXPECT_EQ(result->data.money, 40);
    result->continueButton->onClick.Raise();
    // The close comes about a second after the press, so 1.2 s covers it.
    world.Step(1.2f);
    EXPECT_EQ(completed, 1);
}

}  // namespace

}  // namespace game
