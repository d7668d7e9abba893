/*
 * Turns mouse and touch input into pointer events on UI objects. Process serves touches if there
 * are any and the mouse otherwise; either way the object under the pointer is found by the shared
 * canvas walk and stored in that pointer's PointerEventData, which then goes through ProcessPress
 * and ProcessDrag. A press records which objects took it, so a later drag or release reaches them
 * even when the pointer has moved elsewhere. Canvases have to be placed before a hit test, so both
 * paths call RefreshCanvases first.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {

struct EventState {
    float dragThreshold = 10.0f;
    // Touches use their finger id and mouse buttons negative ids, so the two share one map.
    std::map<int, PointerEventData> pointers;  // by pointer id
    Vector2 lastMouse{0, 0};
    bool mouseSeen = false;
    bool mousePresent = false;
};

EventState& E() {
    static EventState s;
    return s;
}

template <typename I, typename Fn>
bool Execute(GameObject* go, Fn&& call) {
    if (!go) return false;
    bool handled = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        // Fetched anew on each round, since a handler that adds components may make the container
        // reallocate.
        Component* c = go->components()[i].get();
        auto* handler = FastCast<I>(c);
        if (!handler || !c->isActiveAndEnabled()) continue;
        // Set before the call: a handler that throws still counts as having handled the event.
        handled = true;
        // An exception is logged here, so the object's remaining handlers and the rest of the
        // pointer's processing still run.
        try {
            call(handler);
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in a pointer handler on " + go->name() + ")");
        }
    }
    return handled;
}

// Sends to the first handler at or above `go`; returns the object that took it.
template <typename I, typename Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& call) {
    // Only the nearest object with such a handler gets the event, not the ones above it; null
    // means nobody took it.
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, call);
    return target;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Finds the deepest object that contains both: for Panel/Button/Label and Panel/Icon it is Panel.
// Null when either is missing or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (IsAncestorOrSelf(t->gameObject(), b)) return t->gameObject();
    return nullptr;
}

void SendExitToHovered(PointerEventData& data) {
    std::vector<Ref<GameObject>> hovered;
    // Emptied before the handlers run, so they see nothing hovered and the loop works on a list
    // they cannot change.
    hovered.swap(data.hovered);
    for (const Ref<GameObject>& h : hovered)
        Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler* x) { x->OnPointerExit(data); });
}

void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    // With no old or no new object there is no shared ancestor to spare, so everything still
    // hovered gets an exit. This also covers an old object that is gone while its ancestors are
    // still listed.
    if (!newEnter || !oldEnter) {
        SendExitToHovered(data);
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (oldEnter == newEnter) return;
    // Ancestors shared by both objects get neither event: moving from Panel/A to Panel/B sends an
    // exit to A and an enter to B, and nothing to Panel.
    GameObject* common = CommonRoot(oldEnter, newEnter);
    if (oldEnter) {
        for (Transform* t = oldEnter->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (go == common) break;
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler* x) { x->OnPointerExit(data); });
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go || !h; });
        }
    }
    // Updated before the enter handlers run, so they read the new object from the event data.
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler* x) { x->OnPointerEnter(data); });
        data.hovered.push_back(Ref<GameObject>(go));
    }
}

void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    GameObject* current = data.pointerCurrentRaycast.Get();
    // Press comes before release, so a tap that begins and ends within one frame still gives down,
    // up and click in that order.
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {0, 0};
        data.dragging = false;
        data.pressPosition = data.position;
        // A finger does not hover before it lands, so the enter events are sent at the press.
        if (touch) HandlePointerExitAndEnter(data, current);
        GameObject* pressTarget =
            ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
        GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(current);
        // With no down handler, the object that would take the click stands in as the pressed one
        // and receives the up event.
        if (!pressTarget) pressTarget = clickTarget;
        data.pointerPress = Ref<GameObject>(pressTarget);
        data.rawPointerPress = Ref<GameObject>(current);
        data.pointerClick = Ref<GameObject>(clickTarget);
        data.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(current));
    }
    if (released) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
        // The click is decided by the handler, not by the exact graphic: pressing a button's label
        // and releasing on its icon clicks the button, while releasing over another handler does
        // not.
        GameObject* upClick = GetEventHandler<IPointerClickHandler>(current);
        GameObject* clickTarget = data.pointerClick.Get();
        if (clickTarget && clickTarget == upClick && data.eligibleForClick) {
            ++data.clickCount;
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.pointerClick.Reset();
        // An end is sent only if the threshold was passed and OnBeginDrag went out; a mere
        // candidate for dragging is just forgotten.
        if (data.dragging)
            Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler* h) { h->OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag.Reset();
        // A lifted finger is over nothing any more, so whatever it hovered gets its exit.
        if (touch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (current != data.pointerEnter.Get()) {
            // Leaves everything first and then enters afresh, so shared ancestors also see an exit
            // and an enter, unlike in a direct move.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current);
        }
    }
}

void ProcessDrag(PointerEventData& data) {
    GameObject* dragTarget = data.pointerDrag.Get();
    if (!data.IsPointerMoving() || !dragTarget) return;
    if (!data.dragging) {
        Vector2 moved = data.pressPosition - data.position;
        float threshold = E().dragThreshold;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        if (glm::dot(moved, moved) < threshold * threshold) return;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler* h) { h->OnBeginDrag(data); });
        data.dragging = true;
    }
    // When the drag belongs to another object, such as a list around a pressed button, the pressed
    // one gets its up event early and the click is cancelled. An object that is both pressed and
    // dragged keeps its press and may still be clicked.
    if (GameObject* press = data.pointerPress.Get(); press != dragTarget) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again from the reference, since the handlers above may have destroyed the target.
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler* h) { h->OnDrag(data); });
}

PointerEventData& Pointer(int id, PointerEventData::InputButton button) {
    // Id and button are set only on creation; later frames find the same record with its press and
    // hover state. References into a std::map survive other insertions.
    auto [it, fresh] = E().pointers.try_emplace(id);
    if (fresh) {
        it->second.pointerId = id;
        it->second.button = button;
    }
    return it->second;
}

bool AnyMouseButton() {
    for (int b = 0; b < Input::MouseButtonCount; ++b)
        if (Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b)) return true;
    return false;
}

// Whether the mouse can reach a handler this frame: it moved, a button is held or changed, or it is
// over or holding something. A still mouse over nothing has nothing to hit-test.
bool MouseIsActive(bool moved) {
    if (moved || AnyMouseButton()) return true;
    // Only mouse records count here. While something is hovered or held, a still mouse is tested
    // too, because the UI may move or vanish beneath it.
    for (const auto& [id, data] : E().pointers)
        if (id < 0 && (data.pointerEnter || !data.hovered.empty() || data.pointerPress || data.pointerDrag))
            return true;
    return false;
}

void ProcessMouse() {
    EventState& s = E();
    Vector2 position(Input::mousePosition());
    // No mouse until one shows: one that never moved from the origin nor pressed a button (a phone,
    // the headless game) is not hit-tested at all.
    s.mousePresent =
        s.mousePresent || position != Vector2(0, 0) || Input::mouseDelta() != Vector2(0, 0) || AnyMouseButton();
    if (!s.mousePresent) return;
    // There is no previous position on the first frame, and measuring from the origin would report
    // a large jump.
    Vector2 delta = s.mouseSeen ? position - s.lastMouse : Vector2(0, 0);
    const bool moved = !s.mouseSeen || delta != Vector2(0, 0);
    s.lastMouse = position;
    s.mouseSeen = true;
    if (!MouseIsActive(moved)) return;
    RefreshCanvases();
    // One hit test serves all the buttons, as they share a position.
    Ref<GameObject> hit(EventSystem::RaycastTopmost(position));
    for (int b = 0; b < Input::MouseButtonCount; ++b) {
        // Buttons 0, 1 and 2 become ids -1, -2 and -3.
        PointerEventData& data = Pointer(-1 - b, PointerEventData::InputButton(b));
        data.position = position;
        data.delta = delta;
        data.pointerCurrentRaycast = hit;
        ProcessPress(data, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        // Plain movement is tracked through the first button's record, so an object gets one enter
        // instead of one per button.
        if (b == 0) HandlePointerExitAndEnter(data, hit.Get());
        ProcessDrag(data);
    }
}

void ProcessTouches() {
    for (const Touch& touch : Input::touches()) {
        PointerEventData& data = Pointer(touch.fingerId, PointerEventData::InputButton::Left);
        bool pressed = touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Needs the position of the previous frame, so it comes before the position is
        // overwritten; a new touch has none.
        data.delta = pressed ? Vector2(0, 0) : touch.position - data.position;
        data.position = touch.position;
        data.pointerCurrentRaycast = Ref<GameObject>(EventSystem::RaycastTopmost(touch.position));
        ProcessPress(data, pressed, released, true);
        if (released) {
            // A finger id may be used again, so the next touch must start with a new record. The
            // reference to the data is dead after this, hence the continue.
            E().pointers.erase(touch.fingerId);
            continue;
        }
        ProcessDrag(data);
    }
}

// World canvases are for display: the pointer passes through them.
bool TakesPointer(const WalkedGraphic& w) {
    // The mode is read from the root, which decides how the whole hierarchy is placed, whatever a
    // nested canvas has set.
    return w.graphic->raycastTarget() && w.groups.blocksRaycasts &&
           const_cast<Canvas*>(w.canvas)->rootCanvas()->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
}

}  // namespace

float EventSystem::pixelDragThreshold() { return E().dragThreshold; }
// Negative values become 0, at which any movement starts a drag.
void EventSystem::SetPixelDragThreshold(float pixels) { E().dragThreshold = std::max(0.0f, pixels); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    WalkCanvases([&](const WalkedGraphic& w) {
        if (!TakesPointer(w)) return;
        // Parts of a graphic cut off by a mask are not drawn, so they take no hits either.
        if (w.clipped && !w.clip.Contains(screenPoint)) return;
        if (!RectTransformUtility::RectangleContainsScreenPoint(w.graphic->rectTransform(), screenPoint)) return;
        hits.push_back({w.graphic, w.graphic->gameObject()});
    });
    // The walk runs back to front, while callers get the topmost hit first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Each match replaces the one before, and as the walk ends with the front graphic, the last match
// is the topmost. Null when nothing is hit.
GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    GameObject* top = nullptr;
    WalkCanvases([&](const WalkedGraphic& w) {
        if (!TakesPointer(w)) return;
        if (w.clipped && !w.clip.Contains(screenPoint)) return;
        if (RectTransformUtility::RectangleContainsScreenPoint(w.graphic->rectTransform(), screenPoint))
            top = w.graphic->gameObject();
    });
    return top;
}

// Tests the current position instead of the stored hover state. Any negative id means the mouse,
// and a finger that is not touching gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId < 0) return RaycastTopmost(Vector2(Input::mousePosition())) != nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return RaycastTopmost(t.position) != nullptr;
    return false;
}

// Canvases follow the screen only when a pointer is hit-tested: the layout pass places them anyway.
void EventSystem::Process() {
    // The mouse is skipped entirely in a frame with touches.
    if (Input::touchCount() > 0) {
        RefreshCanvases();
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

void EventSystem::Reset() {
    EventState& s = E();
    float threshold = s.dragThreshold;
    // Drops every pointer record without sending up, exit or end-drag events; only the configured
    // drag threshold survives.
    s = EventState{};
    s.dragThreshold = threshold;
}

}  // namespace engine
