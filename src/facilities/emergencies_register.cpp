/*
 * Makes the emergency components known to the registry by name and connects the hangar to its
 * emergencies controller through two hooks. The first hook finds and starts the controller, the
 * second hands it out on request. RegisterEmergencyComponents has to run before either is used.
 */
#include "facilities/atm_popup.h"
#include "facilities/atm_stand.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/fire_zone.h"
#include "facilities/level_start_popup.h"
#include "facilities/money_item.h"
#include "facilities/register.h"
#include "facilities/telephone_booth.h"
#include "facilities/vip_customer.h"
#include "facilities/vip_drone.h"
#include "facilities/vipcustomer_popup.h"
#include "hangar/hangar.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"

namespace game {

// Each type is registered under a string equal to its class name. A new component that is to be
// found by name needs its own line here.
void RegisterEmergencyComponents() {
    engine::ComponentRegistry::Register<CabinetTaskItem>("CabinetTaskItem");
    engine::ComponentRegistry::Register<ATMStand>("ATMStand");
    engine::ComponentRegistry::Register<TelephoneBooth>("TelephoneBooth");
    engine::ComponentRegistry::Register<LevelStartPopup>("LevelStartPopup");
    engine::ComponentRegistry::Register<ATMPopup>("ATMPopup");
    engine::ComponentRegistry::Register<EmergencyEventsController>("EmergencyEventsController");
    engine::ComponentRegistry::Register<VipCustomer>("VipCustomer");
    engine::ComponentRegistry::Register<FireZone>("FireZone");
    engine::ComponentRegistry::Register<VipDrone>("VipDrone");
    engine::ComponentRegistry::Register<FireDrone>("FireDrone");
    engine::ComponentRegistry::Register<MoneyItem>("MoneyItem");
    engine::ComponentRegistry::Register<VipcustomerPopup>("VipcustomerPopup");
    engine::ComponentRegistry::Register<FirePopup>("FirePopup");

    // Captures nothing and works on the hangar it is given. A controller reference that is already
    // set is kept, and a hangar without a controller only logs and goes on without emergencies.
    Hangar::Hooks().initializeEmergencies = [](Hangar& hangar) {
        // The scene's controller lives under the hangar's root; the reference is taken from there.
        if (!hangar.emergencyEventsController)
            hangar.emergencyEventsController =
                hangar.gameObject()->GetComponentInChildren<EmergencyEventsController>(true);
        EmergencyEventsController* controller = hangar.emergencyEventsController.Get();
        if (!controller) {
            engine::Log::Info("Hangar: the scene has no emergencies controller");
            return;
        }
        // The hangar keeps owning the service; the controller gets a plain pointer to it.
        controller->Initialize(&hangar, hangar.customersService.get());
    };
    // Gives null when the hangar has no controller, so the caller has to test it.
    Hangar::Hooks().emergencies = [](const Hangar& hangar) { return hangar.emergencyEventsController.Get(); };
}

}  // namespace game
