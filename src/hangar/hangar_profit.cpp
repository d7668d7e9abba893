// Hangar::FillProfit and the static queries over a hangar's saved progress: the offline income
// turned into stored rewards.
#include "hangar/hangar.h"

namespace game {

void Hangar::FillProfit() {}

std::map<HangarZoneType, int> Hangar::GetSavedMoneyByZone(HangarType) { return {}; }

std::map<HangarZoneType, int> Hangar::GetMaxMoneyByZone(HangarType) { return {}; }

int Hangar::GetItemLimit(HangarType, HangarZoneType, UpgradeItemType, const std::string&, int) { return 0; }

void Hangar::CleanReceptions(HangarType) {}

}  // namespace game
