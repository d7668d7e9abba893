// Touch input: the InputManager and two small relays for scene objects.
//
// InputManager (ServiceHub.InputManager) is built by the UiManager and lives with it across scene
// loads. It puts a full-screen transparent pointer area (its own canvas, sorted below every screen
// and popup) under the UiManager's object, so a touch that no button takes reaches it, and turns the
// area's pointer callbacks into its three events and the touch events of EventsService:
//   down  IsPointerDown = true, OnPointerDownEvent, EventsService.StartTouch
//   up    only while down: IsPointerDown = false, OnPointerUpEvent, EventsService.EndTouch
//   drag  only while down: OnDragEvent, EventsService.Drag with the current position
// ChangeInputState switches the area's hit-testing (it does not end a press in progress). StopTouch
// ends the touch in progress as a release at the last position; the rest of that finger's touch is
// then ignored. The callbacks come from the UI event pass (after Update).
//
// TriggerReceiver republishes its object's trigger contacts. Tools::UI::UIBecameVisibleListener
// calls back every frame in which any corner of its element is on screen (edges included), with
// firstTimeVisible true only the first time; its static IsVisible is the viewport test positional
// sounds use. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game {

class InputManager;

// The full-screen pointer target of the InputManager.
class InputArea : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

private:
    friend class InputManager;
    InputManager* owner_ = nullptr;
};

class InputManager {
public:
    // Puts the pointer area under the UiManager's object (none without a UiManager: tests then call
    // the callbacks directly).
    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    engine::Event<const engine::Vector2&> OnPointerDownEvent;
    engine::Event<const engine::Vector2&> OnPointerUpEvent;
    engine::Event<const engine::Vector2&> OnDragEvent;

    void OnPointerDown(const engine::PointerEventData& data);
    void OnPointerUp(const engine::PointerEventData& data);
    void OnDrag(const engine::PointerEventData& data);

    void ChangeInputState(bool canReceive);
    void StopTouch();

    bool IsPointerDown() const { return isPointerDown_; }
    const std::optional<engine::PointerEventData>& lastData() const { return lastData_; }
    // The pointer area (null without a UiManager).
    engine::Image* Area() const;

private:
    std::optional<engine::PointerEventData> lastData_;
    bool isPointerDown_ = false;
    engine::Ref<InputArea> area_;
};

class TriggerReceiver : public engine::Component {
public:
    engine::Event<engine::Collider*> OnTriggerEnterEvent;
    engine::Event<engine::Collider*> OnTriggerExitEvent;

    void OnTriggerEnter(engine::Collider* other) override { OnTriggerEnterEvent.Raise(other); }
    void OnTriggerExit(engine::Collider* other) override { OnTriggerExitEvent.Raise(other); }
};

namespace Tools::UI {

class UIBecameVisibleListener : public engine::Component {
public:
    using Callback = std::function<void(UIBecameVisibleListener*, bool firstTimeVisible)>;

    Callback onVisibleAction = [](UIBecameVisibleListener*, bool) {};
    std::array<engine::Vector3, 4> objectCorners{};
    engine::Ref<engine::Camera> uiCamera;
    bool alreadyWasVisible = false;

    static UIBecameVisibleListener* Add(engine::GameObject* item, engine::Camera* uiCamera, Callback onVisibleAction);
    void Init(engine::Camera* uiCamera, Callback onVisibleAction);
    bool IsVisible();
    // The point's viewport position through `camera` has x and y within 0..1 (depth not tested).
    static bool IsVisible(const engine::Vector3& worldPosition, const engine::Camera* camera);

    void Update() override;
};

}  // namespace Tools::UI

}  // namespace game
