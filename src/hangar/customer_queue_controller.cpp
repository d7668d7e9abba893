/*
 * Update runs the desks' timers down and adds new customers to the tails of the queues, while
 * SendCustomer takes the head of a queue, ties it to the desk in lockedReceptions and moves the
 * others up. From there the customer's own events drive the flow: arrival at the desk is reported
 * to the hangar events, a filled order pays the desk and starts the walk out, and arrival at the
 * exit destroys the object. Initialize has to come first, as it supplies the templates and spawn
 * points, and InitWithZone the queue places; without them no customer is made or no desk has room
 * for a queue.
 */
#include "hangar/customer_queue_controller.h"

#include <limits>
#include <string>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/sound_service.h"
#include "hangar/customers_random.h"
#include "hangar/hangar.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/log.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace game {

void CustomerQueueController::Initialize(Hangar* hangarRoot, TemplateFactory templateFunc, OrderFactory orderAction) {
    hangar = hangarRoot;
    getTemplateFunc = std::move(templateFunc);
    getOrderAction = std::move(orderAction);
    // Lists are stored by zone type, so a later entry with the same type replaces the earlier one.
    for (const CustomersSpawnPointsByZone& zone : spawnPointsList) spawnPoints[zone.zoneType] = zone.spawnPoints;
}

void CustomerQueueController::InitWithZone(HangarZoneController* zone) {
    if (!zone) return;
    // Assignment replaces the desk's old places, so calling this again for a zone refreshes them.
    for (const engine::Ref<HangarReception>& desk : zone->Receptions())
        if (HangarReception* reception = desk.Get()) queuePoints[reception] = reception->QueuePoints();
}

int CustomerQueueController::GetMaxCharactersInQueue(HangarReception* reception) const {
    const auto* points = queuePoints.Find(reception);
    // A desk that InitWithZone has not seen has no places, hence a capacity of 0.
    return points ? int(points->size()) : 0;
}

// ---- per-frame step ----

void CustomerQueueController::Update() {
    const float dt = engine::Time::deltaTime();
    for (auto& [desk, timer] : newCustomerTimerByReception) {
        HangarReception* reception = desk.Get();
        if (!reception) continue;
        float left = timer - dt;
        // Time past zero is dropped, not carried over: with 0.01 s left and a 0.02 s frame a
        // customer is tried and the timer restarts at the full 3 s default. It also restarts when
        // the queue was full or no customer could be made, so the next try comes a whole delay
        // later.
        if (left <= 0) {
            EnqueueCustomer(reception);
            left = customersSendDelay;
        }
        tempTimers[reception] = left;
    }
    for (auto& [desk, left] : tempTimers)
        if (HangarReception* reception = desk.Get()) newCustomerTimerByReception[reception] = left;
    tempTimers.clear();
}

void CustomerQueueController::EnqueueCustomer(HangarReception* reception) {
    auto& queue = customersQueue[reception];
    const auto* points = queuePoints.Find(reception);
    const size_t places = points ? points->size() : 0;
    // A desk with no recorded places gives 0 >= 0 and returns here, which is why points can be
    // dereferenced below without a null check.
    if (queue.size() >= places) return;
    HangarCustomer* customer = CreateCustomer(reception);
    if (!customer) return;
    // The size before the append is the index of the first free place: with two customers waiting,
    // the new one walks to place 2, the third. If that place is gone, the customer stays where it
    // spawned.
    const engine::Transform* place = (*points)[queue.size()].Get();
    customer->SetMovementPoint(place ? place->position() : customer->transform()->position());
    queue.emplace_back(customer);
}

// ---- creating and sending ----

HangarZoneType CustomerQueueController::ZoneOf(HangarReception* reception) const {
    const Hangar* root = hangar.Get();
    return root ? root->GetItemZone(reception) : HangarZoneType::None;
}

