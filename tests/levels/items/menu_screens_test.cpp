/*
 * Checks the screens around the main menu: the introduction comics, the menu's own buttons, the
 * shop opened from it and the fence of level markers. Remote settings, the seen flag and the level
 * number are set before a screen is shown, because the tests expect its look to follow them. Time
 * is then stepped by hand past delays and fades, so states in between can be checked as well as
 * the end result.
 */
#include <gtest/gtest.h>

#include "framework/data_hub.h"
#include "framework/level_service.h"
#include "levels/comics_screen.h"
#include "levels/items/screens_fixture.h"
#include "levels/levels_fence.h"
#include "levels/levels_fence_item.h"
#include "levels/menu_screen.h"
#include "levels/shop_screen.h"
#include "platform/tween/tween.h"

namespace game::items_test {

namespace {

struct MenuScreensTest : ScreensFixture {
    UiManager& Ui() { return *UiManager::Instance(); }
};

TEST_F(MenuScreensTest, ComicsShowEverySheetAfterItsDelayAndCompleteAfterTheLast) {
    ComicsScreen* comics = Show<ComicsScreen>("Ui/Levels/ComicsScreen");
    ASSERT_NE(comics, nullptr);
    ASSERT_EQ(comics->sheetsSequence.size(), 3u);
    int completed = 0;
    comics->Initialize([&] { ++completed; });
    for (size_t i = 0; i < comics->sheetsSequence.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* sheet = comics->sheetsSequence[i].screenRoot.Get();
        // Only the current sheet may be visible. This is checked at the start of each round, so it
        // also proves that the previous click moved on by exactly one sheet.
        for (size_t j = 0; j < comics->sheetsSequence.size(); ++j)
            EXPECT_EQ(comics->sheetsSequence[j].screenRoot->activeSelf(), i == j);
        engine::Button* button = SheetButton(sheet);
        EXPECT_FALSE(button->interactable());
        EXPECT_FLOAT_EQ(SheetGroup(sheet)->alpha(), 0);
        // The extra 0.3 seconds leaves time for the fade after the button's own delay, so alpha
        // has reached 1.
        world.Step(comics->sheetsSequence[i].buttonShowDelay + 0.3f);
        EXPECT_FLOAT_EQ(SheetGroup(sheet)->alpha(), 1);
        ASSERT_TRUE(button->interactable());
        button->onClick.Raise();
        EXPECT_FALSE(button->interactable());
    }
    // Counted after the loop, so both a missing completion and a repeated one fail.
    EXPECT_EQ(completed, 1);
}

TEST_F(MenuScreensTest, MenuShowsShopAndCounterOnlyWhenEarned) {
    struct Case {
        bool unlockSeen;
        int passedLevels;
        bool shop;
        bool counter;
    };
    UseRemote(R"("isShopEnabled": 1)");
    // The rows separate the two conditions: having seen the unlock screen brings the shop button
    // even at level 0, while the money counter appears only in the row with 3 passed levels.
    for (const Case& c : {Case{false, 0, false, false}, Case{true, 0, true, false}, Case{true, 3, true, true}}) {
        Skin().SetWasUnlockItemsScreenShown(c.unlockSeen);
        ServiceHub::LevelService()->SetLevelNumber(c.passedLevels);
        engine::GameObject* go = Ui().ShowScreen(ScreenType::Menu, true);
        ASSERT_NE(go, nullptr);
        MenuScreen* menu = go->GetComponent<MenuScreen>();
        EXPECT_EQ(menu->shopButton->gameObject()->activeSelf(), c.shop);
        EXPECT_EQ(menu->moneyCounter->activeSelf(), c.counter);
    }
}

TEST_F(MenuScreensTest, FirstPlayRunsTheComicsAndStoresThatTheyWereShown) {
    DataHub* hub = engine::InstantiateAs<DataHub>(engine::Resources::Load("DataHub"));
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->GamePersistentData()->WasIntroductionComicsShown());
    // The level list is filled before the level service's helper is initialised, and both come
    // before play is pressed, which has to find a level to load.
    hub->LevelsData()->UpdateLevelsList(VantroGameConfig::Delivered().levels);
    ServiceHub::LevelService()->Helper().Initialize();
    MenuScreen* menu = Ui().ShowScreen(ScreenType::Menu, true)->GetComponent<MenuScreen>();
    menu->playButton->onClick.Raise();
    ASSERT_EQ(Ui().ActiveScreenType(), ScreenType::Comics);
    ComicsScreen* comics = Ui().ActiveScreen()->GetComponent<ComicsScreen>();
    // Calling an empty std::function throws, so the action is asserted first. It is then run
    // directly instead of clicking through the sheets.
    ASSERT_TRUE(comics->onCompleteAction);
    comics->onCompleteAction();
    EXPECT_TRUE(hub->GamePersistentData()->WasIntroductionComicsShown());
    EXPECT_TRUE(ServiceHub::LevelService()->IsLoading());

