/*
 * Drives the item unlock screen and the hat shop through their buttons and checks what the player
 * then owns, wears and has paid. The fixture records unlock events through a subscription made in
 * set-up, so a test can tell a reported unlock from a silent grant. A screen is first shown from
 * its resource path, then initialised with its data and a close callback, and only then are its
 * buttons pressed. The shop tests build on the same fixture and reach cells by index, while the
 * grid fit is checked on plain numbers without a screen.
 */
#include <gtest/gtest.h>

#include "character/skin_item.h"
#include "framework/money.h"
#include "levels/item_unlock_screen.h"
#include "levels/items/screens_fixture.h"
#include "levels/shop_screen.h"
#include "levels/shop_screen_item.h"

namespace game::items_test {

namespace {

struct Unlocked {
    std::string type;
    std::string tag;
    SourceType source;
};

struct ItemScreensTest : ScreensFixture {
    std::vector<Unlocked> unlocks;
    void SetUp() override {
        ScreensFixture::SetUp();
        // The handler keeps its own copies of the strings, so entries in unlocks can be read long
        // after the event was raised.
        Events().AnalyticsEvents().OnLevelItemUnlocked.Subscribe(
            this, [this](const std::string& type, const std::string& tag, SourceType source) {
                unlocks.push_back({type, tag, source});
            });
    }
    bool OwnsCowboy() { return Skin().IsItemAvailable(CharacterItemType::Hat, "Cowboy"); }
};

// One row of remote settings with the expected result. The rewardedShown flag stands for both
// buttons, because the test expects exactly one of the rewarded and close buttons to be visible.
struct UnlockCase {
    const char* name;
    const char* remote;
    bool seenBefore;
    bool rewardedShown;
    bool grantedOnClose;
};

TEST_F(ItemScreensTest, ItemUnlockButtonsAndGrantOnCloseFollowTheRemoteFlags) {
    const std::vector<UnlockCase> cases = {
        {"shop off", R"("isShopEnabled": 0, "itemUnlockType": "rewarded")", false, false, true},
        {"on level find", R"("isShopEnabled": 1, "itemUnlockType": "onLevelFind")", false, false, true},
        {"rewarded, declined", R"("isShopEnabled": 1, "itemUnlockType": "rewarded")", true, true, false},
        {"flag 2", R"("isShopEnabled": 2, "itemUnlockType": "rewarded")", false, false, false},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved preferences and the in-memory list of owned items are both cleared. Otherwise the
        // hat granted by the first row would still be owned in the rows that expect no grant.
        engine::PlayerPrefs::DeleteAll();
        Skin().availableItems.clear();
        Skin().SetWasUnlockItemsScreenShown(c.seenBefore);
        UseRemote(c.remote);
        unlocks.clear();
        ItemUnlockScreen* screen = Show<ItemUnlockScreen>("Ui/Levels/ItemUnlockScreen");
        LevelController::LevelData data;
        data.money = 7;
        data.newItems = {{CharacterItemType::Hat, "Cowboy"}};
        // Starts at -1 so that a close callback that never ran cannot be mistaken for one that
        // delivered the 7 put into the level data.
        int closedWith = -1;
        screen->Initialize(data, [&](const LevelController::LevelData& d) { closedWith = d.money; });
        EXPECT_TRUE(Skin().WasUnlockItemsScreenShown());
        EXPECT_EQ(screen->rwButton->gameObject()->activeSelf(), c.rewardedShown);
        EXPECT_EQ(screen->closeButton->gameObject()->activeSelf(), !c.rewardedShown);
        ASSERT_NE(screen->instantiatedItem.Get(), nullptr);
        EXPECT_EQ(screen->instantiatedItem->gameObject()->name(), "Hat_Cowboy");

        // The screen is left through whichever button is visible. Declining must still run the
        // close callback with the level data, but without granting the hat.
        if (c.rewardedShown) screen->rwButton->OnNoThanksButtonClick.Raise();
        else screen->closeButton->onClick.Raise();
        EXPECT_EQ(closedWith, 7);
        EXPECT_EQ(OwnsCowboy(), c.grantedOnClose);
        EXPECT_TRUE(unlocks.empty()) << "a grant on close is not reported";
        engine::Destroy(screen->gameObject());
        world.Frame();
    }
}

TEST_F(ItemScreensTest, FirstRewardedUnlockIsFreeAndLaterOnesNeedAVideo) {
    UseRemote(R"("isShopEnabled": 1, "itemUnlockType": "rewarded")");
    LevelController::LevelData data;
    data.newItems = {{CharacterItemType::Hat, "Cowboy"}};

    ItemUnlockScreen* first = Show<ItemUnlockScreen>("Ui/Levels/ItemUnlockScreen");
    first->Initialize(data, [](const LevelController::LevelData&) {});
    // The seen flag is not set beforehand, so this screen offers the item free. Initialising it
    // marks the screen as seen, and the second screen below asks for a video.
    EXPECT_EQ(first->rwButton->buttonType, CustomizedButton::ButtonType::Free);
    first->rwButton->OnButtonClick();
    EXPECT_TRUE(OwnsCowboy());
    EXPECT_EQ(Skin().CurrentItems().at(CharacterItemType::Hat), "Cowboy");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].type, "Hat");
    EXPECT_EQ(unlocks[0].tag, "Cowboy");
    EXPECT_EQ(unlocks[0].source, SourceType::Free);
    EXPECT_TRUE(first->closeButton->gameObject()->activeSelf());
    EXPECT_FALSE(first->rwButton->gameObject()->activeSelf());
    // Closing after the grant does not grant again.
    first->closeButton->onClick.Raise();
    EXPECT_EQ(unlocks.size(), 1u);

