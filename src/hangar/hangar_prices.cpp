// Hangar::FillPrices: the remote balance put onto the hangar's items.
//
// The remote lists may leave out an item's first (buy) steps; those are filled in at the front as
// free steps. The fill is made on a copy for each visit, so every entry into the hangar prices the
// steps the same way and the run-time tables stay as parsed.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/analytics_keys.h"
#include "framework/data_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"

namespace game {

namespace {

using PriceLists = std::vector<std::vector<Cost>>;

// The remote list with free steps in front of it when it is shorter than the item's steps.
PriceLists FrontFilled(const PriceLists& remote, int minLevelToUnlcok, size_t stepsCount) {
    PriceLists filled = remote;
    if (minLevelToUnlcok < 1 || filled.size() >= stepsCount) return filled;
    const size_t missing = std::min(size_t(minLevelToUnlcok), stepsCount - filled.size());
    filled.insert(filled.begin(), missing, std::vector<Cost>{Cost{0, Currency::money}});
    return filled;
}

void CopyPrices(const PriceLists& prices, std::vector<ItemUpgradeInfo>& steps) {
    for (size_t i = 0; i < prices.size() && i < steps.size(); ++i) steps[i].upgradeCosts = prices[i];
}

const HangarData::ItemInfo* FindEntry(const std::vector<HangarData::ItemInfo>& entries, const std::string& id) {
    for (const HangarData::ItemInfo& entry : entries)
        if (entry.itemId == id) return &entry;
    return nullptr;
}

void FillReceptionLimits(UpgradableItem& item, const std::vector<int>& limits) {
    std::vector<ItemUpgradeInfo>& steps = item.WorkerUpgrades();
    for (size_t i = 0; i < limits.size() && i < steps.size(); ++i) {
        if (auto* data = steps[i].DataAs<ReceptionWorkerData>()) {
            data->receptionLimit = limits[i];
        } else {
            engine::Log::Error("FillPrices: worker step " + std::to_string(i) + " of " + item.GetName() +
                               " has no ReceptionWorkerData; its limit stays as authored");
        }
    }
}

}  // namespace

void Hangar::FillPrices() {
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    if (!data) return;
    const HangarData::ZonePrices* prices = data->GetHangarRemotePrices(hangarId);
    const HangarData::ReceptionLimits* limits = data->GetRemoteReceptionLimits(hangarId);
    if (zones.empty()) CollectZones();
    if (!prices) return;

    for (HangarZoneController* zone : zones) {
        if (!zone) continue;
        auto zoneEntries = prices->find(zone->ZoneType());
        if (zoneEntries == prices->end()) continue;
        const std::vector<HangarData::ItemInfo>& entries = zoneEntries->second;

        if (const HangarData::ItemInfo* own = FindEntry(entries, analytics::LowerCase(zone->GetName())))
            CopyPrices(FrontFilled(own->upgradePrices, zone->minLevelToUnlcok, zone->UpgradeInfos().size()),
                       zone->UpgradeInfos());

        const std::map<std::string, std::vector<int>>* zoneLimits = nullptr;
        if (limits) {
            auto found = limits->find(zone->ZoneType());
            if (found != limits->end()) zoneLimits = &found->second;
        }

        for (const auto& ref : zone->UpgradableItems()) {
            UpgradableItem* item = ref.Get();
            if (!item) continue;
            const std::string name = analytics::LowerCase(item->GetName());
            const HangarData::ItemInfo* entry = FindEntry(entries, name);
            if (!entry) continue;
            CopyPrices(FrontFilled(entry->upgradePrices, item->minLevelToUnlcok, item->UpgradeInfos().size()),
                       item->UpgradeInfos());
            CopyPrices(entry->workersPrices, item->WorkerUpgrades());
            if (zoneLimits && item->ItemType() == UpgradeItemType::Reception) {
                auto itemLimits = zoneLimits->find(name);
                if (itemLimits != zoneLimits->end()) FillReceptionLimits(*item, itemLimits->second);
            }
            if (Hooks().fillItemBalance) Hooks().fillItemBalance(*this, *zone, *item);
        }
    }
}

}  // namespace game
