// Hangar::FillProfit and the static queries over a hangar's saved progress: the offline income
// turned into stored rewards.
//
// Stored per item, K = zone name + "+" + object name + "_" + hangar number: "RewardOnReception_" K and
// "MoneyOnReception_" K (receptions), "RewardOnOfficeWorker_" K and "MoneyOnOfficeWorker_" K (office
// desks), "RewardOnOilDerrick_" K and "OilDerrick" K (oil pumps). The distribution only adds: a room
// below 0 (a stored reward above the limit) adds nothing and leaves the stored reward as it is.
// Missing balance rows give the item nothing and are logged; a zero count, average or rate gives 0.
// Office desks (OfficeWorkplace) and oil pumps are found by their item kind (CabinetItem, OilDerrick):
// only their stored keys are written here, the items read them when they initialise.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "framework/analytics_keys.h"
#include "framework/data_hub.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/reception_price_settings.h"
#include "hangar/upgradable_item.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace game {
namespace {

// FillProfit writes under these prefixes and the items read them back. The two reception prefixes
// are spelled out again in hangar_reception.cpp, so a change on one side only would leave the
// offline income unread.
constexpr const char* kRewardOnReception = "RewardOnReception_";
constexpr const char* kMoneyOnReception = "MoneyOnReception_";
constexpr const char* kRewardOnOfficeWorker = "RewardOnOfficeWorker_";
constexpr const char* kMoneyOnOfficeWorker = "MoneyOnOfficeWorker_";
constexpr const char* kRewardOnOilDerrick = "RewardOnOilDerrick_";
// This prefix has no underscore at its end, so the zone name follows it directly. Adding one would
// cut the link to counts already stored.
constexpr const char* kOilDerrick = "OilDerrick";

HangarData* HubHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

// Sums and products are worked out in 64 bits and cut to the int range only here, so an oversized
// result sticks at the limit and does not wrap to the other sign.
int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Item key + "_" + hangar number.
std::string StoredKey(const std::string& zoneName, const std::string& objectName, HangarType hangar) {
    // HangarReception builds the same text as ItemId() + "_" + hangar number; the two shapes have
    // to stay equal for the stored values to meet. The names keep their case here, while balance
    // lookups use the lower-case name.
    return zoneName + "+" + objectName + "_" + std::to_string(int(hangar));
}

// A progress value: item level before "+" (or the whole text), worker level after it (0 when absent).
struct ItemLevels {
    int item = 0;
    int worker = 0;
};

// The whole text has to be a number: empty text, "12x", a leading space or a value outside int all
// give nullopt, so a damaged progress entry is not read as a level.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "3+2" gives item 3 and worker 2, and "3" gives item 3 and worker 0. "3+" gives nullopt, because
// the text after the plus is empty, and the callers then skip the item or count it as 0.
std::optional<ItemLevels> ParseLevels(const std::string& value) {
    const size_t plus = value.find('+');
    // Without a plus, find returns npos and substr(0, npos) is the whole text, so one line serves
    // both forms.
    const std::optional<int> item = ParseInt(std::string_view(value).substr(0, plus));
    if (!item) return std::nullopt;
    ItemLevels levels{*item, 0};
    if (plus == std::string::npos) return levels;
    const std::optional<int> worker = ParseInt(std::string_view(value).substr(plus + 1));
    if (!worker) return std::nullopt;
    levels.worker = *worker;
    return levels;
}

// ceil(amount / unit) for a positive unit; 0 for a unit or amount of 0 or less.
int CountOf(int amount, int64_t unit) {
    // The early return also guards the division below. With amount 250 and unit 100 the sum is
    // (250 + 99) / 100 = 3, so a part-filled last box still counts as a box.
    if (unit <= 0 || amount <= 0) return 0;
    return ClampToInt((int64_t(amount) + unit - 1) / unit);
}

// The stored reward raised by `earned`, never beyond `room` and never lowered.
int AddReward(const std::string& key, int64_t earned, int room) {
    // With 80 stored, 50 earned and a room of 20, 20 is added and 100 is stored. The returned
    // value is the new total, not the added part, because the callers work out the box count from
    // everything that is waiting.
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    // std::clamp needs its upper bound to be no less than the lower one, so a negative room is
    // raised to 0 first.
    const int64_t added = std::clamp<int64_t>(earned, 0, std::max(room, 0));
    const int reward = ClampToInt(int64_t(stored) + added);
    engine::PlayerPrefs::SetInt(key, reward);
    return reward;
}

// Only the searched name is lowered; row->name is compared as it is, so a row with capitals in its
// name is not found. Null rows are skipped.
const HangarData::OilInfo* FindOilRow(const std::vector<HangarData::OilInfo*>& rows, const std::string& lowerName) {
    for (const HangarData::OilInfo* row : rows)
        if (row && row->name == lowerName) return row;
    return nullptr;
}

// The room map's walk over a hangar's progress: (zone, zone text, part after "+", value) of every
// key with a "+" whose zone is neither the office nor the laboratory.
template <typename Visit>
std::map<HangarZoneType, int> WalkZoneItems(HangarType hangar, Visit&& visit) {
    // This works from saved progress alone, so it needs no scene objects and can be asked about
    // any hangar number. The price is that receptions have to be recognised by their object name
    // and not by their item kind.
    std::map<HangarZoneType, int64_t> sums;
    for (const auto& [key, value] : Hangar::ReadProgress(hangar)) {
        const size_t plus = key.find('+');
        if (plus == std::string::npos) continue;
        const std::string zoneText = key.substr(0, plus);
        HangarZoneType zone = HangarZoneType::None;
        if (!engine::EnumParse(zoneText, zone)) continue;
        if (zone == HangarZoneType::Cabinet || zone == HangarZoneType::Laboratory) continue;
        // The zone's entry is made before the name test, so a zone with progress but no reception
        // appears in the result with 0, while a zone without any usable key is absent.
        int64_t& sum = sums[zone];
        const std::string part = key.substr(plus + 1);
        if (analytics::LowerCase(part).find("reception") != std::string::npos)
            sum += visit(zone, zoneText, part, value);
    }
    std::map<HangarZoneType, int> result;
    for (const auto& [zone, sum] : sums) result[zone] = ClampToInt(sum);
    return result;
}

}  // namespace

