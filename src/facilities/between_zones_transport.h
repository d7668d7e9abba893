// BetweenZonesTransport: the transport to the next hangar, an upgradable item (kind ZoneTransport)
// whose steps are paid with boxes. Each step shows an order in its bubble; the player carries boxes
// to its order target, and when the order is complete the next step is taken at no cost. The last
// step unlocks the next hangar; from then on walking up to the transport opens the map.
//
// Deliveries are summed over all steps since the transport was first built and never cleared: each
// step's order counts are totals per box type, so the remaining order is the step's order minus
// everything delivered. Stored: "CollectedItems_" + item id + "_" + hangar number, a JSON array of
// {"count", "itemType" (box type number)}; an unreadable text is logged and read as an empty list.
// The hangar keeps the transport as its `transport`. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "hangar/hangar_customer.h"
#include "hangar/upgradable_item.h"
#include "platform/core/object.h"
#include "platform/scene/transform.h"

namespace game {

class CustomerBoxesTarget;
class CustomerOrderPopup;

class BetweenZonesTransport : public UpgradableItem {
public:
    using CustomerOrder = HangarCustomer::CustomerOrder;

    // The order that leads from this step to the next (the last step has none).
    class ZonesTransportData : public HangarUpgradeData {
    public:
        std::vector<CustomerOrder> order;

        std::string KindName() const override { return "ZonesTransportData"; }
        static void Describe(engine::Fields<ZonesTransportData>& f) { f("order", &ZonesTransportData::order); }
    };

    static constexpr const char* CollectedItemsPrefix = "CollectedItems_";
    static constexpr float BubbleHideDuration = 0.3f;

    // ---- authored ----
    HangarType nextHangar = HangarType::None;
    engine::Ref<engine::Transform> orderPopupRoot;
    std::string analyticsKey;
    std::string uiName;

    // ---- state ----
    engine::Ref<CustomerBoxesTarget> customerBoxesTarget;
    std::vector<CustomerOrder> currentOrder;
    engine::Ref<CustomerOrderPopup> popup;
    std::string prefsKey;
    std::vector<CustomerOrder> collectedItems;

    BetweenZonesTransport();
    ~BetweenZonesTransport() override;

    HangarType NextHangar() const { return nextHangar; }
    const std::string& UIName() const { return uiName; }
    // upgradeLevel / number of steps (0 for a transport without steps).
    float Progress() const;
    // The stored JSON text of the deliveries.
    std::string CollectedItems() const;
    void SetCollectedItems(const std::string& value);

    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void CustomUpgradeActions(bool isForceUpgrade, bool isAuto) override;
    void FullUpgradeAction(bool isForceUpgrade, bool isAuto) override;
    void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius) override;
    void MoneyService_OnMoneyUpdated(int amount, Currency currency) override;

    // Debug: pays the next step's costs to the player and takes it as a purchase.
    void CompleteUpgradeState();
    void ForceFullUpgrade();

    void Target_OnBoxAdded(BoxType type);
    void Target_OnOrderFullfilled();

    void OnDestroy() override;

    static void Describe(engine::Fields<BetweenZonesTransport>& f) {
        f.Inherit<UpgradableItem>()("nextHangar", &BetweenZonesTransport::nextHangar)(
            "orderPopupRoot", &BetweenZonesTransport::orderPopupRoot)(
            "analyticsKey", &BetweenZonesTransport::analyticsKey)("uiName", &BetweenZonesTransport::uiName);
    }

private:
    void LoadCollectedItems();
    void StoreCollectedItems();
    void DisableIndication();
    void RefreshTargetTypes();
    void RefreshBubble();
    void TakeNextStep();
    std::string HangarName() const;
};

}  // namespace game
