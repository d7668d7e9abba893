// FallingClone: a short-lived falling copy of a scene object (a box swallowed by a teleport). After
// a start delay of 0.01 s per unit of starting height it falls faster each frame (the drop per frame
// is not scaled by the frame time), drifts at most half way towards fallingTo on x and z, spins with
// a damped random spin, and is destroyed after destroyDelay seconds or below destroyOnY.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

class FallingClone : public engine::Component {
public:
    static constexpr float DelayPerHeight = 0.01f;
    static constexpr float MinGravity = 1.05f;
    static constexpr float MaxGravity = 1.2f;
    static constexpr float MaxSpin = 300;
    static constexpr float SpinDamping = 0.85f;

    float lifeTime = 0;
    float destroyOnY = 0;
    float destroyDelay = 0;
    float gravity = 0;
    float speed = 0;
    float delay = 0;
    engine::Vector3 positionAtStart{0, 0, 0};
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 randomRotation{0, 0, 0};
    engine::Vector3 fallingTo{0, 0, 0};

    // A falling copy of `original` named "FallingClone_" + its name, under `parent`.
    static FallingClone* Create(const engine::GameObject* original, engine::Transform* parent, float destroyOnY,
                                float destroyDelay, const engine::Vector3& fallingTo);

    void Update() override;

private:
    void SetUp(const engine::GameObject* original, float destroyOnY, float destroyDelay,
               const engine::Vector3& fallingTo);
};

}  // namespace game
