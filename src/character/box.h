// Box: the component on every box object (a box, a money box or a cargo item).
//
// Whoever creates a box sets its kind; holders only keep references to it (engine::Ref<Box>, which
// reads null once the box is destroyed) and parent it under their flight root. The collider and the
// appear effect are looked up among the object's children when the box is created.
#pragma once

#include <vector>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"

namespace game {

class Box : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::ParticleSystem> appearVfx;
    game::BoxType boxType = game::BoxType::None;

    engine::BoxCollider* Collider() const { return col.Get(); }
    engine::ParticleSystem* AppearVfx() const { return appearVfx.Get(); }
    void SetAppearVfx(engine::ParticleSystem* vfx) { appearVfx = vfx; }
    game::BoxType BoxType() const { return boxType; }
    void SetBoxType(game::BoxType type) { boxType = type; }

    // The collider's size scaled by its own transform's local scale; zero without a collider.
    engine::Vector3 BoxSize() const;

    void Awake() override;

    static void Describe(engine::Fields<Box>& f) { f("BoxType", &Box::boxType); }
};

// The last / first box of a list that still exists, or null.
Box* LastLiveBox(const std::vector<engine::Ref<Box>>& boxes);
Box* FirstLiveBox(const std::vector<engine::Ref<Box>>& boxes);

}  // namespace game
