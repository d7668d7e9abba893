// HangarCustomer: a customer walking on the navigation mesh to a reception desk, ordering boxes,
// taking them one by one and paying through the desk; CustomerOrderPopup, its order bubble.
//
// The queue (CustomerQueueController) creates customers from templates and sends them to desks
// with Initialize; the customer draws its order from the given factory when it arrives, opens its
// CustomerBoxesTarget for the ordered kinds, and raises OnCustomerOrderFullfilled once the last box
// has landed (one second later, unscaled, when it has an animator). OnReachedTarget reports the
// arrival at a desk (Enter, after ordering) and at the exit point (Exit; the listener destroys it).
//
// A customer owns its bubble, its on-screen checker and its animation controller; it only refers to
// its desk. While walking it re-checks every TimeToCheckCamera seconds whether it is on screen,
// until it is seen; an order placed off screen gets its bubble when the customer comes on screen.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "framework/sound_service.h"
#include "platform/anim/animator.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class CustomerBoxesTarget;
class CustomerOrderPopup;
class HangarCustomeAnimationController;
class HangarReception;
class IsItemOnScreenChecker;

// The customer models a zone can spawn.
enum class CustomerType : int {
    None = 0,
    Capsule = 1,
    Cube = 2,
    Sphere = 3,
    Pickup1 = 4,
    Pickup2 = 5,
    Pickup3 = 6,
    VIP = 7,
    Boat1 = 8,
    Boat2 = 9,
    Boat3 = 10,
};
ENGINE_ENUM(CustomerType, None, Capsule, Cube, Sphere, Pickup1, Pickup2, Pickup3, VIP, Boat1, Boat2, Boat3)

class HangarCustomer : public engine::Component {
public:
    enum class BehaviourState : int {
        None = 0,
        Enter = 1,             // walking to the desk
        Wait = 2,              // at the desk with an order
        Exit = 3,              // walking away after payment
        InQueue = 4,           // standing in or walking along the queue
        PositionApproach = 5,  // the tutorial's walk to a free position
        MoneyDance = 6,        // the tutorial's dance with money in hand
        ReceptionBlocked = 7,  // at a full desk, waiting without ordering
    };

    // One line of an order. JSON: {"count": n, "itemType": <box type number>}.
    struct CustomerOrder {
        int count = 0;  // boxes still wanted; lowered as each box takes off towards the customer
        BoxType itemType = BoxType::None;

        bool operator==(const CustomerOrder&) const = default;
        static void Describe(engine::Fields<CustomerOrder>& f) {
            f("count", &CustomerOrder::count)("itemType", &CustomerOrder::itemType);
        }
    };
    using Order = std::vector<CustomerOrder>;
    using OrderFactory = std::function<Order()>;

    engine::Event<HangarCustomer*> OnCustomerOrderFullfilled;
    engine::Event<HangarCustomer*, BehaviourState> OnReachedTarget;
    float TimeToCheckCamera = 0.2f;
    int WalkHash = engine::Animator::StringToHash("isWalking");
    int HelloHash = engine::Animator::StringToHash("sayingHello");
    int OrderReceivedHash = engine::Animator::StringToHash("orderReceived");
    int DancingHash = engine::Animator::StringToHash("isHappyDancing");
    engine::Ref<engine::Transform> popupRoot;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> boxesTargetCollider;
    std::vector<engine::Ref<engine::Transform>> moneyRoots;
    bool shouldDestroyBoxes = true;
    game::Currency currency = game::Currency::money;
    engine::Ref<CustomerBoxesTarget> customerBoxesTarget;
    float currentTime = -1;
    engine::Ref<IsItemOnScreenChecker> onScreenChecker;
    engine::Ref<HangarCustomeAnimationController> animationController;
    engine::Ref<CustomerOrderPopup> popup;
    BehaviourState currentState = BehaviourState::None;
    engine::Vector3 targetPos{0, 0, 0};
    OrderFactory getOrderAction;
    engine::Ref<HangarReception> targetReception;
    std::optional<engine::Vector3> waitingPosition;
    std::optional<std::vector<engine::Ref<engine::GameObject>>> itemsInHands;
    bool shouldCreapePopup = false;
    std::vector<SoundType> soundTypes{SoundType::ClientApproach1, SoundType::ClientApproach2,
                                      SoundType::ClientApproach3};

