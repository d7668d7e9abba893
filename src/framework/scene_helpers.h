// Two small scene components: the shader-position feeder and the width fitter of a UI element.
//
// InteractionHolder writes the world positions of its objects, every frame, into the shader globals
// "_Positions" (all kMaxPositions entries) and "_PositionArray" (how many are in use); objects beyond
// kMaxPositions are left out. ScreenMiddleFitter, when created, makes its rectangle
// parent width x 0.5 / imageCenterFactor wide and keeps its height.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

class InteractionHolder : public engine::Component {
public:
    static constexpr size_t kMaxPositions = 100;

    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Vector4> positions = std::vector<engine::Vector4>(kMaxPositions, engine::Vector4{0, 0, 0, 0});

    void Update() override;

    static void Describe(engine::Fields<InteractionHolder>& f) { f("objects", &InteractionHolder::objects); }
};

class ScreenMiddleFitter : public engine::Component {
public:
    float imageCenterFactor = 0.7f;

    void Awake() override;

    static void Describe(engine::Fields<ScreenMiddleFitter>& f) {
        f("imageCenterFactor", &ScreenMiddleFitter::imageCenterFactor);
    }
};

}  // namespace game
