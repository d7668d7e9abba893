// CurrencyExchangeHandler: gives every exchanger of a hangar the exchange settings of the latest
// opened zone. Created by the hangar (Hangar::Hooks().addCurrencyExchange) when canExchangeMoney is
// set, before the zones restore their saved steps, so that the restored zone openings run through
// the same rule as the live ones: a zone counts when it stands later in zonesOrder than the last
// applied one and has an entry in the remote exchange table. Without a table it does nothing and the
// exchangers keep their authored rates. Owned by the hangar; main thread only.
#pragma once

#include <map>
#include <vector>

#include "framework/shared_types.h"
#include "hangar/hangar_data.h"
#include "platform/core/object.h"

namespace game {

class ExchangeCurrency;
class Hangar;
class HangarZoneController;
class UpgradableItem;

class CurrencyExchangeHandler {
public:
    using ExchangeData = game::ExchangeData;
    using ExchangeSettings = std::map<HangarZoneType, ExchangeData>;

    std::vector<engine::Ref<ExchangeCurrency>> currencyExchangers;
    engine::Ref<Hangar> hangar;
    ExchangeSettings exchangeSettings;
    HangarZoneType lastUnlockedZone = HangarZoneType::None;
    const std::vector<HangarZoneType> zonesOrder{HangarZoneType::First, HangarZoneType::Second,
                                                 HangarZoneType::Third, HangarZoneType::Fourth,
                                                 HangarZoneType::Sixth, HangarZoneType::Seventh};

    CurrencyExchangeHandler() = default;
    ~CurrencyExchangeHandler();
    CurrencyExchangeHandler(const CurrencyExchangeHandler&) = delete;
    CurrencyExchangeHandler& operator=(const CurrencyExchangeHandler&) = delete;

    // Nothing when exchangeSettings is null; otherwise collects the zones' exchangers and listens to
    // the hangar's OnItemUpgraded.
    void Initialized(Hangar* hangar, const std::vector<HangarZoneController*>& zones,
                     const ExchangeSettings* exchangeSettings);
    // Stops listening while the hangar still exists.
    void Deinitialize();

    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);

private:
    int OrderOf(HangarZoneType zone) const;
    bool listening_ = false;
};

}  // namespace game
