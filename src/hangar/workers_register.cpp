/*
 * Puts the worker component classes into the engine's component registry in a single call, pairing
 * each class with a string spelled exactly like its name; nothing is created or started here.
 */
#include "hangar/reception_worker.h"
#include "hangar/register.h"
#include "hangar/transformator_worker.h"
#include "hangar/unloading_zone_worker.h"
#include "hangar/worker_manager.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterWorkerComponents() {
    engine::ComponentRegistry::Register<WorkerManager>("WorkerManager");
    engine::ComponentRegistry::Register<WorkerControllerBase>("WorkerControllerBase");
    engine::ComponentRegistry::Register<ReceptionWorker>("ReceptionWorker");
    engine::ComponentRegistry::Register<TransformatorWorker>("TransformatorWorker");
    engine::ComponentRegistry::Register<UnloadingZoneWorker>("UnloadingZoneWorker");
}

}  // namespace game
