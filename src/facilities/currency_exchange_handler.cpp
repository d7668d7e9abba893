/*
 * Gives all exchangers of a hangar the exchange data of the furthest opened zone. Initialized
 * collects the exchangers and subscribes to item upgrades; the handler ranks zones by their place
 * in zonesOrder and remembers the last one applied.
 */
#include "facilities/currency_exchange_handler.h"

#include <algorithm>

#include "facilities/exchange_currency.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"

namespace game {

CurrencyExchangeHandler::~CurrencyExchangeHandler() { Deinitialize(); }

void CurrencyExchangeHandler::Initialized(Hangar* owner, const std::vector<HangarZoneController*>& zones,
                                          const ExchangeSettings* settings) {
    if (!settings || !owner) return;
    // Drops an earlier subscription, so a repeated call does not listen twice.
    Deinitialize();
    currencyExchangers.clear();
    for (const HangarZoneController* zone : zones) {
        if (!zone) continue;
        for (const engine::Ref<UpgradableItem>& ref : zone->UpgradableItems())
            if (auto* exchanger = dynamic_cast<ExchangeCurrency*>(ref.Get()))
                currencyExchangers.emplace_back(exchanger);
    }
    hangar = owner;
    exchangeSettings = *settings;
    owner->OnItemUpgraded.Subscribe(this, &CurrencyExchangeHandler::Hangar_OnItemUpgraded);
    listening_ = true;
}

void CurrencyExchangeHandler::Deinitialize() {
    if (!listening_) return;
    listening_ = false;
    if (Hangar* owner = hangar.Get())
        owner->OnItemUpgraded.Unsubscribe(this, &CurrencyExchangeHandler::Hangar_OnItemUpgraded);
}

// An unlisted zone gives -1. None is unlisted, so it ranks below First at 0 and the first opened
// zone passes.
int CurrencyExchangeHandler::OrderOf(HangarZoneType zone) const {
    const auto found = std::find(zonesOrder.begin(), zonesOrder.end(), zone);
    return found == zonesOrder.end() ? -1 : int(found - zonesOrder.begin());
}

void CurrencyExchangeHandler::Hangar_OnItemUpgraded(UpgradableItem* item, bool) {
    if (!item || item->ItemType() != UpgradeItemType::Zone || !item->IsUnlocked()) return;
    const auto* zone = dynamic_cast<const HangarZoneController*>(item);
    if (!zone) return;
    const HangarZoneType type = zone->ZoneType();
    const int index = OrderOf(type);
    const auto settings = exchangeSettings.find(type);
    // After Third (2), a repeated Third or a late Second (1) is ignored, while Fourth (3) passes.
    // A zone without an entry leaves lastUnlockedZone unchanged.
    if (OrderOf(lastUnlockedZone) >= index || settings == exchangeSettings.end()) return;
    lastUnlockedZone = type;
    for (const engine::Ref<ExchangeCurrency>& ref : currencyExchangers)
        if (ExchangeCurrency* exchanger = ref.Get()) exchanger->UpdateExchangeData(settings->second);
}

}  // namespace game
