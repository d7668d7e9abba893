// Registration of the facilities library's component and data-asset types, one function per area.
#pragma once

namespace game {

void RegisterVehicleComponents();    // vehicle clocks, laboratory and craft stands, the vehicles panel
void RegisterIncomeComponents();     // office desks, oil pumps, office happiness, exchange, transport
void RegisterEmergencyComponents();  // mission desks, VIP and fire emergencies, drones and popups

// All of the above, and the hangar's set-up hooks of this library.
void RegisterFacilitiesComponents();

}  // namespace game