// Returns the room left for more reward, not the limit itself. The meaning of level depends on the
// kind: the receptionist level less 1 for receptions, the item level less 2 for oil pumps, and for
// desks it is only checked for being negative.
int Hangar::GetItemLimit(HangarType hangar, HangarZoneType zone, UpgradeItemType itemType, const std::string& name,
                         int level) {
    HangarData* data = HubHangarData();
    if (!data) return 0;
    const std::string key = StoredKey(engine::EnumName(zone), name, hangar);
    const std::string lowerName = analytics::LowerCase(name);
    switch (itemType) {
        case UpgradeItemType::Reception: {
            const HangarData::ReceptionLimits* limits = data->GetRemoteReceptionLimits(hangar);
            if (!limits || level < 0) return 0;
            const auto zoneLimits = limits->find(zone);
            if (zoneLimits == limits->end()) return 0;
            const auto entry = zoneLimits->second.find(lowerName);
            if (entry == zoneLimits->second.end()) return 0;
            // A level past the end of the list is logged, while a missing zone or reception above
            // returns 0 silently.
            if (size_t(level) >= entry->second.size()) {
                engine::Log::Error("Reception " + key + ": no limit for receptionist level " + std::to_string(level));
                return 0;
            }
            // With limits 100 and 200, level 1 and 150 already stored, the room is 200 - 150 = 50.
            const int64_t room = int64_t(entry->second[size_t(level)]) -
                                 engine::PlayerPrefs::GetInt(std::string(kRewardOnReception) + key, 0);
            return ClampToInt(std::max<int64_t>(room, 0));
        }
        case UpgradeItemType::OilDerrick: {
            const std::optional<std::vector<HangarData::OilInfo*>> rows = data->GetOilBalance(hangar, zone);
            if (!rows || level < 0) return 0;
            const HangarData::OilInfo* row = FindOilRow(*rows, lowerName);
            // Row 0 is never picked: level 0 reads row 1. That is why the bound is tested on level
            // + 1, the same index FillOilPump uses.
            if (!row || size_t(level) + 1 >= row->info.size()) {
                engine::Log::Error("Oil pump " + key + ": no balance row for level " + std::to_string(level));
                return 0;
            }
            // Unlike the reception case, this may be negative when the stored reward exceeds the
            // limit; AddReward treats that as no room.
            return ClampToInt(int64_t(row->info[size_t(level) + 1].limit) -
                              engine::PlayerPrefs::GetInt(std::string(kRewardOnOilDerrick) + key, 0));
        }
        case UpgradeItemType::CabinetItem: {
            const HangarData::CabWorkersBalance* office = data->GetCabWorkersBalance(hangar);
            if (!office || level < 0) return 0;
            const auto entry = office->find(lowerName);
            if (entry == office->end()) {
                engine::Log::Error("Office desk " + key + ": no office balance entry");
                return 0;
            }
            // A desk has one limit for all its levels, and the result may be negative here too.
            return ClampToInt(int64_t(entry->second.limit) -
                              engine::PlayerPrefs::GetInt(std::string(kRewardOnOfficeWorker) + key, 0));
        }
        default:
            return 0;
    }
}

