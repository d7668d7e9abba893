// LevelsData: the levels mode's authored level list, held by the data hub as `levels`. Start-up
// hands it the remote `levels` text; the groups, the level order and the settings per level come
// with the level-order work, which applies the text.
#pragma once

#include <string>

#include "platform/scene/resources.h"

namespace game {

class LevelsData : public engine::DataAsset {
public:
    void UpdateLevelsList(const std::string& levels);

    static void Describe(engine::Fields<LevelsData>&) {}
};

}  // namespace game
