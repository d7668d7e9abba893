/*
 * Turns a tutorial type into the listener that watches for its trigger. Each call builds a new
 * object and hands its ownership to the caller; nothing is kept here.
 */
#include "tutorial/emergency_tutorial_listeners.h"
#include "tutorial/reception_tutorial_listeners.h"
#include "tutorial/second_vehicle_crafted_tutorial_listener.h"
#include "tutorial/tutorial_trigger_listener.h"

namespace game {

std::unique_ptr<ITutorialTriggerListener> TutorialListenersCreator::CreateListener(game::TutorialType type) {
    switch (type) {
        case game::TutorialType::ReceptionLimit_1:
            return std::make_unique<ReceptionFirstTutorialListener>();
        case game::TutorialType::ReceptionLimit_2:
            return std::make_unique<ReceptionSecondTutorialListener>();
        case game::TutorialType::VipCustomer:
            return std::make_unique<VipCustomerTutoriaListener>();
        case game::TutorialType::Fire:
            return std::make_unique<FireTutoriaListener>();
        case game::TutorialType::SecondVehicleCrafted:
            return std::make_unique<SecondVehicleCraftedTutorialListener>();
        // A type without a listener yields null, so the caller has to test the result before using
        // it.
        default:
            return nullptr;
    }
}

}  // namespace game