    const Order& CurrentOrder() const { return currentOrder_; }
    Order& CurrentOrder() { return currentOrder_; }
    void SetCurrentOrder(Order order) { currentOrder_ = std::move(order); }
    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    game::Currency Currency() const { return currency; }
    BehaviourState CurrentState() const { return currentState; }

    // Sent to a desk: stores the factory and the desk, state Enter, re-check countdown armed.
    void Initialize(OrderFactory orderAction, HangarReception* target);
    // Walks to `position` (ending a money dance first). The state is not changed.
    void SetMovementPoint(const engine::Vector3& position);
    void ForceSetState(BehaviourState state);
    // Makes the order bubble under popupRoot and fills it with the current order.
    virtual void InitPopup();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<HangarCustomer>& f) {
        f("TimeToCheckCamera", &HangarCustomer::TimeToCheckCamera)("popupRoot", &HangarCustomer::popupRoot)(
            "agent", &HangarCustomer::agent)("animator", &HangarCustomer::animator)(
            "boxesTargetCollider", &HangarCustomer::boxesTargetCollider)("moneyRoots", &HangarCustomer::moneyRoots)(
            "shouldDestroyBoxes", &HangarCustomer::shouldDestroyBoxes)("currency", &HangarCustomer::currency);
    }

protected:
    // Arms the on-screen re-check countdown.
    void ArmCameraCheck() { currentTime = TimeToCheckCamera; }
    bool IsCameraCheckedState(BehaviourState state) const;

private:
    void HoldStill();
    void UpdateCameraCheck();
    void CheckArrival();
    void StartMoneyDance();
    void StopMoneyDance();
    void ArriveAtReception();
    void PlaceOrder();
    void RefreshOpenTypes();
    void FinishOrder();

    void CustomerBoxesTarget_OnBoxAdded(BoxType type);
    void CustomerBoxesTarget_OnOrderFullfilled();
    void OnScreenChecker_OnInsideCameraStateChanged(bool isOnScreen);

    Order currentOrder_;
};

ENGINE_ENUM(HangarCustomer::BehaviourState, None, Enter, Wait, Exit, InQueue, PositionApproach, MoneyDance,
            ReceptionBlocked)

// The order bubble: one cell per ordered kind, showing "x" and the count still wanted.
class CustomerOrderPopup : public engine::Component {
public:
    engine::Ref<engine::Transform> ordersRoot;
    engine::Template orderItemCell;
    std::map<BoxType, engine::Ref<engine::GameObject>> cells;
    float defaultCellWidth = 0;

    // Cells for the lines (created or updated in order); cells of kinds no longer ordered are removed.
    void FillOrder(const HangarCustomer::Order& order);

    void Awake() override;

    static void Describe(engine::Fields<CustomerOrderPopup>& f) {
        f("ordersRoot", &CustomerOrderPopup::ordersRoot)("orderItemCell", &CustomerOrderPopup::orderItemCell);
    }

private:
    engine::GameObject* CreateCell(BoxType type);
    void SetCell(engine::GameObject* cell, int count) const;
};

// Authored: the spawn (and exit) points of one zone's customers.
struct CustomersSpawnPointsByZone {
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    HangarZoneType zoneType = HangarZoneType::None;

    static void Describe(engine::Fields<CustomersSpawnPointsByZone>& f) {
        f("spawnPoints", &CustomersSpawnPointsByZone::spawnPoints)("zoneType", &CustomersSpawnPointsByZone::zoneType);
    }
};

}  // namespace game
