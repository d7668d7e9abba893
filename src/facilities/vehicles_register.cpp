/*
 * Makes the vehicle components known to the scene registry by name and fills the function hooks
 * through which the hangar, its screen and the cheat options reach them. It has to run before
 * those hooks are needed.
 */
#include "facilities/charge_bar.h"
#include "facilities/chargeable_item_cell.h"
#include "facilities/chargeable_items_handler.h"
#include "facilities/chargeable_items_popup.h"
#include "facilities/crafting_popup.h"
#include "facilities/laboratory_stand.h"
#include "facilities/laboratory_vehicle_popup.h"
#include "facilities/register.h"
#include "facilities/vehicle_craft_stand.h"
#include "facilities/vehicles_popup_button.h"
#include "framework/cheat_options.h"
#include "hangar/hangar.h"
#include "hangar/hangar_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterVehicleComponents() {
    // The names are plain strings, so renaming a class does not change the name it is registered
    // under.
    engine::ComponentRegistry::Register<ChargeableItemsHandler>("ChargeableItemsHandler");
    engine::ComponentRegistry::Register<LaboratoryStand>("LaboratoryStand");
    engine::ComponentRegistry::Register<LaboratoryVehiclePopup>("LaboratoryVehiclePopup");
    engine::ComponentRegistry::Register<VehicleCraftStand>("VehicleCraftStand");
    engine::ComponentRegistry::Register<CraftingPopup>("CraftingPopup");
    engine::ComponentRegistry::Register<VehiclesPopupButton>("VehiclesPopupButton");
    engine::ComponentRegistry::Register<ChargeableItemsPopup>("ChargeableItemsPopup");
    engine::ComponentRegistry::Register<ChargeableItemCell>("ChargeableItemCell");
    engine::ComponentRegistry::Register<ChargeBar>("ChargeBar");

    Hangar::Hooks().addChargeableItems = [](Hangar& hangar) -> ChargeableItemsHandler* {
        // The handler is added to the hangar's own object and initialised before it is returned,
        // so the caller gets it ready for use, or null when it could not be added.
        auto* handler = hangar.gameObject()->AddComponent<ChargeableItemsHandler>();
        if (handler) handler->Initialize();
        return handler;
    };
    HangarScreen::Hooks().setChargeableItems = [](engine::Component* vehiclesButton, ChargeableItemsHandler* handler) {
        // The screen passes its button as a plain component; a null or one of another class is
        // ignored by the cast.
        if (auto* button = dynamic_cast<VehiclesPopupButton*>(vehiclesButton)) button->Initialize(handler);
    };
    CheatOptions::hooks().hasUnlimitedCharge = [] { return ChargeableItemsHandler::HasUnlimitedCharge(); };
    CheatOptions::hooks().setUnlimitedCharge = [](bool value) { ChargeableItemsHandler::SetHasUnlimitedCharge(value); };
}

}  // namespace game
