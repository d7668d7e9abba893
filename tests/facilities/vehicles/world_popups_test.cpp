/*
 * Checks the stand popup, the craft popup and the charge bar one at a time in a booted laboratory.
 * The two popups get hand-made records, so each combination of flags can be tried without playing
 * the game into that state; their progress and time come from functions in the record that return
 * fixed values. The charge bar is different: it is put together in code and follows the real
 * handler while a vehicle is worn and taken off. Offer counts add up over a whole test, so the
 * order of the popups within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/charge_bar.h"
#include "facilities/crafting_popup.h"
#include "facilities/laboratory_vehicle_popup.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "laboratory_fixture.h"
#include "platform/scene/resources.h"

namespace game::vehicles_test {
namespace {

using engine::Clock::Advance;

// The unnamed namespace keeps this helper apart from the one of the same name in the vehicles
// panel tests, which share the outer namespace.
template <typename T>
T* Spawn(const char* path) {
    engine::Template templ = engine::Resources::Load(path);
    return templ ? engine::InstantiateAs<T>(templ) : nullptr;
}

template <typename T>
bool Active(const engine::Ref<T>& component) {
    return component->gameObject()->activeSelf();
}

// The stand and desk popups from their templates, filled with the records the stand and desk build.
struct WorldPopupTest : LaboratoryFixture {
    // The base SetUp has to run first, as hangarData is used right after it. The list is emptied
    // before BootLaboratory, which each test calls itself.
    void SetUp() override {
        LaboratoryFixture::SetUp();
        hangarData->popupTemplates.clear();
    }
    // The fixed values are chosen to be easy to recognise: 0.25 puts the bar at a quarter of its
    // width, and 307 s reads as 00:05:07. Fields not set here keep their defaults.
    static VehicleBuyPopupData StandRecord(bool unlocked, bool on, bool rental, bool charging, int charge) {
        VehicleBuyPopupData data;
        data.isUnlocked = unlocked;
        data.isOn = on;
        data.isRwPutOn = rental;
        data.isCharging = charging;
        data.charge = charge;
        data.getProgress = [] { return 0.25f; };
        data.getTimeFunc = [] { return ChargeableItem::TimeSpan(307); };
        return data;
    }
};

TEST_F(WorldPopupTest, StandPopupShowsOneSectionForTheVehiclesState) {
    BootLaboratory();
    // The flags up to charge are the input, the rest is what must be visible. plainButton tells
    // the two put-on buttons apart: true expects putOnButton, false expects putOnButtonRw.
    struct Case {
        const char* name;
        bool unlocked, on, rental, charging;
        int charge;
        bool defaultRoot, putOn, takeOff, chargingRoot, plainButton;
        const char* chargeText;
    };
    // Exactly one of the four section columns is true in each row. The charge text leaves out
    // parts that are zero, so 3600 gives 1h while 90 gives 1m30s, and a negative charge keeps its
    // sign.
    const Case cases[] = {
        {"not crafted", false, false, false, false, 90, true, false, false, false, true, "CHARGE: 1m30s"},
        {"ready", true, false, false, false, 90, false, true, false, false, true, "CHARGE: 1m30s"},
        {"rental", true, false, true, false, 3600, false, true, false, false, false, "CHARGE: 1h"},
        {"worn", true, true, false, false, 45, false, false, true, false, true, "CHARGE: 45s"},
        {"recharging", true, false, false, true, -3, false, false, false, true, true, "CHARGE: -3s"},
    };
    for (const Case& c : cases) {
        // A new popup for each case, so no section or text is left over from the case before.
        auto* popup = Spawn<LaboratoryVehiclePopup>("Ui/Facilities/Vehicles/LaboratoryVehiclePopup");
        ASSERT_NE(popup, nullptr);
        VehicleBuyPopupData data = StandRecord(c.unlocked, c.on, c.rental, c.charging, c.charge);
        popup->Initialize(&data);
        EXPECT_EQ(Active(popup->defaultRoot), c.defaultRoot) << c.name;
        EXPECT_EQ(Active(popup->putOnRoot), c.putOn) << c.name;
        EXPECT_EQ(Active(popup->takeOffRoot), c.takeOff) << c.name;
        EXPECT_EQ(Active(popup->putOnChargingRoot), c.chargingRoot) << c.name;
        // The choice of button follows the rental flag alone and holds even where the put-on
        // section is off, as in the first case.
        EXPECT_EQ(Active(popup->putOnButton), c.plainButton) << c.name;
        EXPECT_EQ(Active(popup->putOnButtonRw), !c.plainButton) << c.name;
        EXPECT_EQ(popup->chargeTexts[0]->text(), c.chargeText) << c.name;
        EXPECT_EQ(Active(popup->tooMuchCostText), true) << c.name;
    }
}

TEST_F(WorldPopupTest, StandPopupDrivesTheRechargeBarAndReportsEachOfferOncePerInstance) {
    BootLaboratory();
    auto* popup = Spawn<LaboratoryVehiclePopup>("Ui/Facilities/Vehicles/LaboratoryVehiclePopup");
    VehicleBuyPopupData charging = StandRecord(true, false, true, true, 0);
    popup->Initialize(&charging);
    // The second call with the same record must not report the offers again; both counts below
    // stay at 1.
    popup->Initialize(&charging);
    world.Frame();
    EXPECT_EQ(popup->craftingTimer->text(), "00:05:07");
    // The left edge moves in by progress times the full width, here a quarter of it.
    EXPECT_NEAR(popup->craftBar->offsetMin().x, popup->craftBarWidth * 0.25f, 1e-3);
    EXPECT_EQ(OffersOf("ad_rewarded_charge_speed_up"), 1);
    EXPECT_EQ(OffersOf("ad_rewarded_vehicle_rent"), 1);

    // Worn, then offered again: the rental is reported anew.
    VehicleBuyPopupData worn = StandRecord(true, true, true, false, 30);
    // Showing the vehicle as worn ends the first rental offer, so the next record counts as a new
    // one: 1 + 1 = 2. Neither record is charging, so the recharge count stays at 1.
    popup->Initialize(&worn);
    VehicleBuyPopupData ready = StandRecord(true, false, true, false, 30);
    popup->Initialize(&ready);
    EXPECT_EQ(OffersOf("ad_rewarded_vehicle_rent"), 2);
    EXPECT_EQ(OffersOf("ad_rewarded_charge_speed_up"), 1);
}

TEST_F(WorldPopupTest, CraftPopupOffersTheMoneyVideoOnlyWhenIdleAndShort) {
    BootLaboratory();
    struct Case {
        const char* name;
        bool canBuy, crafting, rwButton;
    };
    // The last two cases differ only in crafting, which shows that being short of money is not
    // enough for the video button.
    const Case cases[] = {
        {"can pay", true, false, false},
        {"cannot pay", false, false, true},
        {"crafting", false, true, false},
    };
    for (const Case& c : cases) {
        auto* popup = Spawn<CraftingPopup>("Ui/Facilities/Vehicles/CraftingPopup");
        CraftingPopupData data;
        data.canBuy = c.canBuy;
        data.cost = 2500;
        // 420 / 60 = 7, shown as 7m with no seconds part.
        data.craftTime = 420;
        // Copied into a local so that the function below captures the value and does not depend on
        // the loop's reference.
        const bool crafting = c.crafting;
        data.isCraftInProgress = [crafting] { return crafting; };
        data.getProgressFunc = [] { return 0.5f; };
        data.getTimeFunc = [] { return ChargeableItem::TimeSpan(65); };
        popup->Initialize(&data);
        EXPECT_EQ(Active(popup->rwButtonRoot), c.rwButton) << c.name;
        EXPECT_EQ(Active(popup->buyButton), c.canBuy) << c.name;
        EXPECT_EQ(Active(popup->disabledBuyButton), !c.canBuy) << c.name;
        EXPECT_EQ(Active(popup->defaultRoot), !c.crafting) << c.name;
        EXPECT_EQ(Active(popup->inProgressRoot), c.crafting) << c.name;
        EXPECT_EQ(popup->chargeText->text(), "CRAFT TIME: 7m") << c.name;
    }
}

TEST_F(WorldPopupTest, CraftSpeedUpIsHiddenAndUnreportedUntilTheTutorialAllowsIt) {
    BootLaboratory();
    // False has to come first: the offer count runs over both passes, so it is 0 after the first
    // popup and 1 after the second.
    for (bool allowed : {false, true}) {
        HangarTutorialDataHolder::SetWasLaboratoryTutorialCompleted(allowed);
        auto* popup = Spawn<CraftingPopup>("Ui/Facilities/Vehicles/CraftingPopup");
        CraftingPopupData data;
        data.isCraftInProgress = [] { return true; };
        data.getProgressFunc = [] { return 0.5f; };
        data.getTimeFunc = [] { return ChargeableItem::TimeSpan(65); };
        popup->Initialize(&data);
        world.Frame();
        EXPECT_EQ(Active(popup->speedUpButton), allowed);
        // The countdown runs whether or not the speed-up is allowed.
        EXPECT_EQ(popup->craftingTimer->text(), "00:01:05");
        EXPECT_EQ(OffersOf("ad_rewarded_craft_speed_up"), allowed ? 1 : 0);
    }
}

TEST_F(WorldPopupTest, ChargeBarSlidesInForTheWornVehicleAndOutAfterIt) {
    StoreCrafted({CT::Jetpack});
    BootLaboratory();
    StartHandler();
    engine::GameObject* go = engine::GameObject::Create("ChargeBar");
    auto* root = go->AddComponent<engine::RectTransform>();
    root->SetSizeDelta({60, 300});
    // The shown place, set before the bar is added and initialized; the hidden place follows from
    // it and the width of 60.
    root->SetAnchoredPosition({-40, 0});
    engine::GameObject* fillObject = engine::GameObject::Create("Fill", go->transform());
    auto* fill = fillObject->AddComponent<engine::RectTransform>();
    fill->SetSizeDelta({50, 280});
    ChargeBar* bar = go->AddComponent<ChargeBar>();
    // Both references are filled before Initialize, since no template binds them here.
    bar->animationRoot = root;
    bar->fill = fill;
    bar->Initialize(handler);
    EXPECT_FALSE(bar->isBarShown);
    // The hidden place mirrors the shown x of -40 and adds the width: 40 + 60 = 100.
    EXPECT_EQ(root->anchoredPosition().x, 40 + 60);

    Progress().SetCurrentSkin(CT::Jetpack);
    Hangar().PutItemOn(CT::Jetpack);
    // Half of the 30 s ride, so the fill's lower edge must stand at half of craftBarHeight.
    Advance(15);
    world.Step(0.5f);
    EXPECT_TRUE(bar->isBarShown);
    EXPECT_NEAR(root->anchoredPosition().x, -40, 1e-3);
    EXPECT_NEAR(fill->offsetMin().y, bar->craftBarHeight * 0.5f, 1e-2);

    Progress().SetCurrentSkin(CT::Character);
    // Putting on Character is the take-off; the bar then slides back to its hidden x of 100.
    Hangar().PutItemOn(CT::Character);
    world.Step(0.5f);
    EXPECT_FALSE(bar->isBarShown);
    EXPECT_NEAR(root->anchoredPosition().x, 100, 1e-3);
}

}  // namespace
}  // namespace game::vehicles_test