// Adds up the stored rewards, not the box counts, so the result is money. A reception with nothing
// stored adds 0.
std::map<HangarZoneType, int> Hangar::GetSavedMoneyByZone(HangarType hangar) {
    return WalkZoneItems(
        hangar,
        [hangar](HangarZoneType, const std::string& zoneText, const std::string& part, const std::string&) -> int64_t {
            return engine::PlayerPrefs::GetInt(std::string(kRewardOnReception) + StoredKey(zoneText, part, hangar), 0);
        });
}

std::map<HangarZoneType, int> Hangar::GetMaxMoneyByZone(HangarType hangar) {
    return WalkZoneItems(hangar,
                         [hangar](HangarZoneType zone, const std::string&, const std::string& part,
                                  const std::string& value) -> int64_t {
                             const std::optional<ItemLevels> levels = ParseLevels(value);
                             if (!levels) return 0;
                             // The sum is of the room still open, since GetItemLimit takes off
                             // what is stored. A reception without a receptionist passes level -1,
                             // for which GetItemLimit returns 0.
                             return GetItemLimit(hangar, zone, UpgradeItemType::Reception, part, levels->worker - 1);
                         });
}

// Resets only the stored values; the progress and any boxes already standing in a scene are left
// alone. Reward and count are zeroed together so that a later restore does not build boxes with no
// money behind them.
void Hangar::CleanReceptions(HangarType hangar) {
    for (const auto& [key, value] : ReadProgress(hangar)) {
        const size_t plus = key.find('+');
        if (plus == std::string::npos) continue;
        // The whole key is searched, zone name included, and no zone is left out, so this reaches
        // the office and laboratory keys that WalkZoneItems passes over.
        if (analytics::LowerCase(key).find("reception") == std::string::npos) continue;
        const std::string stored = StoredKey(key.substr(0, plus), key.substr(plus + 1), hangar);
        engine::PlayerPrefs::SetInt(std::string(kRewardOnReception) + stored, 0);
        engine::PlayerPrefs::SetInt(std::string(kMoneyOnReception) + stored, 0);
    }
}

