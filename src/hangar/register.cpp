/*
 * Runs the eight per-area registration functions one after another, so a single call covers the
 * whole hangar library.
 */
#include "hangar/register.h"

namespace game {

void RegisterHangarComponents() {
    RegisterHangarRootComponents();
    RegisterHangarItemComponents();
    RegisterZoneComponents();
    RegisterMachineComponents();
    RegisterCustomerComponents();
    RegisterOfflineComponents();
    RegisterWorkerComponents();
    RegisterHangarScreenComponents();
}

}  // namespace game
