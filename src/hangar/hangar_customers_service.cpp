/*
 * Keeps unlocked desks supplied with customers by linking hangar zones to the customer queue. A
 * zone registers its desks, and each desk that can take orders gets a customer through the queue,
 * which calls back here for a customer template and an order. lockedReceptions records the desks
 * already served, and a release by the queue frees the desk and sends the next customer.
 * Initialize has to come before the zones are added, since without a queue no customer is sent.
 */
#include "hangar/hangar_customers_service.h"

#include <algorithm>

#include "framework/data_hub.h"
#include "hangar/customer_queue_controller.h"
#include "hangar/customers_random.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/order_constructor.h"
#include "platform/core/log.h"

namespace game {

HangarCustomersService::~HangarCustomersService() {
    if (CustomerQueueController* queue = queueController.Get()) {
        queue->OnReceptionReleased.Unsubscribe(this, &HangarCustomersService::QueueController_OnReceptionReleased);
        // The factories point into this service: the queue takes no new customers without it.
        queue->getTemplateFunc = nullptr;
        queue->getOrderAction = nullptr;
        queue->newCustomerTimerByReception.clear();
    }
    for (const engine::Ref<HangarZoneController>& subscribed : zones_)
        if (HangarZoneController* zone = subscribed.Get())
            zone->OnChildItemUnlocked.Unsubscribe(this, &HangarCustomersService::Zone_OnChildItemUnlocked);
}

void HangarCustomersService::Initialize(CustomerQueueController* queue, Hangar* hangarRoot) {
    queueController = queue;
    hangar = hangarRoot;
    if (!queue) {
        engine::Log::Error("Hangar has no customer queue controller");
        return;
    }
    // Both callbacks capture this service by plain pointer, so they must not outlive it; the
    // destructor clears the queue's functions for that reason.
    queue->Initialize(
        hangarRoot, [this](HangarZoneType zone) { return GetTemplate(zone); },
        [this](HangarReception* reception) { return FillOrder(reception); });
    queue->OnReceptionReleased.Subscribe(this, &HangarCustomersService::QueueController_OnReceptionReleased);
}

// Call it once per zone, as each call sends customers to the unlocked desks and subscribes to the
// zone again.
void HangarCustomersService::InitializeWithNewZone(HangarZoneController* zone) {
    if (!zone) return;
    const HangarZoneType type = zone->ZoneType();
    receptionsByZone[type] = zone->Receptions();
    zoneInfos[type] = zone->InfoZone();
    // The queue has to know the zone before the loop below asks it for customers.
    if (CustomerQueueController* queue = queueController.Get()) queue->InitWithZone(zone);

    const std::vector<engine::Ref<HangarReception>> desks = zone->Receptions();
    for (const engine::Ref<HangarReception>& desk : desks) {
        HangarReception* reception = desk.Get();
        if (!reception) continue;
        // Stored before sending, because SendCustomer and FillOrder both look the desk up here.
        // Locked desks are stored too, ready for their later unlock.
        receptions[reception] = zone->InfoZone();
        reception->InitWithZoneInfo(zone->InfoZone());
        if (reception->IsUnlocked()) SendCustomer(reception);
    }
    zone->OnChildItemUnlocked.Subscribe(this, &HangarCustomersService::Zone_OnChildItemUnlocked);
    zones_.emplace_back(zone);
}

bool HangarCustomersService::IsLocked(const HangarReception* reception) const {
    return std::any_of(lockedReceptions.begin(), lockedReceptions.end(),
                       [reception](const engine::Ref<HangarReception>& r) { return r == reception; });
}

// A desk without a zone entry or with nothing to order gets no customer. This method does not
// consult lockedReceptions itself; that is left to the caller.
void HangarCustomersService::SendCustomer(HangarReception* reception) {
    const ZoneInfo* info = receptions.Find(reception);
    if (!info || info->possibleOrdersPool.empty()) return;
    CustomerQueueController* queue = queueController.Get();
    if (!queue) return;
    // A desk whose customer could not be made (no template or spawn point) stays free, so the next
    // unlock in its zone tries again.
    if (queue->SendCustomer(reception)) lockedReceptions.emplace_back(reception);
}

// The given order takes the place of the zone's order pool, so the pool is not checked. The lock
// entry keeps a later Transformator unlock from sending a second customer to the desk.
void HangarCustomersService::ForceSendCustomer(HangarReception* reception, const HangarCustomer::CustomerOrder& order) {
    CustomerQueueController* queue = queueController.Get();
    if (!queue) return;
    queue->ForceSendCustomer(reception, order);
    lockedReceptions.emplace_back(reception);
}

void HangarCustomersService::ForceSendCustomerOnPosition(const engine::Vector3& position, bool isTutorial,
                                                         HangarReception* reception) {
    if (CustomerQueueController* queue = queueController.Get())
        queue->SendCustomerOnPosition(position, isTutorial, reception);
}

engine::Template HangarCustomersService::GetTemplate(HangarZoneType zoneType) const {
    auto info = zoneInfos.find(zoneType);
    if (info == zoneInfos.end() || info->second.customersPool.empty()) {
        engine::Log::Error("Zone " + engine::EnumName(zoneType) + " has no customers");
        return {};
    }
    const std::vector<CustomerType>& pool = info->second.customersPool;
    // The draw is over positions in the pool, so a type listed twice covers two of them: in {Cube,
    // Cube, VIP}, indexes 0 and 1 give Cube and 2 gives VIP.
    const CustomerType type = pool[size_t(CustomersRandomRange(0, int(pool.size())))];
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    return data ? data->GetCustomerByType(type) : engine::Template{};
}

// Uses the zone data stored for the desk at the time of the call, so data refreshed by a
// Transformator unlock also counts for customers sent earlier that have not ordered yet.
HangarCustomer::Order HangarCustomersService::FillOrder(HangarReception* reception) const {
    const ZoneInfo* info = receptions.Find(reception);
    if (!info) {
        engine::Log::Error("Reception without a zone asked for an order");
        return {};
    }
    return OrderConstructor::CreateOrder(*info);
}

void HangarCustomersService::Zone_OnChildItemUnlocked(HangarZoneController* zone, UpgradableItem* item) {
    if (!zone || !item) return;
    if (item->ItemType() == UpgradeItemType::Transformator) {
        const std::vector<engine::Ref<HangarReception>> desks = zone->Receptions();
        for (const engine::Ref<HangarReception>& desk : desks) {
            HangarReception* reception = desk.Get();
            if (!reception) continue;
            // The zone data is copied again because the desk's entry is a stored copy. A desk
            // passed over earlier for an empty order pool can get its first customer now, while
            // desks already being served are left alone.
            receptions[reception] = zone->InfoZone();
            if (reception->IsUnlocked() && !IsLocked(reception)) SendCustomer(reception);
        }
        return;
    }
    if (item->ItemType() == UpgradeItemType::Reception) SendCustomer(dynamic_cast<HangarReception*>(item));
}

void HangarCustomersService::QueueController_OnReceptionReleased(HangarReception* reception) {
    auto locked = std::find_if(lockedReceptions.begin(), lockedReceptions.end(),
                               [reception](const engine::Ref<HangarReception>& r) { return r == reception; });
    // The old entry goes before the next customer is sent, since a successful send adds a new one.
    // If the send fails, the desk is left without an entry and so counts as free.
    if (locked != lockedReceptions.end()) lockedReceptions.erase(locked);
    SendCustomer(reception);
}

}  // namespace game
