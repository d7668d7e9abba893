// ReceptionPriceSettings: a reception desk's authored price table, one row per receptionist level.
//
// A row lists what parts of an order pay: an entry pays its reward when the order holds exactly
// `count` boxes of its kind in total. The remote balance replaces the rows at start-up (HangarData).
// The desk pays every reward in money; an entry's currency is not read.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class ReceptionPriceSettings : public engine::DataAsset {
public:
    struct ItemPrice {
        BoxType boxType = BoxType::None;
        int count = 0;
        int reward = 0;
        game::Currency currency = game::Currency::money;

        static void Describe(engine::Fields<ItemPrice>& f) {
            f("boxType", &ItemPrice::boxType)("count", &ItemPrice::count)("reward", &ItemPrice::reward)(
                "currency", &ItemPrice::currency);
        }
    };

    struct ReceptionPrices {
        int workerLevel = 0;
        std::vector<ItemPrice> itemsPrices;

        static void Describe(engine::Fields<ReceptionPrices>& f) {
            f("workerLevel", &ReceptionPrices::workerLevel)("itemsPrices", &ReceptionPrices::itemsPrices);
        }
    };

    // box type -> (count -> [(worker level, reward)])
    using PriceInfo = std::map<BoxType, std::map<int, std::vector<std::pair<int, int>>>>;

    std::vector<ReceptionPrices> prices;

    const std::vector<ReceptionPrices>& Prices() const { return prices; }
    std::vector<ReceptionPrices>& Prices() { return prices; }
    // The rows and their entries, in order, grouped by kind and count.
    PriceInfo GetInfo() const;

    static void Describe(engine::Fields<ReceptionPriceSettings>& f) { f("prices", &ReceptionPriceSettings::prices); }
};

}  // namespace game
