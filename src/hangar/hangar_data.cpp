/*
 * Turns the text tables of the remote configuration into run-time balance data and answers lookups
 * on that data, on the authored rows and on the saved upgrade progress. FillRemoteBalance passes
 * each table to its own guarded step; the helpers report bad data by throwing, which ends that
 * step and lets the next one run. Most steps convert a table whole through ReadTable, while
 * reception prices, item prices and drop weights go through their own Fill methods, which change
 * their targets piece by piece. The balance getters return pointers into the stored tables, so
 * such a pointer must not be kept across another fill. Templates are loaded by path on request,
 * and the cached ones stay in the asset's members.
 */
#include "hangar/hangar_data.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "framework/remote_config.h"
#include "framework/stored_enum.h"
#include "hangar/hangar_customer.h"
#include "hangar/reception_price_settings.h"
#include "hangar/worker_type.h"
#include "hangar/zone_items_drop_settings.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace game {
namespace {

// These keys address values already saved in the preferences. With a different spelling the old
// values are no longer found and the getters fall back to their defaults.
constexpr const char* kUpgradesCountSaved = "UpgradesCountSaved";
constexpr const char* kLastUpgradedZone = "LastUpgradedZone";
constexpr const char* kLastUpgradedHangar = "LastUpgradedHangar";

// A step of the remote parse that cannot go on.
struct BalanceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one parse step; any failure inside it logs the step's line and ends the step.
void Guarded(const char* message, const std::function<void()>& step) {
    // Catching std::exception covers BalanceError as well as what the standard library throws,
    // such as std::stoi on a level key that is not a number. Nothing is rolled back: whatever the
    // step changed before the throw stays changed. The exception's own text is dropped and only
    // the fixed line is logged.
    try {
        step();
    } catch (const std::exception&) {
        engine::Log::Info(message);
    }
}

// The table as JSON; nullopt for a table that parses to nothing ("null", an empty text). Throws
// when the text does not parse.
std::optional<engine::Json> ParseTable(const std::string& text) {
    // Blank text leaves here before the parser sees it, so an empty table ends its step quietly
    // instead of logging an error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed) throw BalanceError(parsed.error);
    if (parsed.value.is_null()) return std::nullopt;
    // The value is a member of a local object, so without the explicit move the whole JSON tree
    // would be copied.
    return std::move(parsed.value);
}

// Reads a whole table into `value`; nullopt for a table that parses to nothing. Throws on any
// parse or conversion error.
template <typename T>
std::optional<T> ReadTable(const std::string& text) {
    std::optional<engine::Json> json = ParseTable(text);
    if (!json) return std::nullopt;
    // The result is built aside and handed over only when complete, so a failed conversion cannot
    // leave a caller with half a table.
    T value{};
    const std::string error = engine::FromJson(*json, value);
    if (!error.empty()) throw BalanceError(error);
    return value;
}

// Turns a table key into its enum value. An unknown name throws instead of being skipped, so one
// bad key ends the whole step.
template <typename E>
E KeyOf(const std::string& text) {
    E value{};
    if (!engine::EnumParse(text, value, true)) throw BalanceError("unknown key \"" + text + "\"");
    return value;
}

// Checks the node and passes the same reference through, which lets the check sit inside a loop
// header. The result lives only as long as the JSON tree it came from.
const engine::Json& ObjectOf(const engine::Json& json) {
    if (!json.is_object()) throw BalanceError("an object expected");
    return json;
}

// The part of a reception price asset's name that its remote key contains.
std::string PriceAssetNamePart(std::string name) {
    // Each occurrence of the suffix is removed, then the text after the last "Reception" is kept:
    // "FirstReception2_PriceSettings" becomes "FirstReception2" and then "2". A name without
    // "Reception" loses its first 8 characters instead, so "Counter_Desk" gives "Desk".
    static const std::string kSuffix = "_PriceSettings";
    for (size_t at = name.find(kSuffix); at != std::string::npos; at = name.find(kSuffix))
        name.erase(at, kSuffix.size());
    static const std::string kReception = "Reception";
    const size_t last = name.rfind(kReception);
    if (last != std::string::npos) return name.substr(last + kReception.size());
    // substr(8) needs at least 8 characters. Exactly 8 is accepted and gives an empty part, which
    // every key contains.
    if (name.size() < 8) throw BalanceError("price asset name too short: " + name);
    return name.substr(8);
}

// Converts one step's price texts in their order. It is all or nothing: one bad text throws and
// the costs converted before it are discarded. An empty list gives an empty cost list.
std::vector<Cost> CostsOf(const std::vector<std::string>& texts) {
    std::vector<Cost> costs;
    for (const std::string& text : texts) {
        std::optional<Cost> cost = Cost::FromText(text);
        if (!cost) throw BalanceError("bad price \"" + text + "\"");
        costs.push_back(*cost);
    }
    return costs;
}

}  // namespace

