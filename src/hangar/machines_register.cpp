/*
 * Binds machine components and their upgrade data types to string names when
 * RegisterMachineComponents is called. Components go to the engine's ComponentRegistry and data
 * kinds to HangarUpgradeData, so a new upgradable machine needs an entry in both.
 */
#include "hangar/clock_timer.h"
#include "hangar/hangar_shelf.h"
#include "hangar/hangar_supply_transport.h"
#include "hangar/hangar_transformator.h"
#include "hangar/register.h"
#include "hangar/unloading_area.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterMachineComponents() {
    engine::ComponentRegistry::Register<HangarTransformator>("HangarTransformator");
    engine::ComponentRegistry::Register<UnloadingArea>("UnloadingArea");
    engine::ComponentRegistry::Register<HangarSupplyTransport>("HangarSupplyTransport");
    engine::ComponentRegistry::Register<ClockTimer>("ClockTimer");
    engine::ComponentRegistry::Register<HangarShelf>("HangarShelf");
    // The transport and the clock timer have no data kind here; the three other machines do.
    HangarUpgradeData::RegisterKind<HangarTransformator::TransformatorData>("TransformatorData");
    HangarUpgradeData::RegisterKind<UnloadingArea::UnloadingAreaData>("UnloadingAreaData");
    HangarUpgradeData::RegisterKind<HangarShelf::ShelfData>("ShelfData");
}

}  // namespace game