namespace {

// The receptions of a zone with a receptionist (worker level above 0) in the progress.
int StaffedReceptions(HangarZoneController& zone, const std::string& zoneName, const Hangar::ItemsProgress& progress) {
    // This is the divisor for a zone's income, so its test has to match the one in FillProfit: a
    // worker level above 0 here is a level of 0 or more there. If the two drifted apart, the
    // shares would no longer fit the receptions that receive them.
    int count = 0;
    for (const engine::Ref<UpgradableItem>& ref : zone.UpgradableItems()) {
        const UpgradableItem* item = ref.Get();
        if (!item || item->ItemType() != UpgradeItemType::Reception) continue;
        const auto entry = progress.find(zoneName + "+" + item->gameObject()->name());
        if (entry == progress.end()) continue;
        const std::optional<ItemLevels> levels = ParseLevels(entry->second);
        if (levels && levels->worker > 0) ++count;
    }
    return count;
}

// level counts from 0 while the price rows count workerLevel from 1, hence the + 1 in the search.
// The first matching row wins.
void FillReception(const UpgradableItem& item, const std::string& key, int level, int room, int share) {
    const auto* reception = dynamic_cast<const HangarReception*>(&item);
    const ReceptionPriceSettings* prices = reception ? reception->Prices() : nullptr;
    const ReceptionPriceSettings::ReceptionPrices* row = nullptr;
    if (prices)
        for (const ReceptionPriceSettings::ReceptionPrices& candidate : prices->Prices())
            if (candidate.workerLevel == level + 1) {
                row = &candidate;
                break;
            }
    // Leaving before AddReward keeps the stored reward and count as they were, still in step with
    // each other.
    if (!row) {
        engine::Log::Error("Reception " + key + ": no price row for receptionist level " + std::to_string(level + 1) +
                           "; no offline income stored");
        return;
    }
    // The average reward of the row stands for the worth of one box. Rewards of 10, 20 and 30
    // average 20, so a stored total of 50 is shown as 3 boxes.
    int64_t sum = 0;
    for (const ReceptionPriceSettings::ItemPrice& price : row->itemsPrices) sum += price.reward;
    const int64_t average = row->itemsPrices.empty() ? 0 : sum / int64_t(row->itemsPrices.size());
    const int reward = AddReward(kRewardOnReception + key, share, room);
    // The count is derived anew from the whole reward and replaces the old one. It has no upper
    // bound here; HangarReception::RestoreStack cuts it to what the stack holds.
    engine::PlayerPrefs::SetInt(kMoneyOnReception + key, CountOf(reward, average));
}

void FillOfficeDesk(const HangarData::CabWorkerInfo& desk, const std::string& key, int room, int seconds) {
    if (desk.coeffs.empty()) {
        engine::Log::Error("Office desk " + key + ": the office balance has no factors; no offline income stored");
        return;
    }
    // Only the first factor is used, whatever the desk's level.
    const float factor = desk.coeffs.front();
    const int64_t moneyPerBox = int64_t(std::floor(factor * float(desk.money)));
    // Only completed payouts count: 150 seconds at a rate of 60 give 2. A rate of 0 or less gives
    // none, which also avoids a division by zero.
    const int64_t payouts = desk.rate > 0 ? seconds / desk.rate : 0;
    // Rounding down happens once, on the total. With factor 1.25, money 10 and 2 payouts, a box is
    // worth 12 but 25 is earned, and CountOf then gives 3 boxes for 25.
    const int64_t earned = int64_t(std::floor(factor * float(payouts * desk.money)));
    const int reward = AddReward(kRewardOnOfficeWorker + key, earned, room);
    engine::PlayerPrefs::SetInt(kMoneyOnOfficeWorker + key, CountOf(reward, moneyPerBox));
}

// The caller must have checked that level + 1 is inside row.info. That makes the index below valid
// and also guarantees the average does not divide by zero.
void FillOilPump(const HangarData::OilInfo& row, const std::string& key, int level, int room, int seconds) {
    const OilDerrickData& current = row.info[size_t(level) + 1];
    // The average runs over all rows, filler rows included, not just the current one. With oil
    // rates 0, 10 and 20 it is 10; at level 1 a rate of 30 over 100 seconds gives 3 payouts of 20,
    // so 60 earned on an empty store makes 6 boxes.
    int64_t sum = 0;
    for (const OilDerrickData& step : row.info) sum += step.oilRate;
    const int64_t average = sum / int64_t(row.info.size());
    // A filler row (rate 0) earns nothing.
    const int64_t payouts = current.rate > 0 ? int64_t(std::floor(double(seconds) / double(current.rate))) : 0;
    const int reward = AddReward(kRewardOnOilDerrick + key, payouts * current.oilRate, room);
    engine::PlayerPrefs::SetInt(kOilDerrick + key, CountOf(reward, average));
}

}  // namespace