// In this and the other Describe methods the quoted text is the field's name in the data. A member
// can be renamed freely, but its quoted name has to stay in step with the tables.
void OilDerrickData::Describe(engine::Fields<OilDerrickData>& f) {
    f("limit", &OilDerrickData::limit)("oilRate", &OilDerrickData::oilRate)("currency", &OilDerrickData::currency)(
        "rate", &OilDerrickData::rate);
}

void ExchangeData::Describe(engine::Fields<ExchangeData>& f) {
    f("start", &ExchangeData::start)("target", &ExchangeData::target)("exchangeRate", &ExchangeData::exchangeRate)(
        "amount", &ExchangeData::amount)("rwAmount", &ExchangeData::rwAmount);
}

void HangarData::RwRewardByLevel::Describe(engine::Fields<RwRewardByLevel>& f) {
    f("level", &RwRewardByLevel::level)("reward", &RwRewardByLevel::reward);
}
void HangarData::RwSettingsByRoom::Describe(engine::Fields<RwSettingsByRoom>& f) {
    f("hangarType", &RwSettingsByRoom::hangarType)("zoneType", &RwSettingsByRoom::zoneType)(
        "settings", &RwSettingsByRoom::settings);
}
void HangarData::ProfitBalance::Describe(engine::Fields<ProfitBalance>& f) {
    f("hangar", &ProfitBalance::hangar)("zone", &ProfitBalance::zone)("profit", &ProfitBalance::profit);
}
void HangarData::ReceptionInfoByZone::Describe(engine::Fields<ReceptionInfoByZone>& f) {
    f("hangarType", &ReceptionInfoByZone::hangarType)("zoneType", &ReceptionInfoByZone::zoneType)(
        "receptionPriceSettings", &ReceptionInfoByZone::receptionPriceSettings);
}
void HangarData::ZoneInfoByZone::Describe(engine::Fields<ZoneInfoByZone>& f) {
    f("hangarType", &ZoneInfoByZone::hangarType)("zoneType", &ZoneInfoByZone::zoneType)(
        "zonesDropSettings", &ZoneInfoByZone::zonesDropSettings);
}
void HangarData::CustomerData::Describe(engine::Fields<CustomerData>& f) {
    f("customer", &CustomerData::customer)("path", &CustomerData::path);
}
void HangarData::WorkerData::Describe(engine::Fields<WorkerData>& f) {
    f("worker", &WorkerData::worker)("path", &WorkerData::path);
}
void HangarData::SwitchablePopupData::Describe(engine::Fields<SwitchablePopupData>& f) {
    f("popupType", &SwitchablePopupData::popupType)("popupTemplate", &SwitchablePopupData::popupTemplate);
}
void HangarData::ColorByZone::Describe(engine::Fields<ColorByZone>& f) {
    f("zoneType", &ColorByZone::zoneType)("color", &ColorByZone::color);
}
// Prices are read as plain texts here, and FillItemPrices turns them into Cost values. ItemInfo is
// filled only by that conversion, so it has no description of its own.
void HangarData::ItemInfoShort::Describe(engine::Fields<ItemInfoShort>& f) {
    f("itemId", &ItemInfoShort::itemId)("upgradePrices", &ItemInfoShort::upgradePrices)("workersPrices",
                                                                                        &ItemInfoShort::workersPrices);
}
void HangarData::CabWorkerInfo::Describe(engine::Fields<CabWorkerInfo>& f) {
    f("coeffs", &CabWorkerInfo::coeffs)("money", &CabWorkerInfo::money)("rate", &CabWorkerInfo::rate)(
        "limit", &CabWorkerInfo::limit)("currency", &CabWorkerInfo::currency);
}
void HangarData::OilInfo::Describe(engine::Fields<OilInfo>& f) {
    f("zone", &OilInfo::zone)("name", &OilInfo::name)("info", &OilInfo::info);
}

HangarData::HangarData() = default;
HangarData::~HangarData() = default;

// ---- remote balance ----

