// HangarCustomersService: decides which reception desk gets a customer, and hands the queue the
// customer templates and orders. One per hangar scene, created and owned by the Hangar.
//
// A desk is sent a customer while its zone can order something (a transformator of the zone is
// bought); each desk has at most one customer sent to it at a time (lockedReceptions), and the next
// one is sent when the queue releases the desk. Zones register as they open (InitializeWithNewZone),
// also while saved progress is restored. The service lives as long as its hangar scene and never
// unsubscribes (its zones and queue die with the scene). Main thread only.
#pragma once

#include <map>
#include <vector>

#include "framework/shared_types.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/ref_map.h"
#include "platform/core/object.h"
#include "platform/scene/resources.h"

namespace game {

class CustomerQueueController;
class Hangar;
class HangarReception;
class UpgradableItem;

class HangarCustomersService {
public:
    using ZoneInfo = HangarZoneController::ZoneInfo;
    using ReceptionsMap = RefMap<HangarReception, ZoneInfo>;

    engine::Ref<Hangar> hangar;
    engine::Ref<CustomerQueueController> queueController;
    std::map<HangarZoneType, std::vector<engine::Ref<HangarReception>>> receptionsByZone;
    std::map<HangarZoneType, ZoneInfo> zoneInfos;
    ReceptionsMap receptions;
    std::vector<engine::Ref<HangarReception>> lockedReceptions;

    HangarCustomersService() = default;
    // Leaves the queue's and the zones' events that are still alive and stops the queue's arrivals.
    ~HangarCustomersService();
    HangarCustomersService(const HangarCustomersService&) = delete;
    HangarCustomersService& operator=(const HangarCustomersService&) = delete;

    // Desk -> its zone's info, in the order the desks were registered.
    const ReceptionsMap& Receptions() const { return receptions; }

    void Initialize(CustomerQueueController* queue, Hangar* hangarRoot);
    // Registers an opened zone's desks and sends customers to its unlocked ones.
    void InitializeWithNewZone(HangarZoneController* zone);
    // Sends a customer when the desk's zone can order anything.
    void SendCustomer(HangarReception* reception);
    // Tutorial controls.
    void ForceSendCustomer(HangarReception* reception, const HangarCustomer::CustomerOrder& order);
    void ForceSendCustomerOnPosition(const engine::Vector3& position, bool isTutorial, HangarReception* reception);

    // A customer template for the zone (a uniform pick of its customersPool); empty when it has none.
    engine::Template GetTemplate(HangarZoneType zoneType) const;
    // A new order for the desk.
    HangarCustomer::Order FillOrder(HangarReception* reception) const;

private:
    bool IsLocked(const HangarReception* reception) const;
    void Zone_OnChildItemUnlocked(HangarZoneController* zone, UpgradableItem* item);
    void QueueController_OnReceptionReleased(HangarReception* reception);

    std::vector<engine::Ref<HangarZoneController>> zones_;
};

}  // namespace game
