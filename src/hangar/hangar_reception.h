// HangarReception: a reception desk, an upgradable item whose customers order and pay at it, with
// its money stack.
//
// When a customer orders, the desk fixes the order's price from its price table for the current
// receptionist level (precalculatedReward); when the order is fulfilled the price joins the stored
// reward and one money box flies onto the stack. The stack credits the stored reward when the player
// collects it, and the desk resets its stored amounts. The box count and the reward are stored
// separately ("MoneyOnReception_" / "RewardOnReception_" + item id + "_" + hangar number): the boxes
// are a picture of the money, the reward is the amount. With remote receptionsLimit 1, a desk whose
// reward reaches its receptionist's limit is full: it shows an indicator and customers stop ordering
// there until it is collected.
//
// The desk owns its indicator and the boxes it rebuilds at restore; the stack and the points are
// authored children. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hangar/hangar_customer.h"
#include "hangar/reception_money_stack.h"
#include "hangar/reception_price_settings.h"
#include "hangar/upgradable_item.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

class HangarReception : public UpgradableItem {
public:
    // The desk's step record: a plain item step.
    class ReceptionData : public HangarUpgradeData {
    public:
        std::string KindName() const override { return "ReceptionData"; }
        static void Describe(engine::Fields<ReceptionData>&) {}
    };
    using Order = HangarCustomer::Order;
    using BoxList = BoxesHolderBase::BoxList;

    // At most this many restored boxes fly onto the stack; the rest are placed at once afterwards.
    static constexpr int MaxRestoreFlights = 20;

    // (desk, full) when the full indicator is shown / removed.
    engine::Event<HangarReception*, bool> OnFilledStateChanged;
    engine::Ref<engine::Transform> customerTargetPoint;
    engine::Ref<engine::Transform> workerTargetPoint;
    engine::Ref<ReceptionMoneyStack> moneyStack;
    std::vector<engine::Ref<engine::Transform>> queuePoints;
    ReceptionPriceSettings* prices = nullptr;
    engine::Ref<engine::Transform> filledIndicatorRoot;
    BoxList pendingBoxes;
    int precalculatedReward = 0;
    int currentCapacity = 0;
    engine::Ref<engine::GameObject> filledObject;
    bool isForcelyFilled = false;
    std::string prefsId;

    engine::Transform* CustomerTargetPoint() const { return customerTargetPoint.Get(); }
    engine::Transform* WorkerTargetPoint() const { return workerTargetPoint.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& QueuePoints() const { return queuePoints; }
    ReceptionPriceSettings* Prices() const { return prices; }
    ReceptionMoneyStack* MoneyStack() const { return moneyStack.Get(); }
    const std::optional<Order>& CurrentOrder() const { return currentOrder_; }

    // Stored values (preference store, ints, default 0).
    int MoneyCount() const;
    void SetMoneyCount(int value);
    int MoneyReward() const;
    void SetMoneyReward(int value);
    int MoneyCountObsolete() const;
    int MoneyRewardObsolete() const;
    std::string MoneyCountKey() const;
    std::string MoneyRewardKey() const;

    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    // The stack's analytics place: the zone part of the item id, in lower case, + "_reception".
    void InitWithZoneInfo(const ZoneInfo& info);
    // Stores the order of the customer now at the desk; an order (not none) adds its price to the
    // reward still to be paid.
    void SetOrder(const std::optional<Order>& order);
    // The payment: a money box from `customerPosition` onto the stack, the price into the reward.
    void AddMoneyFromCustomer(const engine::Vector3& customerPosition);
    bool IsMaxCapacityReached() const;
    // The stack's amount: (MoneyReward, money).
    std::pair<int, game::Currency> EnrollCurrentMoney() const;
    // The money drone: the stack's money goes without credit, the desk is emptied.
    void ForceDestroyMoney();
    // The tutorial: the desk counts as full and shows it.
    void ForceSetFilled();
    // The price the order would add at the current receptionist level.
    int CalculateOrderPrice(const Order& order) const;

    void WorkerUpgrader_OnWorkerUpgraded(int upgradeLevel, bool isForce) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<HangarReception>& f) {
        f.Inherit<UpgradableItem>()("customerTargetPoint", &HangarReception::customerTargetPoint)(
            "workerTargetPoint", &HangarReception::workerTargetPoint)("moneyStack", &HangarReception::moneyStack)(
            "queuePoints", &HangarReception::queuePoints)("prices", &HangarReception::prices)(
            "filledIndicatorRoot", &HangarReception::filledIndicatorRoot);
    }

private:
    void MigrateObsoleteKeys();
    void RestoreStack();
    Box* CreateMoneyBox(engine::Transform* parent, const engine::Vector3& position) const;
    void ShowFilledState();
    void MoneyStack_OnMoneyEnrolled();
    const ReceptionPriceSettings::ReceptionPrices* PriceRow() const;
    int ReceptionistLevel() const;

    std::optional<Order> currentOrder_;
};

}  // namespace game