void HangarData::FillRemoteBalance(const VantroGameConfig& gameConfig) {
    // A steady clock cannot jump when the system time is adjusted, so the measured duration is
    // never negative.
    const auto started = std::chrono::steady_clock::now();

    // No step reads what another one fills, so a failed step does not affect the results of the
    // rest.
    Guarded("error deserializing prices", [&] { FillReceptionPrices(gameConfig.itemsCost); });
    Guarded("error deserializing balance", [&] { FillItemPrices(gameConfig.pricesBalance); });
    Guarded("error deserializing limits", [&] {
        // The target is assigned only after a complete read, so a blank or broken text leaves the
        // previous limits in place.
        if (auto limits = ReadTable<std::map<HangarType, ReceptionLimits>>(gameConfig.receptionsLimitBalance))
            remoteReceptionsLimit = std::move(limits);
    });
    Guarded("error deserializing cab workers balance", [&] {
        // The reset comes first because a throw in ReadTable skips the assignment below, and the
        // old table would otherwise survive a failed parse. The oil and exchange steps do the same
        // for the same reason.
        cabWorkersRemoteBalance.reset();
        cabWorkersRemoteBalance = ReadTable<std::map<HangarType, CabWorkersBalance>>(gameConfig.cabWorkersBalance);
    });
    Guarded("error deserializing oil balance", [&] {
        oilRemoteBalance.reset();
        oilRemoteBalance = ReadTable<std::map<HangarType, std::vector<OilInfo>>>(gameConfig.passiveIncomeBalance);
    });
    Guarded("error deserializing profit", [&] {
        // The list starts with the authored rows, and a blank or broken text keeps them. An empty
        // JSON array is a valid table, though, and replaces them with no rows.
        if (auto rows = ReadTable<std::vector<ProfitBalance>>(gameConfig.hangarsProfit)) profit = std::move(*rows);
    });
    Guarded("error deserializing exchange balance", [&] {
        exchangeBalance.reset();
        exchangeBalance = ReadTable<std::map<HangarType, ExchangeBalance>>(gameConfig.exchangeBalance);
    });
    Guarded("error deserializing drop settings", [&] { FillDropSettings(gameConfig.dropPossibility); });

    const auto elapsed = std::chrono::steady_clock::now() - started;
    // Logs the bare number of whole milliseconds; the cast truncates, so 12.9 ms is logged as 12.
    engine::Log::Info(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

// Works in two passes. The first indexes the whole table by hangar and zone, so an unknown key or
// a wrongly shaped node throws before any asset is touched. The second walks the authored rows and
// rewrites the assets that have a remote entry.
void HangarData::FillReceptionPrices(const std::string& text) {
    std::optional<engine::Json> table = ParseTable(text);
    if (!table) return;
    // hangar -> zone -> the zone's map (reception key -> level -> price lines), in the table's order.
    std::map<HangarType, std::map<HangarZoneType, const engine::Json*>> zonesByHangar;
    for (const auto& [hangarKey, zonesJson] : ObjectOf(*table).items()) {
        auto& zonesOfHangar = zonesByHangar[KeyOf<HangarType>(hangarKey)];
        // The index stores pointers into the parsed table, not copies, so the table must stay
        // alive and unchanged until the second pass is done.
        for (const auto& [zoneKey, receptionsJson] : ObjectOf(zonesJson).items())
            zonesOfHangar[KeyOf<HangarZoneType>(zoneKey)] = &ObjectOf(receptionsJson);
    }
    for (const ReceptionInfoByZone& row : receptionInfos) {
        auto hangar = zonesByHangar.find(row.hangarType);
        // An authored row without a remote hangar or zone is passed over and keeps its authored
        // prices.
        if (hangar == zonesByHangar.end()) continue;
        auto zone = hangar->second.find(row.zoneType);
        if (zone == hangar->second.end()) continue;
        const engine::Json& receptions = *zone->second;
        for (ReceptionPriceSettings* asset : row.receptionPriceSettings) {
            // An empty slot in the authored list ends the step here; assets handled before it keep
            // their new prices.
            if (!asset) throw BalanceError("missing reception price asset");
            const std::string namePart = PriceAssetNamePart(asset->name());
            const engine::Json* levels = nullptr;
            // The match is by substring, not equality, and the first matching key wins: part "2"
            // picks "Reception2".
            for (const auto& [key, value] : receptions.items()) {
                if (key.find(namePart) != std::string::npos) {
                    levels = &value;
                    break;
                }
            }
            if (!levels) continue;
            // The old prices are cleared only once a remote entry is found, so an asset without
            // one keeps its own. If a later level turns out bad, the asset is left with just the
            // levels read before it.
            asset->prices.clear();
            for (const auto& [levelKey, lines] : ObjectOf(*levels).items()) {
                ReceptionPriceSettings::ReceptionPrices row;
                std::size_t used = 0;
                // std::stoi stops at the first character that is not part of the number, so the
                // count of characters used has to be compared with the key's length. For "3a" it
                // returns 3 with 1 of 2 characters used, and the key is rejected.
                row.workerLevel = std::stoi(levelKey, &used);
                if (used != levelKey.size()) throw BalanceError("bad receptionist level " + levelKey);
                if (const std::string error = engine::FromJson(lines, row.itemsPrices); !error.empty())
                    throw BalanceError(error);
                asset->prices.push_back(std::move(row));
            }
        }
    }
}

void HangarData::FillItemPrices(const std::string& text) {
    using ShortTable = std::map<HangarType, std::map<HangarZoneType, std::vector<ItemInfoShort>>>;
    // The whole table is read as texts first, so a text that does not parse throws here, while
    // hangarRemotePrices still holds its earlier content.
    std::optional<ShortTable> table = ReadTable<ShortTable>(text);
    if (!table) return;
    // Replaces any earlier table with an empty one, which invalidates pointers handed out by
    // GetHangarRemotePrices. From here on a bad price text leaves the table partly filled.
    hangarRemotePrices.emplace();
    for (const auto& [hangar, zonesOfHangar] : *table) {
        for (const auto& [zone, items] : zonesOfHangar) {
            // Indexing creates the entries, so a zone with an empty item list still gets one. A
            // hangar with no zones never reaches this line, and GetHangarRemotePrices returns null
            // for it.
            std::vector<ItemInfo>& converted = (*hangarRemotePrices)[hangar][zone];
            for (const ItemInfoShort& item : items) {
                // The item joins the list before its prices are converted. If CostsOf throws, the
                // item stays there with only the steps that came before the bad one.
                ItemInfo& info = converted.emplace_back();
                info.itemId = item.itemId;
                for (const auto& texts : item.upgradePrices) info.upgradePrices.push_back(CostsOf(texts));
                for (const auto& texts : item.workersPrices) info.workersPrices.push_back(CostsOf(texts));
            }
        }
    }
}

// Goes from the remote table to the authored rows, the opposite direction to FillReceptionPrices.
// Zones the table does not mention keep their authored weights.
void HangarData::FillDropSettings(const std::string& text) {
    using DropLines = std::vector<ZoneItemsDropSettings::ItemDropWeight>;
    using DropTable = std::map<HangarType, std::map<HangarZoneType, DropLines>>;
    std::optional<DropTable> table = ReadTable<DropTable>(text);
    if (!table) return;
    for (const auto& [hangar, zonesOfHangar] : *table) {
        for (const auto& [zone, lines] : zonesOfHangar) {
            // Only the first authored row for the hangar and zone is updated; a second row for the
            // same pair would be left alone.
            auto row = std::find_if(zonesInfos.begin(), zonesInfos.end(), [&](const ZoneInfoByZone& r) {
                return r.hangarType == hangar && r.zoneType == zone;
            });
            if (row == zonesInfos.end()) continue;
            if (!row->zonesDropSettings) throw BalanceError("missing drop settings asset");
            // The asset is changed in place, so everything that points to it sees the new weights.
            // An empty remote list leaves it with no weights at all.
            row->zonesDropSettings->itemsDropWeight.clear();
            for (const auto& line : lines)
                row->zonesDropSettings->itemsDropWeight.push_back({line.type, line.count, line.weight});
        }
    }
}

// Uses find, not indexing, so asking about an unknown hangar does not add an empty entry. The
// pointer stays valid while other hangars are added to the map, but not after FillItemPrices
// replaces the table.
HangarData::ZonePrices* HangarData::GetHangarRemotePrices(HangarType type) {
    if (!hangarRemotePrices) return nullptr;
    auto it = hangarRemotePrices->find(type);
    return it == hangarRemotePrices->end() ? nullptr : &it->second;
}

// The pointer is valid until the cab workers step of FillRemoteBalance resets the table.
HangarData::CabWorkersBalance* HangarData::GetCabWorkersBalance(HangarType type) {
    if (!cabWorkersRemoteBalance) return nullptr;
    auto it = cabWorkersRemoteBalance->find(type);
    return it == cabWorkersRemoteBalance->end() ? nullptr : &it->second;
}

HangarData::ReceptionLimits* HangarData::GetRemoteReceptionLimits(HangarType type) {
    if (!remoteReceptionsLimit) return nullptr;
    auto it = remoteReceptionsLimit->find(type);
    return it == remoteReceptionsLimit->end() ? nullptr : &it->second;
}

HangarData::ExchangeBalance* HangarData::GetHangarExchangeBalance(HangarType type) {
    if (!exchangeBalance) return nullptr;
    auto it = exchangeBalance->find(type);
    return it == exchangeBalance->end() ? nullptr : &it->second;
}

// A returned list is never empty, because no matching rows gives none. The caller needs to test
// only the optional.
std::optional<std::vector<HangarData::OilInfo*>> HangarData::GetOilBalance(HangarType type, HangarZoneType zone) {
    if (!oilRemoteBalance) return std::nullopt;
    auto it = oilRemoteBalance->find(type);
    if (it == oilRemoteBalance->end()) return std::nullopt;
    std::vector<OilInfo*> rows;
    // Iterating by reference matters: the addresses collected here must be those of the stored
    // rows, not of a loop copy. They stop being valid when the hangar's row list grows or is
    // replaced.
    for (OilInfo& row : it->second)
        if (row.zone == zone) rows.push_back(&row);
    if (rows.empty()) return std::nullopt;
    return rows;
}

// ---- video reward ----

std::pair<int, Currency> HangarData::GetCurrentRwReward() const {
    // All three values are read from the preferences on each call, so the reward follows the saved
    // progress without any cached state.
    const HangarZoneType zone = LastUpgradedZone();
    const HangarType hangar = LastUpgradedHangar();
    const int count = HangarUpgradesCount();
    int amount = 0;
    for (const RwSettingsByRoom& row : rwRewardsByUpgradesCount) {
        if (row.zoneType != zone || row.hangarType != hangar) continue;
        // With levels 0, 5 and 10 paying 100, 200 and 300, a count of 7 takes 100, then 200, and
        // stops at 10, so the reward is 200. A count below the first level leaves 0.
        for (const RwRewardByLevel& entry : row.settings) {
            // Stopping at the first level out of reach relies on the settings being in ascending
            // order; a lower level placed after a higher one would not be considered.
            if (count < entry.level) break;
            amount = entry.reward;
        }
        // Only the first row for the zone and hangar counts, even when it yields 0.
        break;
    }
    return {amount, Currency::money};
}

int HangarData::HangarUpgradesCount() { return engine::PlayerPrefs::GetInt(kUpgradesCountSaved, 0); }

HangarZoneType HangarData::LastUpgradedZone() { return ReadStoredEnum(kLastUpgradedZone, HangarZoneType::First); }

HangarType HangarData::LastUpgradedHangar() { return ReadStoredEnum(kLastUpgradedHangar, HangarType::Hangar); }

// ---- templates ----

namespace {

// Shared lookup for customers and workers. The member pointer names the field that holds the row's
// kind, and the row type must also have a path.
template <typename Kind, typename Row, typename KindField>
engine::Template CachedByKind(std::map<Kind, engine::Template>& cache, const std::vector<Row>& rows, Kind kind,
                              KindField field, const char* what) {
    auto cached = cache.find(kind);
    // A cached empty template is returned as well, so a kind without a row logs its error once and
    // not on every request.
    if (cached != cache.end()) return cached->second;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*field == kind; });
    engine::Template loaded;
    if (row == rows.end())
        engine::Log::Error(std::string("HangarData: no ") + what + " path for " + engine::EnumName(kind));
    else loaded = engine::Resources::Load(row->path);
    // The result is stored even when it is empty. The kind is looked up again only after
    // ForgetTemplates clears the map.
    cache[kind] = loaded;
    return loaded;
}

// Unlike CachedByKind, this loads again whenever the kept template tests as empty, so a failed
// load is retried on the next call.
engine::Template Cached(engine::Template& cache, const std::string& path) {
    if (!cache) cache = engine::Resources::Load(path);
    return cache;
}

}  // namespace

