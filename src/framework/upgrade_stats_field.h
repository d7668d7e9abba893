// UpgradeStatsField: one stat row of an upgrade popup (a name and a value label), filled from its
// record by PriceHolder::SetStats. The hangar's upgradable items build the records.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

namespace game {

class UpgradeStatsField : public engine::Component {
public:
    struct UpgradeStatsInfo {
        std::string statName;
        std::string statValue;

        static void Describe(engine::Fields<UpgradeStatsInfo>& f) {
            f("statName", &UpgradeStatsInfo::statName)("statValue", &UpgradeStatsInfo::statValue);
        }
    };

    engine::Ref<engine::Text> statName;
    engine::Ref<engine::Text> statValue;

    void InitValues(const UpgradeStatsInfo& info);

    static void Describe(engine::Fields<UpgradeStatsField>& f) {
        f("statName", &UpgradeStatsField::statName)("statValue", &UpgradeStatsField::statValue);
    }
};

}  // namespace game