HangarCustomer* CustomerQueueController::CreateCustomer(HangarReception* reception) {
    const HangarZoneType zone = ZoneOf(reception);
    const engine::Template customerTemplate = getTemplateFunc ? getTemplateFunc(zone) : engine::Template{};
    if (!customerTemplate) {
        engine::Log::Error("No customer template for zone " + engine::EnumName(zone));
        return nullptr;
    }
    auto points = spawnPoints.find(zone);
    if (points == spawnPoints.end() || points->second.empty()) {
        engine::Log::Error("No customer spawn points for zone " + engine::EnumName(zone));
        return nullptr;
    }
    // The zone's last point is only an exit point (a zone with one point spawns there).
    const int count = int(points->second.size());
    // The upper bound is exclusive, so count - 1 leaves the last point out: four points give index
    // 0, 1 or 2, and two points give 0. With one point the range is empty and the draw returns 0.
    const engine::Transform* spawn = points->second[size_t(CustomersRandomRange(0, count - 1))].Get();
    if (!spawn) {
        engine::Log::Error("A customer spawn point of zone " + engine::EnumName(zone) + " is gone");
        return nullptr;
    }

    engine::GameObject* object =
        engine::Instantiate(customerTemplate, spawn->position(), engine::Math::Identity(), transform());
    HangarCustomer* customer = object ? object->GetComponent<HangarCustomer>() : nullptr;
    if (!customer) {
        engine::Log::Error("Customer template of zone " + engine::EnumName(zone) + " has no HangarCustomer");
        // The object was already instantiated, so it has to be destroyed here or it would stay in
        // the scene with nobody tracking it.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // Subscribing here covers queued, directly sent and tutorial customers alike, since each of
    // them is made by this method.
    customer->OnCustomerOrderFullfilled.Subscribe(this, &CustomerQueueController::Customer_OnCustomerOrderFullfilled);
    customer->OnReachedTarget.Subscribe(this, &CustomerQueueController::Customer_OnReachedTarget);
    // Puts the navigation agent where the object stands, so its path starts at the spawn point.
    if (engine::NavMeshAgent* agent = customer->Agent()) agent->Warp(customer->transform()->position());
    return customer;
}

HangarCustomer* CustomerQueueController::SendCustomer(HangarReception* reception) {
    if (!reception) return nullptr;
    HangarCustomer* customer = nullptr;
    auto* queue = customersQueue.Find(reception);
    // Dead references go first, so that a non-empty queue has a live customer at its head.
    if (queue) engine::RemoveDead(*queue);
    if (queue && !queue->empty()) {
        customer = queue->front().Get();
        queue->erase(queue->begin());
        if (const engine::Transform* target = reception->CustomerTargetPoint())
            customer->SetMovementPoint(target->position());
        // Runs after the head was erased, so the indices MoveQueue reads are already the new
        // places.
        MoveQueue(reception);
    } else {
        customer = CreateCustomer(reception);
        if (!customer) return nullptr;
        if (const engine::Transform* target = reception->CustomerTargetPoint())
            customer->SetMovementPoint(target->position());
        // First customer for this desk: creating the queue entry and the timer is what makes
        // Update start filling its queue.
        if (!queue) {
            customersQueue[reception];
            newCustomerTimerByReception[reception] = customersSendDelay;
        }
    }
    const engine::Ref<HangarReception> desk(reception);
    // The lambda holds a copy of the order function and a checked reference to the desk, not the
    // controller itself. It can therefore run later: if the desk is gone by then, the customer
    // gets a default Order.
    const OrderFactory orders = getOrderAction;
    SendToReception(customer, reception, [desk, orders]() -> HangarCustomer::Order {
        HangarReception* target = desk.Get();
        return target && orders ? orders(target) : HangarCustomer::Order{};
    });
    // Each customer sent restarts the wait, so the next one joins the queue a full
    // customersSendDelay after this point unless another is sent before.
    newCustomerTimerByReception[reception] = customersSendDelay;
    return customer;
}

// Neither pointer is checked here; both callers have already returned if the desk or the customer
// is null.
void CustomerQueueController::SendToReception(HangarCustomer* customer, HangarReception* reception,
                                              HangarCustomer::OrderFactory factory) {
    if (engine::Transform* target = reception->CustomerTargetPoint()) customer->transform()->SetParent(target, true);
    customer->Initialize(std::move(factory), reception);
    // This entry is how the event handlers find the desk of a customer; it stays until the order
    // is filled.
    lockedReceptions[customer] = reception;
}

void CustomerQueueController::MoveQueue(HangarReception* reception) {
    auto* queue = customersQueue.Find(reception);
    const auto* points = queuePoints.Find(reception);
    if (!queue || !points) return;
    for (size_t i = 0; i < queue->size(); ++i) {
        HangarCustomer* customer = (*queue)[i].Get();
        if (!customer) continue;
        engine::Tween::Kill(customer->transform());
        const engine::Transform* place = i < points->size() ? (*points)[i].Get() : nullptr;
        // A customer with no place at its index is told to stay where it is now.
        const engine::Vector3 position = place ? place->position() : customer->transform()->position();
        const engine::Ref<HangarCustomer> walker(customer);
        // The delay grows with the index, so the line moves up one after another: at 0.15 s the
        // first goes at once and the third after 0.3 s. The customer may be destroyed in the
        // meantime, hence the checked reference.
        engine::Tween::DelayedCall(float(i) * customersMoveDelay, [walker, position] {
            if (HangarCustomer* c = walker.Get()) c->SetMovementPoint(position);
        }).SetLink(customer->gameObject());
    }
}

// ---- tutorial placements ----

void CustomerQueueController::SendCustomerOnPosition(const engine::Vector3& position, bool isTutorial,
                                                     HangarReception* reception) {
    HangarCustomer* customer = CreateCustomer(reception);
    if (!customer) return;
    if (isTutorial) {
        if (const engine::Transform* spawn = tutorialSpawnPoint.Get()) {
            // CreateCustomer has placed both the object and its agent at a zone spawn point, so
            // both have to be moved to the tutorial one.
            customer->transform()->SetPosition(spawn->position());
            if (engine::NavMeshAgent* agent = customer->Agent()) agent->Warp(spawn->position());
        }
        customer->ForceSetState(HangarCustomer::BehaviourState::PositionApproach);
    }
    customer->SetMovementPoint(position);
    freeCustomers.emplace_back(customer);
}

void CustomerQueueController::ForceSendCustomer(HangarReception* reception,
                                                const HangarCustomer::CustomerOrder& order) {
    if (!reception) return;
    // After this, back() below is a live customer whenever the list is not empty.
    engine::RemoveDead(freeCustomers);
    HangarCustomer* customer = nullptr;
    if (!freeCustomers.empty()) {
        customer = freeCustomers.back().Get();
        freeCustomers.pop_back();
    } else {
        customer = CreateCustomer(reception);
        if (!customer) return;
        if (const engine::Transform* spawn = tutorialSpawnPoint.Get()) {
            customer->transform()->SetPosition(spawn->position());
            if (engine::NavMeshAgent* agent = customer->Agent()) agent->Warp(spawn->position());
        }
    }
    if (const engine::Transform* target = reception->CustomerTargetPoint())
        customer->SetMovementPoint(target->position());
    // The bare index creates an empty queue if there is none; together with the timer it lets
    // Update fill this desk's queue from now on, as after SendCustomer.
    customersQueue[reception];
    newCustomerTimerByReception[reception] = customersSendDelay;
    SendToReception(customer, reception, [order] { return HangarCustomer::Order{order}; });
}

// ---- customers' events ----

engine::Vector3 CustomerQueueController::ExitPoint(const HangarCustomer* customer, HangarReception* reception) const {
    const engine::Vector3 from = customer->transform()->position();
    auto points = spawnPoints.find(ZoneOf(reception));
    if (points == spawnPoints.end()) return from;
    engine::Vector3 nearest = from;
    float best = std::numeric_limits<float>::infinity();
    // Unlike the spawn draw, this looks at all points of the zone, the last one included. At equal
    // distances the earlier point wins.
    for (const engine::Ref<engine::Transform>& point : points->second) {
        const engine::Transform* t = point.Get();
        if (!t) continue;
        const float distance = engine::Math::Distance(from, t->position());
        if (distance < best) {
            best = distance;
            nearest = t->position();
        }
    }
    return nearest;
}

void CustomerQueueController::Customer_OnCustomerOrderFullfilled(HangarCustomer* customer) {
    const engine::Ref<HangarReception>* locked = lockedReceptions.Find(customer);
    // The desk is read before Erase, because locked points into the map entry that Erase removes.
    HangarReception* reception = locked ? locked->Get() : nullptr;
    lockedReceptions.Erase(customer);
    if (!reception) {
        engine::Log::Error("Served customer " + customer->gameObject()->name() + " has no reception");
        return;
    }
    customer->SetMovementPoint(ExitPoint(customer, reception));
    if (SoundService* sounds = ServiceHub::Sound())
        sounds->PlayAtPosition(SoundType::Cash, reception->transform()->position());
    // The money starts one unit above the customer's position.
    reception->AddMoneyFromCustomer(customer->transform()->position() + engine::Vector3{0, 1, 0});
    // Raised last: a listener may send the next customer from inside this call, and by then the
    // old lock is gone and the payment has been handed over.
    OnReceptionReleased.Raise(reception);
}

void CustomerQueueController::Customer_OnReachedTarget(HangarCustomer* customer, HangarCustomer::BehaviourState state) {
    if (state == HangarCustomer::BehaviourState::Exit) {
        customer->OnReachedTarget.Unsubscribe(this, &CustomerQueueController::Customer_OnReachedTarget);
        engine::Destroy(customer->gameObject());
        return;
    }
    // Arrivals in other states, such as a tutorial customer in PositionApproach, need no report.
    if (state != HangarCustomer::BehaviourState::Enter) return;
    const engine::Ref<HangarReception>* locked = lockedReceptions.Find(customer);
    HangarReception* reception = locked ? locked->Get() : nullptr;
    // The desk passed on is null if the customer has no lock or its desk is gone.
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().SendCustomerToReception(reception);
}

}  // namespace game
