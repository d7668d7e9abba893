// BreakingObjectController: a level prop that shatters when something hits it hard enough. On the
// first solid collision whose relative speed reaches minForceToBreak its collider goes off, its
// body sleeps, the whole model is swapped for the loose pieces below shatteredRoot and every piece
// gets a planar (x, y) blow along the hit. Reset puts it back together with the pieces' starting
// poses. Needs no set-up call; nothing is stored.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

class BreakingObjectController : public engine::Component {
public:
    struct PieceInfo {
        engine::Vector3 position{0, 0, 0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };

    float minForceToBreak = 10;
    engine::Ref<engine::GameObject> activeRoot;
    engine::Ref<engine::GameObject> shatteredRoot;
    float impulseMultiplier = 1;
    bool isBroken = false;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Rigidbody> body;
    std::vector<engine::Ref<engine::Transform>> shatteredObjects;
    std::vector<PieceInfo> piecesInfo;

    void Reset();
    void TryCollide(const std::function<void()>& impulseAction);
    void AddImpulse(const engine::Vector2& point, const engine::Vector2& direction, float force);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::Fields<BreakingObjectController>& f);
};

}  // namespace game
