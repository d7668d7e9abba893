// JoystickController: the HUD joystick, purely visual (the character is steered by MovementInfinity).
//
// While enabled it follows the hub's touch events: a touch start moves the element under the finger
// (through the UI manager's UI camera, in root-canvas units; the canvas size is read at the first
// touch), a drag moves the knob by the finger's offset from the touch start, clamped to
// maxPointerDistance pixels, and a touch end puts the knob and the element back.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class JoystickController : public engine::Component {
public:
    engine::Ref<engine::Transform> pointer;
    float maxPointerDistance = 0;
    engine::Vector3 defaultPosition{0, 0, 0};
    engine::Vector2 dragStartScreenPos{0, 0};
    std::optional<engine::Vector2> canvasSizeDelta;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Events_OnTouchStarted(const engine::Vector2& position);
    void Events_OnDrag(const engine::Vector2& position);
    void Events_OnTouchEnded(const engine::Vector2& position);

    static void Describe(engine::Fields<JoystickController>& f) {
        f("pointer", &JoystickController::pointer)("maxPointerDistance", &JoystickController::maxPointerDistance);
    }

private:
    bool subscribed_ = false;
};

}  // namespace game
