/*
 * Publishes object positions to global shader values and sizes a UI rectangle from its parent's
 * width; the two components share no state.
 */
#include "framework/scene_helpers.h"

#include <algorithm>

#include "platform/render/material.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace game {

void InteractionHolder::Update() {
    const size_t count = std::min(objects.size(), kMaxPositions);
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* object = objects[i].Get();
        // An empty reference still takes its slot, at the origin, so later objects keep their
        // indices and the count stays right.
        const engine::Vector3 p = object ? object->transform()->position() : engine::Vector3{0, 0, 0};
        positions[i] = {p.x, p.y, p.z, 0};
    }
    engine::Shader::SetGlobalFloat("_PositionArray", float(count));
    engine::Shader::SetGlobalVectorArray("_Positions", positions);
}

void ScreenMiddleFitter::Awake() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The factor is a divisor, so zero must stop here. A parent 700 wide with the factor 0.7 gives
    // 350 / 0.7 = 500.
    if (!rect || !parentRect || imageCenterFactor == 0) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                    parentRect->rect().width * 0.5f / imageCenterFactor);
}

}  // namespace game
