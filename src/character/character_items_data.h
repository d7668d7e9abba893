// The cosmetic items data asset on the data hub (DataHub.items).
#pragma once

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class CharacterItemsData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<CharacterItemsData>&) {}
};

}  // namespace game
