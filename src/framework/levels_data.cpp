#include "framework/levels_data.h"

namespace game {

// Nothing authored to rewrite yet: the groups arrive with the level order.
void LevelsData::UpdateLevelsList(const std::string&) {}

}  // namespace game
