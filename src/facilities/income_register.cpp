// The income area's types and hooks: office desks and happiness, oil pumps, the currency exchange and
// the between-hangars transport.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "facilities/between_zones_transport.h"
#include "facilities/cabinet_zone.h"
#include "facilities/currency_exchange_handler.h"
#include "facilities/exchange_currency.h"
#include "facilities/exchange_currency_popup.h"
#include "facilities/happy_status_popup.h"
#include "facilities/office_workplace.h"
#include "facilities/oil_derrick.h"
#include "facilities/register.h"
#include "facilities/zone_transport_popup.h"
#include "framework/analytics_keys.h"
#include "framework/cheat_options.h"
#include "framework/data_hub.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/map_screen.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"

namespace game {

namespace {

// Null while there is no data hub or it has no hangar data; callers then leave balances unfilled.
HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

// Walks the zones in order and returns the first transport found, skipping empty zones;
// dynamic_cast also turns down empty references.
BetweenZonesTransport* TransportOf(const Hangar& hangar) {
    for (const HangarZoneController* zone : hangar.Zones()) {
        if (!zone) continue;
        for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems())
            if (auto* transport = dynamic_cast<BetweenZonesTransport*>(ref.Get())) return transport;
    }
    return nullptr;
}

BetweenZonesTransport* LiveTransport(const Hangar* hangar) {
    if (!hangar) return nullptr;
    // The hangar's own reference saves the walk through all its items; the search runs only when
    // that reference is empty.
    if (BetweenZonesTransport* kept = hangar->transport.Get()) return kept;
    return TransportOf(*hangar);
}

Hangar* LiveHangar() {
    HangarService* hangars = ServiceHub::Hangar();
    return hangars ? hangars->LastHangar() : nullptr;
}

std::shared_ptr<CurrencyExchangeHandler> AddCurrencyExchange(Hangar& hangar) {
    auto handler = std::make_shared<CurrencyExchangeHandler>();
    HangarData* data = ActiveHangarData();
    // The handler is set up even without hangar data and then receives a null balance. The caller
    // shares ownership of the result.
    handler->Initialized(&hangar, hangar.Zones(), data ? data->GetHangarExchangeBalance(hangar.HangarId()) : nullptr);
    return handler;
}

// Every step of an office desk gets the same record from the office balance; its coeffs set the
// happiness thresholds and factors.
void FillDeskBalance(HangarData& data, HangarType hangar, OfficeWorkplace& desk) {
    const HangarData::CabWorkersBalance* office = data.GetCabWorkersBalance(hangar);
    if (!office) return;
    // The desk's name is lowered before the lookup, so the capitals in an object's name don't
    // matter but the table's key has to be in lower case.
    const auto entry = office->find(analytics::LowerCase(desk.GetName()));
    if (entry == office->end()) {
        engine::Log::Error("FillPrices: office desk " + desk.GetName() + " has no office balance entry");
        return;
    }
    const HangarData::CabWorkerInfo& info = entry->second;
    // Each step gets its own object with equal values, so a later change to one step's record
    // would not reach the others.
    for (ItemUpgradeInfo& step : desk.UpgradeInfos())
        step.data = std::make_shared<OfficeWorkplace::OfficeWorkerData>(info.limit, info.money, float(info.rate),
                                                                        info.currency);
    // Reached only with a balance entry; a desk without one keeps its earlier steps and status
    // settings.
    desk.InitStatusSettings(info.coeffs);
}

// The pump's row of the zone's oil rows, front-filled (in the run-time table) with all-zero rows for
// the buy steps it leaves out, then copied onto the steps.
void FillPumpBalance(HangarData& data, HangarType hangar, HangarZoneType zone, OilDerrick& pump) {
    const std::optional<std::vector<HangarData::OilInfo*>> rows = data.GetOilBalance(hangar, zone);
    // No oil balance for this hangar and zone leaves the pump's steps untouched.
    if (!rows) return;
    const std::string name = analytics::LowerCase(pump.GetName());
    HangarData::OilInfo* row = nullptr;
    for (HangarData::OilInfo* candidate : *rows)
        if (candidate && candidate->name == name) {
            // The first row with the pump's name wins, and any later duplicate is ignored.
            row = candidate;
            break;
        }
    if (!row) return;
    std::vector<ItemUpgradeInfo>& steps = pump.UpgradeInfos();
    if (pump.minLevelToUnlcok >= 1 && row->info.size() < steps.size()) {
        // Padding is bounded by both the buy level and the gap. With 5 steps, 3 rows and a buy
        // level of 2, two zero rows go in front and the old first row now serves the third step.
        // With a buy level of 1 only one is added, giving 4 rows.
        const size_t missing = std::min(size_t(pump.minLevelToUnlcok), steps.size() - row->info.size());
        // The row belongs to the shared table, so the longer version is what the next reader sees.
        // Once it is as long as the steps, nothing more is inserted.
        row->info.insert(row->info.begin(), missing, game::OilDerrickData{});
    }
    // Stops at the shorter of the two lists: surplus rows are ignored, and steps beyond the rows
    // keep the data they had.
    for (size_t i = 0; i < steps.size() && i < row->info.size(); ++i) {
        const game::OilDerrickData& level = row->info[i];
        // Two types share the name OilDerrickData: the table's row in namespace game and the
        // step's record nested in OilDerrick. The constructor takes the two rates apart, with the
        // currency between them.
        steps[i].data =
            std::make_shared<OilDerrick::OilDerrickData>(level.limit, level.oilRate, level.currency, level.rate);
    }
}

void FillItemBalance(Hangar& hangar, HangarZoneController& zone, UpgradableItem& item) {
    HangarData* data = ActiveHangarData();
    if (!data) return;
    // A desk is filled only inside a Cabinet zone, whereas a pump is accepted in any zone and
    // passes the zone's type on to choose its rows. Items of other types fall through both tests
    // unchanged.
    if (auto* desk = dynamic_cast<OfficeWorkplace*>(&item); desk && zone.ZoneType() == HangarZoneType::Cabinet)
        FillDeskBalance(*data, hangar.HangarId(), *desk);
    if (auto* pump = dynamic_cast<OilDerrick*>(&item))
        FillPumpBalance(*data, hangar.HangarId(), zone.ZoneType(), *pump);
}

void RegisterTypes() {
    engine::ComponentRegistry::Register<OfficeWorkplace>("OfficeWorkplace");
    engine::ComponentRegistry::Register<OilDerrick>("OilDerrick");
    engine::ComponentRegistry::Register<CabinetZone>("CabinetZone");
    engine::ComponentRegistry::Register<HappyStatusPopup>("HappyStatusPopup");
    engine::ComponentRegistry::Register<ExchangeCurrency>("ExchangeCurrency");
    engine::ComponentRegistry::Register<ExchangeCurrencyPopup>("ExchangeCurrencyPopup");
    engine::ComponentRegistry::Register<BetweenZonesTransport>("BetweenZonesTransport");
    engine::ComponentRegistry::Register<ZoneTransportPopup>("ZoneTransportPopup");
    // Step records are registered apart from the components, as they are data attached to upgrade
    // steps rather than parts of a scene object.
    HangarUpgradeData::RegisterKind<OfficeWorkplace::OfficeWorkerData>("OfficeWorkerData");
    HangarUpgradeData::RegisterKind<OilDerrick::OilDerrickData>("OilDerrickData");
    HangarUpgradeData::RegisterKind<BetweenZonesTransport::ZonesTransportData>("ZonesTransportData");
}

// Lets the hangar, map and cheat code reach this area's types through function objects. Each hook
// is assigned, not added, so running this again replaces the entries instead of doubling them.
void FillHooks() {
    Hangar::Hooks().addCurrencyExchange = AddCurrencyExchange;
    Hangar::Hooks().fillItemBalance = FillItemBalance;
    Hangar::Hooks().transport = [](const Hangar& hangar) { return LiveTransport(&hangar); };
    MapScreen::TransportProgress() = [](HangarType next) {
        const BetweenZonesTransport* transport = LiveTransport(LiveHangar());
        // Progress counts only toward the hangar the transport leads to; any other hangar, or no
        // transport at all, shows 0.
        return transport && transport->NextHangar() == next ? transport->Progress() : 0.0f;
    };
    CheatOptions::hooks().transportForceFullUpgrade = [](Hangar* hangar) {
        // LiveTransport accepts a null hangar, so the cheat does nothing when there is no hangar
        // or no transport.
        if (BetweenZonesTransport* transport = LiveTransport(hangar)) transport->ForceFullUpgrade();
    };
    CheatOptions::hooks().transportCompleteUpgradeState = [](Hangar* hangar) {
        if (BetweenZonesTransport* transport = LiveTransport(hangar)) transport->CompleteUpgradeState();
    };
}

}  // namespace

// The one function here visible outside the file; everything else is reached through the registry
// entries and hooks it installs.
void RegisterIncomeComponents() {
    RegisterTypes();
    FillHooks();
}

}  // namespace game
