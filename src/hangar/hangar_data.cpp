#include "hangar/hangar_data.h"

namespace game {

void HangarData::FillRemoteBalance(const VantroGameConfig&) {}

void HangarData::ForgetTemplates() {}

std::string HangarData::GetHangarName(HangarType type) { return "Level" + engine::EnumName(type); }

}  // namespace game
