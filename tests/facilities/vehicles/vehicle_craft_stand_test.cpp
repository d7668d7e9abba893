/*
 * Tests the craft desk, which sells the next vehicle of the craft order, runs its craft and
 * reveals the stand of the finished one. BootDesk prepares a store and a balance, starts the
 * handler, builds three stands and the desk, and lets one frame initialise them. A purchase goes
 * through the popup's buy action or CraftStartAction directly, and ForceCompleteCrafting ends the
 * craft without waiting. The money log records tracking, balance and flying money in one list, so
 * their relative order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/crafting_popup.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "laboratory_fixture.h"

namespace game::vehicles_test {
namespace {

// The craft desk with its three stands, and the money order it runs.
struct DeskTest : LaboratoryFixture {
    std::vector<std::string> money;
    std::vector<std::string> rwStates;
    VehicleCraftStand* desk = nullptr;
    std::vector<LaboratoryStand*> stands;

    // The balance is written to the store before the boot and then corrected by the difference to
    // what the service holds, so the desk starts with exactly this amount. For a service already
    // at 150 and a wanted 150 the correction is 0.
    void BootDesk(const std::vector<CT>& crafted, int balance) {
        StoreCrafted(crafted);
        engine::PlayerPrefs::SetInt("money", balance);
        BootLaboratory();
        ServiceHub::MoneyService()->ChangeMoneyCount(balance - ServiceHub::MoneyService()->GetValue(Currency::money),
                                                     Currency::money);
        EventsService* events = ServiceHub::EventsService();
        events->AnalyticsEvents().OnMoneyWillChange.Subscribe(
            this, [this](int amount, Currency, const std::string& place) {
                money.push_back("track " + std::to_string(amount) + " " + place);
            });
        ServiceHub::MoneyService()->OnMoneyUpdated.Subscribe(
            this, [this](int value, Currency) { money.push_back("balance " + std::to_string(value)); });
        events->OnMoneyCountUpdated.Subscribe(
            this, [this](const engine::Vector3& at, int amount, Currency, engine::Canvas*) {
                money.push_back("fly " + std::to_string(amount) + (at == engine::Vector3(0, 0, 0) ? " origin" : ""));
            });
        // The first flag tells whether the rewarded money offer may be shown, the second whether
        // the popup is open.
        Hangar().OnUpgradableItemPopupShown.Subscribe(this, [this](engine::GameObject*, bool canShowRw, bool shown) {
            rwStates.push_back(std::string(canShowRw ? "rw" : "no rw") + (shown ? " shown" : " hidden"));
        });
        StartHandler();
        stands = {MakeStand(CT::PalletJack), MakeStand(CT::Jetpack), MakeStand(CT::HoverBoard)};
        desk = MakeDesk(stands);
        // The desk and stands initialise in this frame, so their fields and the handler must be in
        // place by now.
        world.Frame();
        // Drops whatever the set-up logged, so a test sees only the entries its own actions cause.
        money.clear();
    }
    void TearDown() override {
        if (ServiceHub::IsInitialized()) {
            ServiceHub::EventsService()->AnalyticsEvents().OnMoneyWillChange.UnsubscribeAll(this);
            ServiceHub::EventsService()->OnMoneyCountUpdated.UnsubscribeAll(this);
            ServiceHub::MoneyService()->OnMoneyUpdated.UnsubscribeAll(this);
            Hangar().OnUpgradableItemPopupShown.UnsubscribeAll(this);
        }
        LaboratoryFixture::TearDown();
    }
    // One entry per stand in the order PalletJack, Jetpack, HoverBoard. It reads the body's active
    // flag, so a stand that is still growing counts as shown.
    std::vector<bool> StandsShown() const {
        std::vector<bool> shown;
        for (LaboratoryStand* stand : stands) shown.push_back(stand->rootForDisable->gameObject()->activeSelf());
        return shown;
    }
};

// With only PalletJack crafted, the first uncrafted entry of the order is Jetpack. The desk offers
// it, and its stand stays hidden until the craft is done.
TEST_F(DeskTest, StartUpShowsTheCraftedStandsAndOffersTheNextVehicle) {
    BootDesk({CT::PalletJack}, 0);
    EXPECT_TRUE(desk->isInitialized);
    EXPECT_EQ(desk->currentVehicleInfo.type, CT::Jetpack);
    EXPECT_EQ(StandsShown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(desk->isCrafting);
    EXPECT_FALSE(desk->workRoot->activeSelf());
}

TEST_F(DeskTest, PurchasePaysTheCraftPriceInTheMoneyOrderAndStartsTheCraft) {
    BootDesk({CT::PalletJack}, 150);
    desk->ForceUpdatePopupAvailability(true);
    ASSERT_TRUE(popups.back().desk);
    EXPECT_TRUE(popups.back().desk->canBuy);
    EXPECT_EQ(popups.back().desk->cost, 100);
    EXPECT_EQ(popups.back().desk->craftTime, 60);
    popups.back().desk->onBuyAction();
    // The spending is tracked before the balance changes, and the money flies last: 150 - 100
    // leaves 50. A changed order would make the tracking see the balance after the purchase.
    EXPECT_EQ(money, (std::vector<std::string>{"track -100 laboratory_vehicle", "balance 50", "fly -100 origin"}));
    EXPECT_TRUE(desk->isCrafting);
    EXPECT_TRUE(desk->workRoot->activeSelf());
    EXPECT_TRUE(Progress().IsInProgress(CT::Jetpack));
    EXPECT_TRUE(popups.back().desk->isCraftInProgress());
}

TEST_F(DeskTest, PlayerWhoCannotPayGetsTheRewardedMoneyOfferAndBuysNothing) {
    BootDesk({CT::PalletJack}, 99);
    // The popup must count as open through the player's presence, or the balance change below
    // would not rebuild it as a shown one.
    desk->distanceHandlingUnit.distanceHandler->isInRadius = true;
    desk->ForceUpdatePopupAvailability(true);
    EXPECT_FALSE(popups.back().desk->canBuy);
    EXPECT_EQ(rwStates.back(), "rw shown");
    // Called directly, past the popup's canBuy, to show that the action itself refuses a balance
    // of 99 against a price of 100.
    desk->CraftStartAction();
    EXPECT_TRUE(money.empty());
    EXPECT_FALSE(Progress().IsInProgress(CT::Jetpack));
    // The balance crossing the price rebuilds the open popup.
    ServiceHub::MoneyService()->ChangeMoneyCount(1, Currency::money);
    EXPECT_TRUE(popups.back().desk->canBuy);
    EXPECT_EQ(rwStates.back(), "no rw shown");
}

TEST_F(DeskTest, CompletedCraftGrowsTheNewStandAndOffersTheFollowingVehicle) {
    BootDesk({CT::PalletJack}, 500);
    desk->CraftStartAction();
    Progress().ForceCompleteCrafting();
    EXPECT_FALSE(desk->isCrafting);
    // The desk moves on to the next vehicle as soon as the craft ends, while the finished one's
    // stand is still growing.
    EXPECT_EQ(desk->currentVehicleInfo.type, CT::HoverBoard);
    EXPECT_EQ(StandsShown(), (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(stands[1]->rootForDisable->localScale().y, 0) << "it grows in";
    EXPECT_EQ(stands[1]->chargeableItem, handler->GetItemByType(CT::Jetpack));
    world.Step(0.7f);
    EXPECT_FLOAT_EQ(stands[1]->rootForDisable->localScale().y, 1);
}

// HoverBoard is the last of the order, so its completion leaves nothing to sell. The desk then
// closes its popup and turns its sensor off, which keeps it from opening again on approach.
TEST_F(DeskTest, LastCraftSwitchesTheDeskOff) {
    BootDesk({CT::PalletJack, CT::Jetpack}, 500);
    desk->ForceUpdatePopupAvailability(true);
    popups.clear();
    desk->CraftStartAction();
    Progress().ForceCompleteCrafting();
    EXPECT_FALSE(desk->HandlingUnit().distanceHandler->gameObject()->activeSelf());
    ASSERT_FALSE(popups.empty());
    EXPECT_FALSE(popups.back().shown) << "the popup closes";
    EXPECT_EQ(StandsShown(), (std::vector<bool>{true, true, true}));
}

// With all three vehicles crafted, the desk finds nothing to offer and skips its own set-up, but
// the stands must still be shown.
TEST_F(DeskTest, ExhaustedDeskStaysUninitialisedAtStartUp) {
    BootDesk({CT::PalletJack, CT::Jetpack, CT::HoverBoard}, 0);
    EXPECT_FALSE(desk->isInitialized);
    EXPECT_FALSE(desk->HandlingUnit().distanceHandler->gameObject()->activeSelf());
    EXPECT_EQ(StandsShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(DeskTest, ForcedPopupKeepsItsRunningCraftViewAtTheCraftsEnd) {
    BootDesk({CT::PalletJack}, 500);
    desk->CraftStartAction();
    // Forced after the craft has started, so the open view is the one of the running craft. Its
    // end then sends no popup request at all, neither a new offer nor a hide.
    desk->ForceUpdatePopupAvailability(true);  // the tutorial holds the running craft's popup open
    popups.clear();
    Progress().ForceCompleteCrafting();
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(desk->forceShow);
    // The next craft start rebuilds and ends the forced view.
    desk->CraftStartAction();
    ASSERT_FALSE(popups.empty());
    EXPECT_FALSE(popups.back().shown) << "the player is not at the desk";
    EXPECT_FALSE(desk->forceShow);
}

// A completed tutorial is enough by itself, whatever state is saved, as the last case shows.
// Otherwise the saved state decides: money stashing comes too early, the first try-on is reached.
TEST_F(DeskTest, SpeedUpIsOfferedOnceTheLaboratoryTutorialReachedItsTryOn) {
    struct Case {
        bool completed;
        HangarQuestState saved;
        bool offered;
    };
    const Case cases[] = {
        {false, HangarQuestState::None, false},
        {false, HangarQuestState::LaboratoryMoneyStashing, false},
        {false, HangarQuestState::LaboratoryFirstVehicleTryOn, true},
        {true, HangarQuestState::None, true},
    };
    for (const Case& c : cases) {
        HangarTutorialDataHolder::SetWasLaboratoryTutorialCompleted(c.completed);
        HangarTutorialDataHolder::SetLaboratoryTutorialState(c.saved);
        EXPECT_EQ(CraftingPopup::IsSpeedUpAvailable(), c.offered) << int(c.saved);
    }
}

}  // namespace
}  // namespace game::vehicles_test
