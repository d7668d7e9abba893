// WorkersInfoShareService: one per hangar scene, created and initialised by the hangar and
// deinitialised when its scene goes. On every HangarEvents.OnWorkerCreated it finds the zone of the
// worker's item and hands the worker the zone's live collections (opened items by kind, trash bins),
// which is the worker's first decision, then keeps the worker in `workers`. Main thread only.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace game {

class Hangar;
class WorkerManager;

class WorkersInfoShareService {
public:
    WorkersInfoShareService() = default;
    WorkersInfoShareService(const WorkersInfoShareService&) = delete;
    WorkersInfoShareService& operator=(const WorkersInfoShareService&) = delete;
    ~WorkersInfoShareService();

    std::vector<engine::Ref<WorkerManager>> workers;
    Hangar* hangar = nullptr;

    void Initialize(Hangar* hangar);
    void Deinitialize();

private:
    void HangarEvents_OnWorkerCreated(WorkerManager* worker);
    bool subscribed_ = false;
};

}  // namespace game
