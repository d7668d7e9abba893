/*
 * Connects each newly announced worker to the collections of the zone its item stands in, and
 * keeps a list of the workers. Initialize subscribes to the creation event and Deinitialize, also
 * run by the destructor, unsubscribes, so the event holds no handler of a destroyed service.
 */
#include "hangar/workers_info_share_service.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/worker_manager.h"
#include "platform/core/log.h"

namespace game {

namespace {

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

WorkersInfoShareService::~WorkersInfoShareService() { Deinitialize(); }

void WorkersInfoShareService::Initialize(Hangar* owner) {
    // Replaced on every call, while subscribed_ keeps the handler from being added twice.
    hangar = owner;
    if (subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnWorkerCreated.Subscribe(this, &WorkersInfoShareService::HangarEvents_OnWorkerCreated);
        subscribed_ = true;
    }
}

void WorkersInfoShareService::Deinitialize() {
    if (!subscribed_) return;
    if (HangarEvents* hub = Hub())
        hub->OnWorkerCreated.Unsubscribe(this, &WorkersInfoShareService::HangarEvents_OnWorkerCreated);
    subscribed_ = false;
}

void WorkersInfoShareService::HangarEvents_OnWorkerCreated(WorkerManager* worker) {
    if (!worker || !hangar) return;
    const HangarZoneController* zone = hangar->GetZoneByType(hangar->GetItemZone(worker->Item()));
    if (!zone) {
        // The worker keeps no zone collections: it finds nothing to fetch and waits at its place.
        engine::Log::Error("No zone for worker " + worker->gameObject()->GetName());
    } else if (WorkerControllerBase* controller = worker->Controller()) {
        // Passes addresses, not copies, so the controller sees items unlocked later; the zone must
        // outlive its use of them.
        controller->FillZoneInfo(&zone->OpenedItemsByType(), &zone->Trashbins());
    }
    // Reached without a zone or controller too, so such workers are also listed.
    workers.emplace_back(worker);
}

}  // namespace game
