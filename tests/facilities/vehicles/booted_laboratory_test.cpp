/*
 * Boots the whole game with prepared preferences and checks how the vehicle clocks reach the
 * hangar, its screen, the vehicles popup and the laboratory stands. The hangar holds one
 * ChargeableItemsHandler, and the button, the popup and the stands must all work on the items of
 * that same object. The saved state therefore has to be written before the boot, and the tests
 * then walk from the live hangar or the active screen to the part they check.
 */
#include <gtest/gtest.h>

#include "character/character_services.h"
#include "character/counters/booted_hangar.h"
#include "facilities/chargeable_items_handler.h"
#include "facilities/chargeable_items_popup.h"
#include "facilities/laboratory_stand.h"
#include "facilities/vehicle_craft_stand.h"
#include "facilities/vehicles_popup_button.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_screen.h"
#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene.h"

namespace game {
namespace {

// The real game in the first hangar with the first vehicle already crafted.
struct BootedLaboratory : BootedHangar {
    // The base SetUp comes last because it boots the game from these preferences; written after
    // it, they would come too late for the start. The skin pool is a JSON array of enum numbers,
    // and the progress text maps item ids to levels kept as strings.
    void SetUp() override {
        engine::PlayerPrefs::SetString("UnlockedSkinsPool", "[" + std::to_string(int(CharacterType::PalletJack)) + "]");
        // The laboratory wakes with its zone: this player has opened it.
        engine::PlayerPrefs::SetInt("WasHangarTutorialCompleted", 1);
        engine::PlayerPrefs::SetString("1Progress", R"({"First":"1","Laboratory":"1"})");
        BootedHangar::SetUp();
    }
    static Hangar* LiveHangar() { return Level()->gameObject()->GetComponent<Hangar>(); }
};

TEST_F(BootedLaboratory, HangarKeepsTheClockHandlerAndHandsItToTheVehiclesButton) {
    Hangar* hangar = LiveHangar();
    ASSERT_NE(hangar, nullptr);
    ChargeableItemsHandler* handler = hangar->chargeableItemsHandler;
    ASSERT_NE(handler, nullptr);
    // The handler must be a component of the hangar's own object, and its one item is the single
    // vehicle in the seeded pool.
    EXPECT_EQ(handler->gameObject(), hangar->gameObject());
    ASSERT_EQ(handler->ChargeableItems().size(), 1u);
    EXPECT_EQ(handler->ChargeableItems()[0]->CharacterType(), CharacterType::PalletJack);

    engine::GameObject* screen = UiManager::Instance()->ActiveScreen();
    HangarScreen* hangarScreen = screen ? screen->GetComponent<HangarScreen>() : nullptr;
    ASSERT_NE(hangarScreen, nullptr);
    auto* button = dynamic_cast<VehiclesPopupButton*>(hangarScreen->vehiclesPopupButton.Get());
    ASSERT_NE(button, nullptr);
    // Comparing the pointers matters here: a second handler with equal contents would run clocks
    // of its own that the hangar never sees.
    EXPECT_EQ(button->chargeableItemsHandler.Get(), handler);
}

TEST_F(BootedLaboratory, PutOnFromThePanelSwapsTheModelAfterTheDelay) {
    ChargeableItemsHandler* handler = LiveHangar()->chargeableItemsHandler;
    ASSERT_NE(handler, nullptr);
    engine::GameObject* screen = UiManager::Instance()->ActiveScreen();
    auto* button = dynamic_cast<VehiclesPopupButton*>(screen->GetComponent<HangarScreen>()->vehiclesPopupButton.Get());
    ASSERT_NE(button, nullptr);
    // The popup is opened through the button, so the handler it works on is the one the button was
    // given.
    button->OnButtonClick();
    engine::GameObject* popupObject = UiManager::Instance()->ActivePopup();
    ASSERT_NE(popupObject, nullptr);
    auto* popup = popupObject->GetComponent<ChargeableItemsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->cellByItem.size(), 1u);

    popup->PutOn(CharacterType::PalletJack);
    // The two steps of 0.2 s bracket the delay: the popup is gone after the first while the skin
    // is still the old one, and the swap is done by 0.4 s.
    world.Step(0.2f);
    EXPECT_EQ(ServiceHub::Progress()->CurrentSkin(), CharacterType::Character);
    EXPECT_EQ(UiManager::Instance()->ActivePopup(), nullptr) << "a put-on closes the popup at once";
    world.Step(0.2f);
    EXPECT_EQ(ServiceHub::Progress()->CurrentSkin(), CharacterType::PalletJack);
    EXPECT_TRUE(handler->GetItemByType(CharacterType::PalletJack)->isOn);
    ASSERT_NE(Level()->PlayerCharacter(), nullptr);
    // The saved skin, the vehicle's clock and the live character are checked separately, since
    // each is held in a different place and all three must agree after the swap.
    EXPECT_EQ(Level()->PlayerCharacter()->type, CharacterType::PalletJack);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(BootedLaboratory, SceneLaboratoryShowsTheCraftedStandBoundToItsClockAndOffersTheNextVehicle) {
    world.Frame();  // the desk and stands set themselves up before their first frame
    std::vector<VehicleCraftStand*> desks = engine::FindObjectsOfType<VehicleCraftStand>();
    ASSERT_EQ(desks.size(), 1u);
    VehicleCraftStand* desk = desks[0];
    EXPECT_TRUE(desk->isInitialized);
    EXPECT_EQ(desk->currentVehicleInfo.type, CharacterType::ThreeWheelScooter);  // first of the order not crafted
    ChargeableItemsHandler* handler = LiveHangar()->chargeableItemsHandler;
    ASSERT_EQ(desk->Stands().size(), 4u);
    for (const engine::Ref<LaboratoryStand>& ref : desk->Stands()) {
        LaboratoryStand* stand = ref.Get();
        ASSERT_NE(stand, nullptr);
        const bool crafted = stand->CharacterType() == CharacterType::PalletJack;
        // A stand's root is shown just for the crafted vehicle. The other three stay hidden and
        // have no item, so code that uses a stand's chargeableItem must expect null.
        EXPECT_EQ(stand->rootForDisable->gameObject()->activeSelf(), crafted) << engine::EnumName(stand->type);
        EXPECT_EQ(stand->chargeableItem, crafted ? handler->GetItemByType(CharacterType::PalletJack) : nullptr);
    }
}

}  // namespace
}  // namespace game
