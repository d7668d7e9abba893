// The characters data asset on the data hub (DataHub.characters).
#pragma once

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class CharactersData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<CharactersData>&) {}
};

}  // namespace game
