// Pointer events: the UI's pointer dispatch and the handler interfaces components implement.
//
// Once per frame (the "ui events" system, Stage::AfterUpdate, order -1000: after Update, before
// tweens and LateUpdate) the event system reads Input: the mouse buttons (pointer ids -1 left,
// -2 right, -3 middle) or, while any touch is down, the touches (pointer id = finger id, treated
// as left presses). For each pointer it raycasts the screen point against every graphic with
// raycastTarget on, enabled and active, not under a canvas group with blocksRaycasts off, and not
// clipped away by a RectMask2D; the topmost in canvas draw order wins (canvas.h). Then:
//   down   - OnPointerDown goes to the first handler at or above the hit object; that object is
//            the press target (or the first click handler when no one takes the down).
//   up     - OnPointerUp goes to the press target; OnPointerClick follows when the release is over
//            the same click handler that was under the press. A drag in progress gets OnEndDrag.
//   drag   - the first IDragHandler at or above the press hit is the drag target. Once the pointer
//            has moved pixelDragThreshold (10 px) from the press it gets OnBeginDrag, then OnDrag on
//            every frame the pointer moves. If the drag target differs from the press target, the
//            press target gets OnPointerUp then and no click follows.
//   enter/exit - each object from the hovered object up to (not including) the common ancestor
//            with the previous one; the mouse hovers always, a touch only while down.
// A mouse standing still with no button held or changing, over nothing and holding nothing, is not
// hit-tested (nothing can hear it; a graphic that appears under it is entered when it next moves).
// Nor is a mouse that has not shown yet: until it leaves the origin or a button changes there is
// none (a phone, the headless game).
// A release or drag still goes to the objects of the press even if they stopped being pointer
// targets meanwhile. Handlers run inside the pass; an exception in one is logged and the pass
// goes on. Events go only to enabled components of active objects.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"

namespace engine {

class Graphic;

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // since the previous frame
    Vector2 pressPosition{0, 0};
    int pointerId = -1;
    InputButton button = InputButton::Left;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;

    Ref<GameObject> pointerCurrentRaycast;  // object hit this frame
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
};

class EventSystem {
public:
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // Pointer targets under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static GameObject* RaycastTopmost(Vector2 screenPoint);
    // True when the pointer (-1 the mouse, else a finger) is over a pointer target.
    static bool IsPointerOverGameObject(int pointerId = -1);

    // One dispatch pass (the ui events system calls it).
    static void Process();
    // Forgets every pointer's state without sending events (tests, scene resets).
    static void Reset();
};

// The first object at or above `go` with an enabled component implementing I (or null).
template <typename I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components())
            if (FastCast<I>(c.get()) && c->isActiveAndEnabled()) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
