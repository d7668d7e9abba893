/*
 * Moves the joystick graphic in answer to three hub events, which are subscribed while the
 * component is enabled. A touch start converts screen pixels to a viewport fraction, then to
 * canvas units around the centre, and stores the start position that later drags are measured
 * from. A touch end restores the resting place recorded in Awake.
 */
#include "character/joystick_controller.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

// Maps pixels to 0..1 using the UI camera's size, or the screen's without a camera. A zero
// dimension gives 0 instead of a division by zero.
engine::Vector2 ScreenToViewport(const engine::Vector2& p) {
    const UiManager* ui = UiManager::Instance();
    const engine::Camera* camera = ui ? ui->UiCamera() : nullptr;
    const float w = camera ? float(camera->pixelWidth()) : float(engine::Screen::width());
    const float h = camera ? float(camera->pixelHeight()) : float(engine::Screen::height());
    return {w > 0 ? p.x / w : 0, h > 0 ? p.y / h : 0};
}

}  // namespace

void JoystickController::Awake() { defaultPosition = transform()->localPosition(); }

void JoystickController::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // Without a hub the flag stays false, and subscribing is tried again at the next enable.
    if (!events || subscribed_) return;
    events->OnTouchStarted.Subscribe(this, &JoystickController::Events_OnTouchStarted);
    events->OnDrag.Subscribe(this, &JoystickController::Events_OnDrag);
    events->OnTouchEnded.Subscribe(this, &JoystickController::Events_OnTouchEnded);
    subscribed_ = true;
}

void JoystickController::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    events->OnTouchStarted.Unsubscribe(this, &JoystickController::Events_OnTouchStarted);
    events->OnDrag.Unsubscribe(this, &JoystickController::Events_OnDrag);
    events->OnTouchEnded.Unsubscribe(this, &JoystickController::Events_OnTouchEnded);
}

void JoystickController::Events_OnTouchStarted(const engine::Vector2& position) {
    // The size is kept once found. Until a canvas exists, each touch uses the screen size and
    // looks for the canvas again.
    if (!canvasSizeDelta) {
        const UiManager* ui = UiManager::Instance();
        const engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
        if (canvas) canvasSizeDelta = canvas->size();
    }
    const engine::Vector2 size =
        canvasSizeDelta.value_or(engine::Vector2(float(engine::Screen::width()), float(engine::Screen::height())));
    const engine::Vector2 v = ScreenToViewport(position);
    // Subtracting half the size moves the origin from the corner to the centre: on a 1080 x 1920
    // canvas, viewport (0.25, 0.5) becomes (-270, 0).
    transform()->SetLocalPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, 0});
    dragStartScreenPos = position;
}

void JoystickController::Events_OnDrag(const engine::Vector2& position) {
    engine::Transform* knob = pointer.Get();
    if (!knob) return;
    const engine::Vector3 offset{position.x - dragStartScreenPos.x, position.y - dragStartScreenPos.y, 0};
    // Clamping keeps the direction: offset (30, 40) has length 50, so with a maximum of 25 the
    // knob sits at (15, 20).
    knob->SetLocalPosition(engine::Math::ClampMagnitude(offset, maxPointerDistance));
}

void JoystickController::Events_OnTouchEnded(const engine::Vector2&) {
    if (engine::Transform* knob = pointer.Get()) knob->SetLocalPosition(engine::Vec3::Zero);
    transform()->SetLocalPosition(defaultPosition);
}

}  // namespace game
