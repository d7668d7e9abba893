// ZoneItemsDropSettings: a zone's authored order lines for its customers, each a box type, a count
// and a draw weight. The remote drop table replaces the lines at start-up (HangarData).
#pragma once

#include <utility>
#include <vector>

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class ZoneItemsDropSettings : public engine::DataAsset {
public:
    struct ItemDropWeight {
        BoxType type = BoxType::None;
        int count = 0;
        int weight = 0;

        static void Describe(engine::Fields<ItemDropWeight>& f) {
            f("type", &ItemDropWeight::type)("count", &ItemDropWeight::count)("weight", &ItemDropWeight::weight);
        }
    };

    std::vector<ItemDropWeight> itemsDropWeight;

    const std::vector<ItemDropWeight>& ItemsDropWeight() const { return itemsDropWeight; }
    void SetItemsDropWeight(std::vector<ItemDropWeight> lines) { itemsDropWeight = std::move(lines); }

    static void Describe(engine::Fields<ZoneItemsDropSettings>& f) {
        f("itemsDropWeight", &ZoneItemsDropSettings::itemsDropWeight);
    }
};

}  // namespace game
