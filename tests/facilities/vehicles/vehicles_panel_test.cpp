/*
 * Builds the vehicles button and popups from their UI templates over a booted laboratory game and
 * checks what they show, which offers they report and what they store. A test boots with a list of
 * crafted vehicles, spawns a widget, usually hands it the handler or the handler's items, then
 * changes the game through Progress() and Hangar(). Section changes are mostly checked straight
 * after the call, while timers and slides are read after a frame or step. Ride, craft and recharge
 * times are moved on with Advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/chargeable_items_popup.h"
#include "facilities/crafting_popup.h"
#include "facilities/laboratory_vehicle_popup.h"
#include "facilities/vehicles_popup_button.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "laboratory_fixture.h"
#include "platform/scene/resources.h"

namespace game::vehicles_test {
namespace {

using engine::Clock::Advance;

// The first test loads and instantiates each of these paths, so a template added here is covered
// without further code.
constexpr const char* kTemplates[] = {
    "Ui/Facilities/Vehicles/VehiclesPopupButton",   "Ui/Facilities/Vehicles/VehiclesPopup",
    "Ui/Facilities/Vehicles/ChargeableItemCell",    "Ui/Facilities/Vehicles/LaboratoryVehiclePopup",
    "Ui/Facilities/Vehicles/CraftingPopup",         "Prefabs/Facilities/Vehicles/LaboratoryIndicator",
    "Prefabs/Facilities/Vehicles/LaboratoryHangar", "Prefabs/Facilities/Vehicles/LaboratoryHarbor",
};

// Returns null when the template does not load, so a test can stop at ASSERT_NE before it uses the
// pointer.
template <typename T>
T* Spawn(const char* path) {
    engine::Template templ = engine::Resources::Load(path);
    return templ ? engine::InstantiateAs<T>(templ) : nullptr;
}

// The vehicles button and popup from their templates, over a started game.
struct PanelTest : LaboratoryFixture {
    // The crafted list is stored first so that the boot and the handler start from it; stored
    // afterwards, it would not be there when they start.
    void BootPanel(const std::vector<CT>& crafted) {
        StoreCrafted(crafted);
        BootLaboratory();
        StartHandler();
    }
    // A game object is asked directly, a component through its object. For Ref<GameObject> both
    // overloads match equally well and the non-template one wins.
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
    template <typename T>
    static bool Active(const engine::Ref<T>& component) {
        return component->gameObject()->activeSelf();
    }
};

TEST_F(PanelTest, TemplatesBuildWithEveryPartWired) {
    BootPanel({});
    for (const char* path : kTemplates) {
        engine::Template templ = engine::Resources::Load(path);
        ASSERT_TRUE(templ) << path;
        EXPECT_NE(engine::Instantiate(templ), nullptr) << path;
    }
    // Errors logged while the templates were built fail the test, one failure for each message.
    for (const std::string& error : world.errors()) ADD_FAILURE() << error;
    auto* popup = Spawn<LaboratoryVehiclePopup>("Ui/Facilities/Vehicles/LaboratoryVehiclePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->putOnButtonRw.Get() && popup->speedUpButton.Get() && popup->craftBar.Get());
    auto* craft = Spawn<CraftingPopup>("Ui/Facilities/Vehicles/CraftingPopup");
    ASSERT_NE(craft, nullptr);
    EXPECT_TRUE(craft->costText.Get() && craft->defaultRoot.Get() && craft->speedUpButton.Get());
}

TEST_F(PanelTest, PopupListsTheVehiclesThenTheCraftRowWhichBecomesTheNewVehiclesRow) {
    BootPanel({CT::PalletJack});
    Progress().StartCrafting();
    auto* popup = Spawn<ChargeableItemsPopup>("Ui/Facilities/Vehicles/VehiclesPopup");
    ASSERT_NE(popup, nullptr);
    popup->Initialize(handler->ChargeableItems());
    ASSERT_EQ(popup->cellByItem.size(), 1u);
    ASSERT_NE(popup->craftingItem, nullptr);
    EXPECT_TRUE(Active(popup->craftingItem->craftRoot));
    // One row for the PalletJack plus the craft row.
    EXPECT_EQ(popup->itemsRoot->childCount(), 2);
    EXPECT_EQ(OffersOf("ad_rewarded_craft_speed_up"), 1);
    EXPECT_EQ(OffersOf("ad_rewarded_charge_speed_up"), 0);

    // Kept because craftingItem becomes null on completion; the same cell must then be found under
    // the Jetpack, which is crafted after the PalletJack.
    ChargeableItemCell* craftRow = popup->craftingItem;
    Progress().ForceCompleteCrafting();
    EXPECT_EQ(popup->craftingItem, nullptr);
    EXPECT_EQ(popup->cellByItem.at(handler->GetItemByType(CT::Jetpack)), craftRow);
    EXPECT_FALSE(Active(craftRow->craftRoot));
    EXPECT_TRUE(Active(craftRow->putOnRoot));
    EXPECT_EQ(popup->itemsRoot->childCount(), 2) << "no row is added";
}

TEST_F(PanelTest, RowSectionsFollowTheVehiclesState) {
    BootPanel({CT::PalletJack, CT::Jetpack, CT::HoverBoard});
    Hangar().PutItemOn(CT::Jetpack);
    // A full ride lasts 30 s, so 31 s is enough to use it up.
    Advance(31);
    world.Frame();  // the Jetpack runs out and recharges
    // Done before the popup is built, so its first fill finds the PalletJack worn, the Jetpack
    // recharging and the HoverBoard on offer as a rental.
    Progress().SetCurrentSkin(CT::PalletJack);
    Hangar().PutItemOn(CT::PalletJack);
    auto* popup = Spawn<ChargeableItemsPopup>("Ui/Facilities/Vehicles/VehiclesPopup");
    popup->Initialize(handler->ChargeableItems());
    ChargeableItemCell* worn = popup->cellByItem.at(handler->GetItemByType(CT::PalletJack));
    ChargeableItemCell* charging = popup->cellByItem.at(handler->GetItemByType(CT::Jetpack));
    ChargeableItemCell* rental = popup->cellByItem.at(handler->GetItemByType(CT::HoverBoard));
    EXPECT_TRUE(Active(worn->takeOffButton));
    EXPECT_FALSE(Active(worn->putOnButton));
    EXPECT_TRUE(Active(charging->chargeRoot));
    EXPECT_FALSE(Active(charging->putOnRoot));
    EXPECT_TRUE(Active(rental->putOnButtonRw));
    EXPECT_FALSE(Active(rental->putOnButton));
    world.Frame();
    // The clock has not been advanced since the recharge began, so the whole minute is still left.
    EXPECT_EQ(charging->chargingTimer->text(), "00:01:00");
    EXPECT_EQ(OffersOf("ad_rewarded_charge_speed_up"), 1);
    EXPECT_EQ(OffersOf("ad_rewarded_vehicle_rent"), 1);

    // A take-off from a row keeps the popup and refreshes every row.
    popup->PutOn(CT::PalletJack);
    // PutOn for the vehicle already worn takes it off, so both the skin and the last recorded
    // put-on fall back to Character.
    EXPECT_EQ(Progress().CurrentSkin(), CT::Character);
    EXPECT_EQ(putOns.back(), CT::Character);
    EXPECT_FALSE(Active(worn->takeOffButton));
    EXPECT_TRUE(Active(worn->putOnButton));
    EXPECT_EQ(TagEvents().back(), "vehicle_unequip|hangar|palletjack|popup");

    // The rewarded recharge from a row.
    popup->SpeedUp(CT::Jetpack);
    // The recharge ends within the call: the row changes section with no frame or clock advance in
    // between.
    EXPECT_FALSE(Active(charging->chargeRoot));
    EXPECT_TRUE(Active(charging->putOnRoot));
}

TEST_F(PanelTest, ButtonMarksTheStartedVehicleUntilItIsPutOnAcrossARestart) {
    BootPanel({CT::PalletJack});
    auto* button = Spawn<VehiclesPopupButton>("Ui/Facilities/Vehicles/VehiclesPopupButton");
    ASSERT_NE(button, nullptr);
    button->Initialize(handler);
    world.Frame();
    EXPECT_FALSE(Active(button->markIcon));
    Progress().StartCrafting();
    // The pending type is stored as soon as crafting starts, not when it completes.
    EXPECT_EQ(Stored("PendingVehicleType"), "Jetpack");
    EXPECT_TRUE(Active(button->radialBar));
    Advance(16);
    world.Frame();
    // The craft takes 60 s here: 60 - 16 = 44.
    EXPECT_EQ(button->timer->text(), "44");
    Progress().ForceCompleteCrafting();
    EXPECT_TRUE(Active(button->markIcon));
    EXPECT_FALSE(Active(button->radialBar));

    // The next visit still shows the mark.
    engine::Destroy(button->gameObject());
    // Lets the destruction go through before the second button is built.
    world.Frame();
    auto* again = Spawn<VehiclesPopupButton>("Ui/Facilities/Vehicles/VehiclesPopupButton");
    again->Initialize(handler);
    world.Frame();
    EXPECT_TRUE(Active(again->markIcon));
    Hangar().PutItemOn(CT::Jetpack);
    EXPECT_FALSE(Active(again->markIcon));
    // The put-on overwrites the stored type with None instead of leaving the Jetpack pending for a
    // later button.
    EXPECT_EQ(Stored("PendingVehicleType"), "None");
}

TEST_F(PanelTest, ButtonShowsTheRideLeftAndSlidesInOnTheFirstPutOn) {
    BootPanel({CT::Jetpack});
    auto* button = Spawn<VehiclesPopupButton>("Ui/Facilities/Vehicles/VehiclesPopupButton");
    button->Initialize(handler);
    world.Frame();
    ASSERT_TRUE(button->isButtonHidden);
    const engine::Vector2 hidden = button->animationRoot->anchoredPosition();
    // The hidden place lies to the right of the shown one.
    EXPECT_GT(hidden.x, button->shownButtonPosition.x);

    Progress().SetCurrentSkin(CT::Jetpack);
    Hangar().PutItemOn(CT::Jetpack);
    // Half a second is long enough for the slide to finish.
    world.Step(0.5f);
    EXPECT_FALSE(button->isButtonHidden);
    EXPECT_NEAR(button->animationRoot->anchoredPosition().x, button->shownButtonPosition.x, 1e-3);
    Advance(12.4);
    world.Frame();
    // Cutting off the fraction would show 17.
    EXPECT_EQ(button->timer->text(), "18");  // 17.6 s left
    EXPECT_TRUE(Active(button->radialBarCharge));
    // 12.4 + 20 = 32.4 s, past the 30 s ride.
    Advance(20);
    world.Step(0.5f);  // runs out: back on foot
    EXPECT_FALSE(Active(button->radialBarCharge));
    EXPECT_FALSE(Active(button->timer));
    EXPECT_TRUE(Active(button->centralImage));
}

TEST_F(PanelTest, ButtonIsOnScreenAtOnceOnceTheLaboratoryTutorialIsDone) {
    // Set before the button is spawned, because the button picks its starting place as it is
    // built: neither Initialize nor a frame runs before the checks.
    HangarTutorialDataHolder::SetWasLaboratoryTutorialCompleted(true);
    BootPanel({});
    auto* button = Spawn<VehiclesPopupButton>("Ui/Facilities/Vehicles/VehiclesPopupButton");
    EXPECT_FALSE(button->isButtonHidden);
    // Compared exactly, since no slide has run that could leave a rounding difference.
    EXPECT_EQ(button->animationRoot->anchoredPosition().x, button->shownButtonPosition.x);
}

}  // namespace
}  // namespace game::vehicles_test

namespace game::vehicles_test {
namespace {

TEST_F(PanelTest, ButtonLetsGoOfTheWornVehicleWhenTheHangarGoes) {
    BootPanel({CT::Jetpack});
    auto* button = Spawn<VehiclesPopupButton>("Ui/Facilities/Vehicles/VehiclesPopupButton");
    button->Initialize(handler);
    Progress().SetCurrentSkin(CT::Jetpack);
    Hangar().PutItemOn(CT::Jetpack);
    world.Frame();
    ASSERT_NE(button->currentItem, nullptr);
    // The button outlives the handler it was initialized with. After the destruction has gone
    // through, currentItem must be null and not still point at the Jetpack.
    engine::Destroy(handler->gameObject());
    world.Frames(2);
    EXPECT_EQ(button->currentItem, nullptr);
}

}  // namespace
}  // namespace game::vehicles_test