engine::Template HangarData::GetCustomerByType(CustomerType type) {
    return CachedByKind(savedCustomers, customerTemplatePaths, type, &CustomerData::customer, "customer");
}

engine::Template HangarData::GetWorkerByType(WorkerType type) {
    return CachedByKind(savedWorkers, workerTemplatePaths, type, &WorkerData::worker, "worker");
}

engine::Template HangarData::GetReceptionFilledTemplate() {
    return Cached(filledReceptionObject, FilledReceptionObjectPath);
}
engine::Template HangarData::GetOilFilledTemplate() {
    return Cached(filledOilDerrickObject, FilledOilDerrickObjectPath);
}
engine::Template HangarData::GetWorkerPopup() { return Cached(workerPopupTemplate, workerPopupPath); }
engine::Template HangarData::GetWorkerHappyStatusPopup() {
    return Cached(workerHappyStatusPopupTemplate, workerHappyStatusPopupPath);
}

// These four are const and keep nothing in the asset, so ForgetTemplates has nothing to drop for
// them.
engine::Template HangarData::Drone() const { return engine::Resources::Load(dronePath); }
engine::Template HangarData::VipDrone() const { return engine::Resources::Load(vipDronePath); }
engine::Template HangarData::FireDrone() const { return engine::Resources::Load(fireDronePath); }
engine::Template HangarData::FireZone() const { return engine::Resources::Load(firezonePath); }

