// The hangar data asset on the data hub (DataHub.hangar): takes the remote balance and caches object
// templates. The balance tables themselves come with the hangar work.
#pragma once

#include <string>

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

struct VantroGameConfig;

class HangarData : public engine::DataAsset {
public:
    // Takes the remote balance tables (parsed with the hangar work; the authored values stand until then).
    void FillRemoteBalance(const VantroGameConfig& gameConfig);
    // Drops the cached object templates (before every scene load).
    void ForgetTemplates();
    // "Level" followed by the hangar type's name.
    static std::string GetHangarName(HangarType type);

    static void Describe(engine::Fields<HangarData>&) {}
};

}  // namespace game
