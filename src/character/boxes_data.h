// The boxes data asset on the data hub (DataHub::boxes): box templates per kind, colours per kind,
// flight timing and curves.
//
// Templates are loaded from their resource path on the first request for a kind and cached until
// ForgetTemplates (the data hub calls it before every scene load); callers instantiate them. A kind
// without an entry yields an empty template, a kind without a colour (0, 0, 0, 0).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace game {

class BoxesData : public engine::DataAsset {
public:
    struct BoxInfo {
        BoxType type = BoxType::None;
        std::string boxPath;

        static void Describe(engine::Fields<BoxInfo>& f) { f("type", &BoxInfo::type)("boxPath", &BoxInfo::boxPath); }
    };

    struct BoxColorIndicationInfo {
        BoxType type = BoxType::None;
        engine::Color color{0, 0, 0, 0};

        static void Describe(engine::Fields<BoxColorIndicationInfo>& f) {
            f("type", &BoxColorIndicationInfo::type)("color", &BoxColorIndicationInfo::color);
        }
    };

    std::vector<BoxInfo> boxes;
    std::vector<BoxInfo> physicalBoxes;
    std::vector<BoxInfo> uiBoxTemplates;
    float respawnTime = 0;
    std::vector<BoxColorIndicationInfo> colorIndicationInfos;
    float boxFlightDuration = 0;
    engine::Vector2 boxesCountBorders{0, 0};
    float boxFlightDelay = 0.2f;
    float boxFlightDelayForHangarCharacter = 0.7f;
    engine::AnimationCurve flightYCurve;
    engine::Ease flightXZCurve = engine::Ease::Linear;
    float yHeightAdditive = 3;
    engine::Vector2 forceBounds{5, 12};

    std::unordered_map<BoxType, engine::Template> boxTemplateByType;
    std::unordered_map<BoxType, engine::Template> uiBoxTemplateByType;
    std::unordered_map<BoxType, engine::Template> physicalBoxTemplateByType;

    // The data hub's boxes asset, or null when there is no data hub or it holds none.
    static BoxesData* Active();

    // Box templates (the root carries a Box); empty when the kind has no entry or its file is missing.
    engine::Template GetBoxByType(BoxType type);
    engine::Template GetPhysicalBoxByType(BoxType type);
    engine::Template GetUIBoxByType(BoxType type);
    engine::Color GetColorForBoxType(BoxType type) const;
    // Drops the cached box templates (before every scene load).
    void ForgetTemplates();

    float RespawnTime() const { return respawnTime; }
    float BoxFlightDuration() const { return boxFlightDuration; }
    engine::Vector2 BoxesCountBorders() const { return boxesCountBorders; }
    float BoxFlightDelay() const { return boxFlightDelay; }
    float BoxFlightDelayHangarCharacter() const { return boxFlightDelayForHangarCharacter; }
    const engine::AnimationCurve& FlightYCurve() const { return flightYCurve; }
    engine::Ease FlightXZCurve() const { return flightXZCurve; }
    float YHeightAdditive() const { return yHeightAdditive; }
    engine::Vector2 ForceBounds() const { return forceBounds; }

    static void Describe(engine::Fields<BoxesData>& f) {
        f("boxes", &BoxesData::boxes)("physicalBoxes", &BoxesData::physicalBoxes)(
            "uiBoxTemplates", &BoxesData::uiBoxTemplates)("respawnTime", &BoxesData::respawnTime)(
            "colorIndicationInfos", &BoxesData::colorIndicationInfos)(
            "boxFlightDuration", &BoxesData::boxFlightDuration)("boxesCountBorders", &BoxesData::boxesCountBorders)(
            "boxFlightDelay", &BoxesData::boxFlightDelay)("boxFlightDelayForHangarCharacter",
                                                          &BoxesData::boxFlightDelayForHangarCharacter)(
            "flightYCurve", &BoxesData::flightYCurve)("flightXZCurve", &BoxesData::flightXZCurve)(
            "yHeightAdditive", &BoxesData::yHeightAdditive)("forceBounds", &BoxesData::forceBounds);
    }

private:
    static engine::Template Cached(std::unordered_map<BoxType, engine::Template>& cache,
                                   const std::vector<BoxInfo>& infos, BoxType type);
};

}  // namespace game
