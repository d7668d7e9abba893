// The income area's types and hooks: office desks and happiness, oil pumps, the currency exchange and
// the between-hangars transport.
#include <memory>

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
#include "framework/cheat_options.h"
#include "framework/data_hub.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/map_screen.h"
#include "platform/scene/registry.h"

namespace game {

namespace {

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
    if (BetweenZonesTransport* kept = hangar->transport.Get()) return kept;
    return TransportOf(*hangar);
}

Hangar* LiveHangar() {
    HangarService* hangars = ServiceHub::Hangar();
    return hangars ? hangars->LastHangar() : nullptr;
}

std::shared_ptr<CurrencyExchangeHandler> AddCurrencyExchange(Hangar& hangar) {
    auto handler = std::make_shared<CurrencyExchangeHandler>();
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    handler->Initialized(&hangar, hangar.Zones(), data ? data->GetHangarExchangeBalance(hangar.HangarId()) : nullptr);
    return handler;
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
    HangarUpgradeData::RegisterKind<OfficeWorkplace::OfficeWorkerData>("OfficeWorkerData");
    HangarUpgradeData::RegisterKind<OilDerrick::OilDerrickData>("OilDerrickData");
    HangarUpgradeData::RegisterKind<BetweenZonesTransport::ZonesTransportData>("ZonesTransportData");
}

void FillHooks() {
    Hangar::Hooks().addCurrencyExchange = AddCurrencyExchange;
    MapScreen::TransportProgress() = [](HangarType next) {
        const BetweenZonesTransport* transport = LiveTransport(LiveHangar());
        return transport && transport->NextHangar() == next ? transport->Progress() : 0.0f;
    };
    CheatOptions::hooks().transportForceFullUpgrade = [](Hangar* hangar) {
        if (BetweenZonesTransport* transport = LiveTransport(hangar)) transport->ForceFullUpgrade();
    };
    CheatOptions::hooks().transportCompleteUpgradeState = [](Hangar* hangar) {
        if (BetweenZonesTransport* transport = LiveTransport(hangar)) transport->CompleteUpgradeState();
    };
}

}  // namespace

void RegisterIncomeComponents() {
    RegisterTypes();
    FillHooks();
}

}  // namespace game