// Needs zones to be collected already, and has to run before the items initialise, as they read
// the stored values then. Nothing here marks income as paid: a second call with the same service
// results adds it again, up to the room.
void Hangar::FillProfit() {
    HangarService* service = ServiceHub::Hangar();
    const std::map<HangarZoneType, int> income =
        service ? service->GetHangarProfitByZone(HangarId(), false) : std::map<HangarZoneType, int>{};
    const ItemsProgress progress = ReadProgress(HangarId());
    if (progress.empty()) return;
    // Without a service the time is 0 and the income map is empty. Receptions are then skipped,
    // while desks and pumps earn 0 but still have their box counts worked out again.
    const int seconds = service ? service->GetSecondsAfterHangarLeft(HangarId()) : 0;
    HangarData* data = HubHangarData();
    const HangarData::CabWorkersBalance* office = data ? data->GetCabWorkersBalance(HangarId()) : nullptr;

    for (HangarZoneController* zone : zones) {
        if (!zone) continue;
        const HangarZoneType zoneType = zone->ZoneType();
        const std::string zoneName = engine::EnumName(zoneType);

        // Whole division drops the remainder: 100 among 3 staffed receptions gives 33 each. The
        // test for 0 staffed guards the division.
        int share = 0;
        if (const auto zoneIncome = income.find(zoneType); zoneIncome != income.end())
            if (const int staffed = StaffedReceptions(*zone, zoneName, progress); staffed != 0)
                share = zoneIncome->second / staffed;
        const std::optional<std::vector<HangarData::OilInfo*>> oilRows =
            data ? data->GetOilBalance(HangarId(), zoneType) : std::nullopt;

        for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems()) {
            const UpgradableItem* item = ref.Get();
            if (!item) continue;
            const UpgradeItemType kind = item->ItemType();
            // Items without a source of income are dropped before any lookup, so GetItemLimit does
            // not log errors about balance that was not delivered. A share of 0 leaves a
            // reception's stored values untouched.
            const bool handled = (kind == UpgradeItemType::Reception && share != 0) ||
                                 (kind == UpgradeItemType::CabinetItem && office) ||
                                 (kind == UpgradeItemType::OilDerrick && oilRows);
            if (!handled) continue;
            const std::string& name = item->gameObject()->name();
            const auto entry = progress.find(zoneName + "+" + name);
            if (entry == progress.end()) continue;
            const std::optional<ItemLevels> levels = ParseLevels(entry->second);
            if (!levels) continue;
            // Receptions earn by their receptionist, the others by their own level. Progress "3"
            // on a pump gives level 1 and so row 2; item level 1 gives -1 and is skipped, so desks
            // and pumps start to earn at item level 2.
            const int level = kind == UpgradeItemType::Reception ? levels->worker - 1 : levels->item - 2;
            if (level < 0) continue;
            const int room = GetItemLimit(HangarId(), zoneType, kind, name, level);
            const std::string key = StoredKey(zoneName, name, HangarId());
            const std::string lowerName = analytics::LowerCase(name);

            if (kind == UpgradeItemType::Reception) {
                FillReception(*item, key, level, room, share);
            } else if (kind == UpgradeItemType::CabinetItem) {
                // A missing entry is logged by GetItemLimit.
                if (const auto desk = office->find(lowerName); desk != office->end())
                    FillOfficeDesk(desk->second, key, room, seconds);
            } else {
                // A missing row or level is logged by GetItemLimit.
                const HangarData::OilInfo* row = FindOilRow(*oilRows, lowerName);
                // GetItemLimit returns 0 for a missing row but does not stop the flow, so the
                // bound is tested again before FillOilPump indexes the row.
                if (row && size_t(level) + 1 < row->info.size()) FillOilPump(*row, key, level, room, seconds);
            }
        }
    }
}

}  // namespace game
