// PileAnimationHandler: the spring wobble of a carried stack.
//
// Sits beside a stack (on the stack's object). Every physics step it drags a floating point after
// its own position with inertia; a stack asks CalculateItemSlope for each resting box and leans the
// box towards that point, more the higher it sits. The state starts at the first physics step and
// follows the object from then on. Main thread only.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace game {

class Box;

class PileAnimationHandler : public engine::Component {
public:
    // Where one box of the stack goes: world x and z, local rotation, lift above its resting height.
    struct ItemSlope {
        float x = 0;
        float z = 0;
        engine::Quaternion rotation{1, 0, 0, 0};
        float verticalOffset = 0;
    };

    static constexpr float MaxSlope = 4.0f;  // how far the floating point may trail
    static constexpr float Inertia = 0.9f;
    static constexpr float RigidFactor = 0.025f;
    static constexpr float FloatingPointHeight = 20.0f;

    float VerticalAmplitude = 1;
    float HorizontalAmplitudeMax = 30;
    float HorizontalAmplitudeMin = 2;

    bool inited = false;
    engine::Vector3 prevPosition{0, 0, 0};
    engine::Vector3 floatingPointPosition{0, 0, 0};
    engine::Vector3 floatingPointPositionSmoothed{0, 0, 0};
    engine::Vector3 speed{0, 0, 0};
    float passedPath = 0;       // distance moved since the first step
    float lastUpdateSpeed = 0;  // distance moved in the last step

    ItemSlope CalculateItemSlope(float worldY, float pileHeight) const;
    float GetHorizontalAmplitude(float pileHeight) const;
    engine::Vector3 GetSlopedPoint(float height, const engine::Vector3& selfPosition, float horizontalAmplitude) const;
    // `point` moved onto the sphere of `maxDistance` around `fromCoords` when it lies at or beyond it.
    static engine::Vector3 ClampPointToCoordsDistance(const engine::Vector3& point, const engine::Vector3& fromCoords,
                                                      float maxDistance);

    // Leans the resting boxes of a stack (bottom first) from world height `baseY` up, stopping at the
    // first box that is in `inAir` or being tweened. Gone boxes are skipped.
    void WobbleStack(const std::vector<engine::Ref<Box>>& boxes, const std::vector<engine::Ref<Box>>& inAir,
                     float baseY) const;

    void FixedUpdate() override;

    static void Describe(engine::Fields<PileAnimationHandler>& f) {
        f("VerticalAmplitude", &PileAnimationHandler::VerticalAmplitude)("HorizontalAmplitudeMax",
                                                                         &PileAnimationHandler::HorizontalAmplitudeMax)(
            "HorizontalAmplitudeMin", &PileAnimationHandler::HorizontalAmplitudeMin);
    }
};

}  // namespace game
