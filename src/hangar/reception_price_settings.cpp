/*
 * GetInfo regroups the price rows for lookup by box type, then count, giving pairs of worker level
 * and reward.
 */
#include "hangar/reception_price_settings.h"

namespace game {

ReceptionPriceSettings::PriceInfo ReceptionPriceSettings::GetInfo() const {
    PriceInfo info;
    for (const ReceptionPrices& row : prices)
        for (const ItemPrice& entry : row.itemsPrices)
            info[entry.boxType][entry.count].emplace_back(row.workerLevel, entry.reward);
    return info;
}

}  // namespace game
