// Registration of the hangar library's component and data-asset types, one function per area.
#pragma once

namespace game {

void RegisterHangarRootComponents();    // the hangar scene root and its data
void RegisterHangarItemComponents();    // upgradable items, worker steps, remote balance on items
void RegisterZoneComponents();          // zones, zone unlocking, proximity popups
void RegisterMachineComponents();       // transformators, unloading bays, the supply truck, shelves
void RegisterCustomerComponents();      // customers, queues, receptions, money stacks
void RegisterOfflineComponents();       // hangar service, offline income
void RegisterWorkerComponents();        // workers
void RegisterHangarScreenComponents();  // full receptions, the drone, the hangar screen, the map

// All of the above.
void RegisterHangarComponents();

}  // namespace game
