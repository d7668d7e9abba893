// AnalyticsKeys: the analytics name of each kind of upgradable item, as the hangar item reports and
// the analytics tracker send it. Stateless.
#pragma once

#include <string>
#include <string_view>

#include "framework/shared_types.h"

namespace game {

class AnalyticsKeys {
public:
    AnalyticsKeys() = delete;

    // Reception "reception", Transformator "unpacker", UnloadingArea "unloading", Shelf "storage",
    // CabinetItem "cabinet_item", OilDerrick "oil_pump"; any other kind its name in lower case.
    static std::string GetKey(UpgradeItemType type);
};

namespace analytics {
// ASCII lower case: analytics texts derived from hangars, steps and quests are sent this way.
std::string LowerCase(std::string_view text);
}  // namespace analytics

}  // namespace game
