/*
 * Ties the mood of an office's workplaces to how much of the rest of the zone is unlocked.
 * Initialize sorts the zone's items into workplaces and itemsToCount and subscribes to their
 * upgrades. Each upgrade recomputes the unlocked share of itemsToCount, hands it to every
 * workplace and reports progress to analytics. The same two lists serve the searches for the
 * cheapest item still locked.
 */
#include "facilities/cabinet_zone.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "framework/analytics_keys.h"
#include "framework/service_hub.h"
#include "hangar/hangar_service.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

constexpr const char* kOfficeUpgradeEvent = "office_upgrade";

// The money value of the item's next step; INT_MAX for an item without a next step.
int NextMoneyCost(const UpgradableItem& item) {
    if (item.IsFullyUpgraded()) return INT_MAX;
    for (const Cost& cost : item.NextUpgradeCost())
        if (cost.currency == Currency::money) return cost.value;
    // A step with costs only in other currencies counts as 0 and therefore ranks ahead of those
    // with a money price.
    return 0;
}

template <typename T>
T* Cheapest(const std::vector<engine::Ref<T>>& items) {
    T* best = nullptr;
    int bestCost = INT_MAX;
    for (const engine::Ref<T>& ref : items) {
        T* item = ref.Get();
        if (!item || item->IsUnlocked() || item->IsFullyUpgraded()) continue;
        const int cost = NextMoneyCost(*item);
        // The strict comparison keeps the first of equal prices: with 300, 100 and 100 the second
        // item wins. The result is null when no locked item is left.
        if (!best || cost < bestCost) {
            best = item;
            bestCost = cost;
        }
    }
    return best;
}

template <typename T>
int OpenCount(const std::vector<engine::Ref<T>>& items, const UpgradableItem* except) {
    return int(std::count_if(items.begin(), items.end(), [except](const engine::Ref<T>& ref) {
        // Passing null as except leaves nothing out, since item is already known to be non-null.
        const T* item = ref.Get();
        return item && item != except && item->IsUnlocked();
    }));
}

}  // namespace

void CabinetZone::Initialize(const ProgressMap& progressMap, const ZoneInfo& info) {
    HangarZoneController::Initialize(progressMap, info);
    // Clears subscriptions from an earlier Initialize before the loop below adds them again;
    // otherwise one upgrade could be reported twice.
    StopListening();
    workplaces.clear();
    itemsToCount.clear();
    for (const engine::Ref<UpgradableItem>& ref : UpgradableItems()) {
        UpgradableItem* item = ref.Get();
        if (!item) continue;
        if (auto* desk = dynamic_cast<OfficeWorkplace*>(item)) workplaces.emplace_back(desk);
    }
    for (const engine::Ref<UpgradableItem>& ref : UpgradableItems()) {
        UpgradableItem* item = ref.Get();
        if (!item) continue;
        item->OnItemUpgraded.Subscribe(this, &CabinetZone::OnItemUpgrade);
        if (!dynamic_cast<OfficeWorkplace*>(item)) itemsToCount.emplace_back(item);
    }
    // Gives the workplaces their starting value without waiting for the first upgrade.
    UpdateWorkspaceStatus();
}

float CabinetZone::Happiness() const {
    // With nothing to count there is no share, so the workplaces receive NaN, for which <, > and
    // == are all false. Otherwise 3 unlocked out of 4 gives 0.75.
    if (itemsToCount.empty()) return std::numeric_limits<float>::quiet_NaN();
    return float(OpenCount(itemsToCount, nullptr)) / float(itemsToCount.size());
}

void CabinetZone::UpdateWorkspaceStatus() {
    const float happiness = Happiness();
    for (const engine::Ref<OfficeWorkplace>& ref : workplaces)
        if (OfficeWorkplace* desk = ref.Get()) desk->UpdateHappyStatus(happiness);
}

void CabinetZone::OnItemUpgrade(UpgradableItem* item, const std::string&, bool) {
    UpdateWorkspaceStatus();
    if (!item || !item->IsUnlocked()) return;
    const bool isClerk = dynamic_cast<OfficeWorkplace*>(item) != nullptr;
    // The upgraded item is left out of its own count: unlocking the third of 5 workplaces sends 2
    // and 5.
    const int others = isClerk ? OpenCount(workplaces, item) : OpenCount(itemsToCount, item);
    const int total = isClerk ? int(workplaces.size()) : int(itemsToCount.size());
    HangarService* hangars = ServiceHub::Hangar();
    const HangarType hangar = hangars ? hangars->LastVisitedHangar() : HangarId();
    engine::Vantro::trackTagEvent(kOfficeUpgradeEvent, analytics::LowerCase(engine::EnumName(hangar)), others, total,
                                  isClerk ? "clerk" : "decor", analytics::LowerCase(item->GetName()));
}

OfficeWorkplace* CabinetZone::GetCheapestWorkplace() const { return Cheapest(workplaces); }

UpgradableItem* CabinetZone::GetCheapestUpgrade() const { return Cheapest(itemsToCount); }

void CabinetZone::OnDestroy() {
    // Runs before the base teardown because it still walks UpgradableItems().
    StopListening();
    HangarZoneController::OnDestroy();
}

void CabinetZone::StopListening() {
    for (const engine::Ref<UpgradableItem>& ref : UpgradableItems())
        if (UpgradableItem* item = ref.Get()) item->OnItemUpgraded.Unsubscribe(this, &CabinetZone::OnItemUpgrade);
}

}  // namespace game
