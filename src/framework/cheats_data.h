// CheatsData: the authored cheats data asset (DataHub.instance.cheats). Nothing reads its flags.
#pragma once

#include "platform/scene/resources.h"

namespace game {

// Holds two flags and exposes them read-only: the members are private, the getters return copies,
// and Describe is the one place that hands out pointers to them.
class CheatsData : public engine::DataAsset {
public:
    bool CheatsEnabledInBuild() const { return cheatsEnabledInBuild; }
    bool CheatsEnabledInEditor() const { return cheatsEnabledInEditor; }

    static void Describe(engine::Fields<CheatsData>& f) {
        f("cheatsEnabledInBuild", &CheatsData::cheatsEnabledInBuild)("cheatsEnabledInEditor",
                                                                     &CheatsData::cheatsEnabledInEditor);
    }

private:
    // Both flags start as true, so an object whose fields were not filled in reports cheats as
    // enabled.
    bool cheatsEnabledInBuild = true;
    bool cheatsEnabledInEditor = true;
};

}  // namespace game
