/*
 * Turns pointer input on a full-screen invisible area into touch notifications, and separately
 * reports when a UI element is on screen. InputArea receives the engine callbacks and forwards
 * them to its InputManager, which tracks one press at a time and raises its own event first, then
 * the matching EventsService call. Drags and releases count only between a press and its release.
 * UIBecameVisibleListener shares no state with this and polls its element's corners on each
 * Update.
 */
#include "framework/input_manager.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// Below every screen and popup canvas.
constexpr int kAreaSortingOrder = -1000;

// Looked up at each use and may be null, so callers check it before sending.
game::EventsService* Events() { return ServiceHub::EventsService(); }

}  // namespace

// ---------------------------------------------------------------- InputArea

void InputArea::OnPointerDown(engine::PointerEventData& data) {
    // owner_ is null once the manager is destroyed, and input is then dropped.
    if (owner_) owner_->OnPointerDown(data);
}
void InputArea::OnPointerUp(engine::PointerEventData& data) {
    if (owner_) owner_->OnPointerUp(data);
}
void InputArea::OnDrag(engine::PointerEventData& data) {
    if (owner_) owner_->OnDrag(data);
}

// ---------------------------------------------------------------- InputManager

InputManager::InputManager() {
    UiManager* ui = UiManager::Instance();
    // Without a UiManager no area is built; Area() then returns null and ChangeInputState has no
    // effect.
    if (!ui) return;
    // Its own root canvas beside the UiManager's, sorted below it.
    engine::GameObject* go = engine::GameObject::Create("InputManager", ui->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the rect over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kAreaSortingOrder);
    auto* image = go->AddComponent<engine::Image>();
    // Alpha 0 hides the image, yet it remains a raycast target and so still catches pointers that
    // nothing above it takes.
    image->SetColor(engine::Color::White().WithAlpha(0));
    image->SetRaycastTarget(true);
    InputArea* area = go->AddComponent<InputArea>();
    area->owner_ = this;
    area_ = area;
}

InputManager::~InputManager() {
    // The area belongs to the scene and can outlive this object, so its back pointer is cleared to
    // avoid a dangling call.
    if (InputArea* area = area_.Get()) area->owner_ = nullptr;
}

engine::Image* InputManager::Area() const {
    const InputArea* area = area_.Get();
    return area ? area->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void InputManager::OnPointerDown(const engine::PointerEventData& data) {
    // State is recorded before the handlers run, so a handler may call StopTouch and end this very
    // press.
    isPointerDown_ = true;
    lastData_ = data;
    OnPointerDownEvent.Raise(data.position);
    if (game::EventsService* events = Events()) events->StartTouch(data.position);
}

void InputManager::OnPointerUp(const engine::PointerEventData& data) {
    if (!isPointerDown_) return;
    // Cleared before raising, so StopTouch called from a release handler returns at once and does
    // not send a second release.
    isPointerDown_ = false;
    lastData_ = data;
    const engine::Vector2 position = data.position;
    OnPointerUpEvent.Raise(position);
    if (game::EventsService* events = Events()) events->EndTouch(position);
}

void InputManager::OnDrag(const engine::PointerEventData& data) {
    if (!isPointerDown_) return;
    lastData_ = data;
    const engine::Vector2 position = data.position;
    OnDragEvent.Raise(position);
    if (game::EventsService* events = Events()) events->Drag(position);
}

void InputManager::ChangeInputState(bool canReceive) {
    // Affects only which new raycasts hit the area; a press already held stays recorded until
    // OnPointerUp or StopTouch.
    if (engine::Image* image = Area()) image->SetRaycastTarget(canReceive);
}

void InputManager::StopTouch() {
    if (!isPointerDown_ || !lastData_) return;
    // Copied because OnPointerUp assigns to lastData_ while reading its argument. After this
    // forced release, the real one finds isPointerDown_ false and is ignored, as are further
    // drags.
    const engine::PointerEventData last = *lastData_;
    OnPointerUp(last);
}

// ---------------------------------------------------------------- UIBecameVisibleListener

namespace Tools::UI {

UIBecameVisibleListener* UIBecameVisibleListener::Add(engine::GameObject* item, engine::Camera* uiCamera,
                                                      Callback onVisibleAction) {
    if (!item) return nullptr;
    auto* listener = item->AddComponent<UIBecameVisibleListener>();
    listener->Init(uiCamera, std::move(onVisibleAction));
    return listener;
}

void UIBecameVisibleListener::Init(engine::Camera* camera, Callback action) {
    // An empty callback is replaced by one that does nothing, so Update can call it without a
    // test.
    onVisibleAction = action ? std::move(action) : Callback([](UIBecameVisibleListener*, bool) {});
    uiCamera = camera;
    alreadyWasVisible = false;
}

bool UIBecameVisibleListener::IsVisible() {
    const engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    if (!rect) return false;
    objectCorners = rect->GetWorldCorners();
    const engine::Camera* camera = uiCamera.Get();
    const float width = float(engine::Screen::width());
    const float height = float(engine::Screen::height());
    for (const engine::Vector3& corner : objectCorners) {
        // Without a camera the corners are taken as screen pixels already. One corner inside is
        // enough, edges included: on a 1000 by 500 screen, x = 1000 passes and x = 1001 does not.
        const engine::Vector3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
        if (p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height) return true;
    }
    return false;
}

bool UIBecameVisibleListener::IsVisible(const engine::Vector3& worldPosition, const engine::Camera* camera) {
    // Unlike the member version, a null camera means not visible here. The test uses viewport
    // coordinates, where 0 to 1 spans the view whatever the resolution.
    if (!camera) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void UIBecameVisibleListener::Update() {
    if (!IsVisible()) return;
    // The callback runs on each Update that finds the element visible, not just on the change.
    // Hidden, visible, hidden, visible gives two calls, with true and then false; only Init makes
    // the next one true again.
    const bool firstTime = !alreadyWasVisible;
    alreadyWasVisible = true;
    onVisibleAction(this, firstTime);
}

}  // namespace Tools::UI

}  // namespace game