// Returns the template held in the authored row itself; nothing is loaded or cached here.
engine::Template HangarData::GetPopupByType(SwitchablePopupType type) const {
    for (const SwitchablePopupData& row : popupTemplates)
        if (row.popupType == type) return row.popupTemplate;
    return {};
}

engine::Color HangarData::GetZoneColor(HangarZoneType type) const {
    for (const ColorByZone& row : zonesColors)
        if (row.zoneType == type) return row.color;
    return {1, 1, 1, 1};
}

// HangarType::Hangar gives "LevelHangar". The scene name depends on the enum name, so renaming an
// enum value means renaming its scene too.
std::string HangarData::GetHangarName(HangarType type) { return "Level" + engine::EnumName(type); }

// Clearing the two maps also discards remembered failures, so missing kinds are looked up and
// logged again. filledOilDerrickObject and workerHappyStatusPopupTemplate are not reset here;
// Cached reloads them only when they test as empty.
void HangarData::ForgetTemplates() {
    filledReceptionObject = {};
    workerPopupTemplate = {};
    savedCustomers.clear();
    savedWorkers.clear();
}

// Lists only the authored members. The template caches and the remote tables are left out because
// they are filled at run time; profit is listed because it starts with authored rows. A new
// authored member has to be added here to be read from the asset.
void HangarData::Describe(engine::Fields<HangarData>& f) {
    f("hangarsUnlockOrder", &HangarData::hangarsUnlockOrder)("buyIndicator", &HangarData::buyIndicator)(
        "upgradeIndicator", &HangarData::upgradeIndicator)("laboratoryIndicator", &HangarData::laboratoryIndicator)(
        "cabinetIndicator", &HangarData::cabinetIndicator)("atmIndicator", &HangarData::atmIndicator)(
        "boothIndicator", &HangarData::boothIndicator)("buildVfx", &HangarData::buildVfx)(
        "buildBounceCurve", &HangarData::buildBounceCurve)(
        "rwRewardsByUpgradesCount", &HangarData::rwRewardsByUpgradesCount)("profit", &HangarData::profit)(
        "maxCollectTimeAfterExit", &HangarData::maxCollectTimeAfterExit)("receptionInfos", &HangarData::receptionInfos)(
        "zonesInfos", &HangarData::zonesInfos)("customerTemplatePaths", &HangarData::customerTemplatePaths)(
        "customerPopupPath", &HangarData::customerPopupPath)("workerTemplatePaths", &HangarData::workerTemplatePaths)(
        "workerPopupPath", &HangarData::workerPopupPath)("workerHappyStatusPopupPath",
                                                         &HangarData::workerHappyStatusPopupPath)(
        "popupTemplates", &HangarData::popupTemplates)("zonesColors", &HangarData::zonesColors)(
        "FilledReceptionObjectPath", &HangarData::FilledReceptionObjectPath)(
        "FilledOilDerrickObjectPath", &HangarData::FilledOilDerrickObjectPath)("dronePath", &HangarData::dronePath)(
        "vipDronePath", &HangarData::vipDronePath)("fireDronePath", &HangarData::fireDronePath)(
        "firezonePath", &HangarData::firezonePath)("zonesUnlockOrder", &HangarData::zonesUnlockOrder);
}

}  // namespace game
