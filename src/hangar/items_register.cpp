/*
 * Binds the item components and the worker upgrade data types to string names when
 * RegisterHangarItemComponents is called; components and data kinds go to separate registries.
 */
#include "hangar/register.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterHangarItemComponents() {
    engine::ComponentRegistry::Register<UpgradableItem>("UpgradableItem");
    engine::ComponentRegistry::Register<UpgradableItemVisualHandler>("UpgradableItemVisualHandler");
    HangarUpgradeData::RegisterKind<WorkerUpgrader::WorkerData>("WorkerData");
    HangarUpgradeData::RegisterKind<ReceptionWorkerData>("ReceptionWorkerData");
}

}  // namespace game