    // The second play loads the level without the comics.
    world.Step(2);
    menu = Ui().ShowScreen(ScreenType::Menu, true)->GetComponent<MenuScreen>();
    menu->playButton->onClick.Raise();
    EXPECT_NE(Ui().ActiveScreenType(), ScreenType::Comics);
}

TEST_F(MenuScreensTest, ClosingTheShopFromTheMenuBringsAFreshMenuBehindTheFade) {
    Skin().SetWasUnlockItemsScreenShown(true);
    UseRemote(R"("isShopEnabled": 1)");
    MenuScreen* menu = Ui().ShowScreen(ScreenType::Menu, true)->GetComponent<MenuScreen>();
    menu->shopButton->onClick.Raise();
    ASSERT_EQ(Ui().ActiveScreenType(), ScreenType::Shop);
    ShopScreen* shop = Ui().ActiveScreen()->GetComponent<ShopScreen>();
    ASSERT_EQ(shop->items.size(), Items().ItemsInfosByType(CharacterItemType::Hat).size());
    shop->closeButton->onClick.Raise();
    // The switch is caught in steps: at 0.1 seconds the shop is still active, at 0.2 the menu has
    // replaced it, and by 0.5 the fade is gone.
    world.Step(0.1f);
    EXPECT_EQ(Ui().ActiveScreenType(), ScreenType::Shop) << "the fade comes first";
    world.Step(0.1f);
    EXPECT_EQ(Ui().ActiveScreenType(), ScreenType::Menu);
    world.Step(0.3f);
    EXPECT_FALSE(Ui().IsFadeShown());
}

TEST(LevelsFenceFit, ShrinksOnlyAStripWiderThanTheCanvasLessItsMargin) {
    // The scale is the first width divided by the second plus 100, capped at 1. So 800 / (900 +
    // 100) gives 0.8, 700 gives exactly 1, and 701 is the first whole width that shrinks.
    EXPECT_FLOAT_EQ(LevelsFence::FitScale(800, 900), 0.8f);
    EXPECT_FLOAT_EQ(LevelsFence::FitScale(800, 700), 1.0f);
    EXPECT_FLOAT_EQ(LevelsFence::FitScale(800, 701), 800.0f / 801.0f);
}

TEST_F(MenuScreensTest, FenceMarkersShowPassedCurrentAndComingLevels) {
    LevelSettings settings;
    settings.levelType = LevelType::Default;
    std::vector<LevelsFenceItem*> markers;
    for (int i = 0; i < 5; ++i) {
        auto* marker = engine::InstantiateAs<LevelsFenceItem>(engine::Resources::Load("Ui/Levels/LevelsFenceItem"));
        // Each marker gets its own index and 2 as the current level. Markers 0 and 1 then show as
        // passed, 2 to 4 as active, and only marker 2 is animated.
        marker->Initialize(settings, i, 2);
        markers.push_back(marker);
    }
    world.Step(0.3f);
    for (int i = 0; i < 5; ++i) {
        const LevelsFenceItem::RootByLevelType& look = markers[size_t(i)]->itemRoots.front();
        EXPECT_EQ(look.passedRoot->activeSelf(), i < 2) << i;
        EXPECT_EQ(look.activeRoot->activeSelf(), i >= 2) << i;
        EXPECT_EQ(engine::Tween::IsTweening(look.activeRoot->transform()), i == 2) << i;
        EXPECT_FALSE(markers[size_t(i)]->itemRoots[1].activeRoot->activeSelf()) << "other level kinds stay hidden";
    }
}

TEST_F(MenuScreensTest, FenceStaysHiddenBeforeTheFirstRegularLevelIsDone) {
    ServiceHub::LevelService()->SetLevelNumber(0);
    LevelsFence* fence = Show<LevelsFence>("Ui/Levels/LevelsFence");
    ASSERT_NE(fence, nullptr);
    // A frame runs first, so the fence has had its chance to build markers or fade in before both
    // are ruled out.
    world.Frame();
    EXPECT_FLOAT_EQ(fence->fadeRoot->alpha(), 0);
    EXPECT_TRUE(fence->items.empty());
}

}  // namespace

}  // namespace game::items_test
