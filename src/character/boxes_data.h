// The boxes data asset on the data hub: flight timing, box templates per kind with their caches.
#pragma once

#include <unordered_map>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/scene/resources.h"

namespace game {

class BoxesData : public engine::DataAsset {
public:
    float respawnTime = 0;
    float boxFlightDuration = 0;
    engine::Vector2 boxesCountBorders{0, 0};
    float boxFlightDelay = 0.2f;
    float boxFlightDelayForHangarCharacter = 0.7f;
    float yHeightAdditive = 3;
    engine::Vector2 forceBounds{5, 12};

    std::unordered_map<BoxType, engine::Template> boxTemplateByType;
    std::unordered_map<BoxType, engine::Template> uiBoxTemplateByType;
    std::unordered_map<BoxType, engine::Template> physicalBoxTemplateByType;

    // Drops the cached box templates (before every scene load).
    void ForgetTemplates();

    static void Describe(engine::Fields<BoxesData>& f) {
        f("respawnTime", &BoxesData::respawnTime)("boxFlightDuration", &BoxesData::boxFlightDuration)(
            "boxesCountBorders", &BoxesData::boxesCountBorders)("boxFlightDelay", &BoxesData::boxFlightDelay)(
            "boxFlightDelayForHangarCharacter", &BoxesData::boxFlightDelayForHangarCharacter)(
            "yHeightAdditive", &BoxesData::yHeightAdditive)("forceBounds", &BoxesData::forceBounds);
    }
};

}  // namespace game
