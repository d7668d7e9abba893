// CustomerQueueController: the hangar scene's customer traffic between the zones' spawn points,
// the queue places in front of each reception desk and the desk itself.
//
// A desk's queue and timer exist from the first customer sent to it (SendCustomer, asked by the
// customers service); from then on a new customer joins the queue every customersSendDelay seconds
// (scaled) while it has room. A served customer walks to the nearest spawn point of its desk's zone
// and is destroyed there; the desk takes the payment and OnReceptionReleased tells the service to
// send the next one. The controller owns the customers it creates (children of its transform until
// they are sent to a desk); it only refers to desks, zones and the hangar. Main thread only: the
// timers are never changed while they are walked (new values go through tempTimers).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "framework/shared_types.h"
#include "hangar/hangar_customer.h"
#include "hangar/ref_map.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Hangar;
class HangarReception;
class HangarZoneController;

class CustomerQueueController : public engine::Component {
public:
    using TemplateFactory = std::function<engine::Template(HangarZoneType)>;
    using OrderFactory = std::function<HangarCustomer::Order(HangarReception*)>;

    engine::Event<HangarReception*> OnReceptionReleased;
    float customersSendDelay = 3;
    float customersMoveDelay = 0.15f;
    engine::Ref<engine::Transform> tutorialSpawnPoint;
    std::vector<CustomersSpawnPointsByZone> spawnPointsList;
    engine::Ref<Hangar> hangar;
    std::map<HangarZoneType, std::vector<engine::Ref<engine::Transform>>> spawnPoints;
    RefMap<HangarReception, std::vector<engine::Ref<engine::Transform>>> queuePoints;
    RefMap<HangarReception, float> newCustomerTimerByReception;
    RefMap<HangarReception, std::vector<engine::Ref<HangarCustomer>>> customersQueue;
    RefMap<HangarCustomer, engine::Ref<HangarReception>> lockedReceptions;
    RefMap<HangarReception, float> tempTimers;
    std::vector<engine::Ref<HangarCustomer>> freeCustomers;
    TemplateFactory getTemplateFunc;
    OrderFactory getOrderAction;

    void Initialize(Hangar* hangarRoot, TemplateFactory templateFunc, OrderFactory orderAction);
    // Takes the queue places of the zone's desks.
    void InitWithZone(HangarZoneController* zone);
    // The customer sent to the desk (the head of its queue, or a new one); null when none could be made.
    HangarCustomer* SendCustomer(HangarReception* reception);
    // Tutorial: a customer walking to `position` (from the tutorial spawn point, dancing on arrival,
    // when isTutorial), kept free until ForceSendCustomer.
    void SendCustomerOnPosition(const engine::Vector3& position, bool isTutorial, HangarReception* reception);
    // Tutorial: the last free customer (or a new one) sent to the desk with a one-line order.
    void ForceSendCustomer(HangarReception* reception, const HangarCustomer::CustomerOrder& order);
    int GetMaxCharactersInQueue(HangarReception* reception) const;

    void Update() override;

    static void Describe(engine::Fields<CustomerQueueController>& f) {
        f("customersSendDelay", &CustomerQueueController::customersSendDelay)(
            "customersMoveDelay", &CustomerQueueController::customersMoveDelay)(
            "tutorialSpawnPoint", &CustomerQueueController::tutorialSpawnPoint)(
            "spawnPointsList", &CustomerQueueController::spawnPointsList);
    }

private:
    void EnqueueCustomer(HangarReception* reception);
    // A new customer at a spawn point of the desk's zone, subscribed; null (logged) when the zone
    // has no template or no spawn point.
    HangarCustomer* CreateCustomer(HangarReception* reception);
    void MoveQueue(HangarReception* reception);
    void SendToReception(HangarCustomer* customer, HangarReception* reception, HangarCustomer::OrderFactory factory);
    engine::Vector3 ExitPoint(const HangarCustomer* customer, HangarReception* reception) const;
    HangarZoneType ZoneOf(HangarReception* reception) const;
    void Customer_OnCustomerOrderFullfilled(HangarCustomer* customer);
    void Customer_OnReachedTarget(HangarCustomer* customer, HangarCustomer::BehaviourState state);
};

}  // namespace game
