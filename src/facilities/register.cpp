/*
 * Calls the vehicle, income and emergency registrations in that order.
 */
#include "facilities/register.h"

namespace game {

void RegisterFacilitiesComponents() {
    RegisterVehicleComponents();
    RegisterIncomeComponents();
    RegisterEmergencyComponents();
}

}  // namespace game