    data.newItems = {{CharacterItemType::Hat, "Crown"}};
    engine::Vantro::Test::SetRewardedAvailable(true);
    ItemUnlockScreen* second = Show<ItemUnlockScreen>("Ui/Levels/ItemUnlockScreen");
    second->Initialize(data, [](const LevelController::LevelData&) {});
    EXPECT_EQ(second->rwButton->buttonType, CustomizedButton::ButtonType::Rw);
    second->rwButton->OnButtonClick();
    // Pressing the button only starts the ad. Ownership changes after CompleteAd reports success
    // and two more frames have run, so checking earlier must still find the item locked.
    EXPECT_FALSE(Skin().IsItemAvailable(CharacterItemType::Hat, "Crown")) << "only after the video";
    ASSERT_TRUE(engine::Vantro::Test::CompleteAd(true));
    world.Frames(2);
    EXPECT_TRUE(Skin().IsItemAvailable(CharacterItemType::Hat, "Crown"));
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks[1].source, SourceType::Ads);
}

TEST_F(ItemScreensTest, UnknownFoundItemGoesStraightToTheResult) {
    LevelController::LevelData data;
    data.newItems = {{CharacterItemType::Hat, "Nothing"}};
    bool closed = false;
    ItemUnlockScreen* screen = Show<ItemUnlockScreen>("Ui/Levels/ItemUnlockScreen");
    screen->Initialize(data, [&](const LevelController::LevelData&) { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(world.LoggedError("no item info"));
}

TEST(ShopGridFit, SpacingAndSidePaddingFitTheViewPort) {
    struct Case {
        float view, cell, spacing;
        float fitSpacing;
        int padding;
    };
    // Spacing can move either way: requests of 90 and 100 grow to 110, and 200 shrinks to 110,
    // while 80 stays. Padding is 80 except in the last row, where 495 on both sides leaves 190 of
    // the 1180 wide view for the cells.
    for (const Case& c : {Case{1000, 220, 80, 80, 80}, Case{1080, 220, 80, 80, 80}, Case{1390, 100, 100, 110, 80},
                          Case{1000, 110, 90, 110, 80}, Case{1180, 50, 200, 110, 495}}) {
        const ShopScreen::GridFit fit = ShopScreen::FitGrid(c.view, c.cell, c.spacing);
        EXPECT_FLOAT_EQ(fit.spacing, c.fitSpacing) << c.view << " " << c.cell << " " << c.spacing;
        EXPECT_EQ(fit.padding, c.padding) << c.view << " " << c.cell << " " << c.spacing;
    }
}

struct ShopTest : ItemScreensTest {
    ShopScreen* shop = nullptr;
    int closes = 0;
    // Returns void because ASSERT_NE can only be used in a void function. Each call replaces shop,
    // so Cell and Selected then refer to the newest screen.
    void Open(const std::string& selected) {
        shop = Show<ShopScreen>("Ui/Levels/ShopScreen");
        ASSERT_NE(shop, nullptr);
        shop->Initialize(Items().ItemsInfosByType(CharacterItemType::Hat), selected, [this] { ++closes; });
    }
    // Cells follow the order of the hat list, where index 1 is Cowboy and index 2 is Crown. An
    // index past the end throws from at() instead of reading bad memory.
    ShopScreenItem* Cell(size_t i) { return shop->items.at(i).first.Get(); }
    bool Selected(size_t i) { return Cell(i)->selectedRoot->activeSelf(); }
};

TEST_F(ShopTest, SelectsTheNamedItemOrElseTheFirstCell) {
    Open("Cowboy");
    ASSERT_EQ(shop->items.size(), Items().ItemsInfosByType(CharacterItemType::Hat).size());
    EXPECT_EQ(shop->SelectedItem(), Cell(1));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    Open("NoSuchHat");
    EXPECT_EQ(shop->SelectedItem(), Cell(0));
    EXPECT_TRUE(Selected(0));
}

TEST_F(ShopTest, SelectingWearsOwnedItemsAtOnceAndOnlyPreviewsOthers) {
    // Crown is unlocked before the shop opens, so its cell is the owned one in this test while
    // Cowboy stays locked.
    Skin().OpenItemByName("Crown");
    Open("Cap");
    Cell(1)->itemButton->onClick.Raise();  // Cowboy, not owned
    EXPECT_EQ(shop->SelectedItem(), Cell(1));
    EXPECT_NE(Skin().CurrentItems().at(CharacterItemType::Hat), "Cowboy");
    Cell(2)->itemButton->onClick.Raise();  // Crown, owned
    EXPECT_EQ(Skin().CurrentItems().at(CharacterItemType::Hat), "Crown");
    // Wearing an item starts a tween that must be over within half a second.
    EXPECT_TRUE(shop->updateItemTween.IsActive());
    world.Step(0.5f);
    EXPECT_FALSE(shop->updateItemTween.IsActive());
}

TEST_F(ShopTest, BuyingNeedsTheMoneyAndAnUnownedItem) {
    Open("Cowboy");
    const int cost = Items().itemOpenCost;
    MoneyService& money = *ServiceHub::MoneyService();
    // One coin short of the price first, then exactly the price. With a cost of 100 the balance
    // goes 99, refused, then 100, bought, leaving 0. This pins the comparison at its boundary.
    money.ChangeMoneyCount(cost - 1, Currency::money);
    shop->buyButton->OnButtonClick();
    EXPECT_FALSE(OwnsCowboy());
    EXPECT_EQ(money.GetValue(Currency::money), cost - 1);

    money.ChangeMoneyCount(1, Currency::money);
    shop->buyButton->OnButtonClick();
    EXPECT_TRUE(OwnsCowboy());
    EXPECT_EQ(money.GetValue(Currency::money), 0);
    EXPECT_FALSE(Cell(1)->lockRoot->activeSelf());
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].source, SourceType::SoftCurrency);

    // The full price is credited again so that ownership, not lack of money, is what stops the
    // second purchase.
    money.ChangeMoneyCount(cost, Currency::money);
    shop->buyButton->OnButtonClick();
    EXPECT_EQ(money.GetValue(Currency::money), cost) << "an owned item is not bought again";
}

TEST_F(ShopTest, RewardedMoneyIsCreditedAndCloseRunsTheCloseAction) {
    Open("Cap");
    // The handler is called directly with the amount, so no ad has to be played for the credit to
    // be checked.
    shop->GetMoneyButton_OnClick(150, Currency::money);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 150);
    shop->closeButton->onClick.Raise();
    EXPECT_EQ(closes, 1);
}

}  // namespace

}  // namespace game::items_test
