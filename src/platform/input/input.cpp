/*
 * Turns fed events into state that holds still for a whole frame. The Feed calls only queue
 * events; BeginFrame clears the last frame's edges, ages the touches and replays the queue in
 * order through Apply, and the polling calls read the result. Queue and polled state sit in one
 * InputState without a lock, so feeding, polling and BeginFrame belong on one thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "platform/time/engine.h"

namespace engine {
namespace {

enum class FedKind { MouseButton, MouseMotion, Key, Touch };

struct FedEvent {
    FedKind kind;
    int code;  // button, key or finger
    bool down;
    // Read for touches only; mouse and key events carry a filler value.
    TouchPhase phase;
    Vector2 position;
};

struct InputState {
    std::vector<FedEvent> queue;
    // Held state carries over from frame to frame, while downNow and upNow are edges that last one
    // frame.
    std::array<bool, Input::MouseButtonCount> held{};
    std::array<bool, Input::MouseButtonCount> downNow{};
    std::array<bool, Input::MouseButtonCount> upNow{};
    Vector2 mouse{0, 0};
    Vector2 mouseDelta{0, 0};
    std::unordered_set<int> keysHeld, keysDown, keysUp;
    std::vector<Touch> touches;
    bool multiTouch = true;
    uint64_t frame = 0;
};

InputState& St() {
    static InputState s;
    return s;
}

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }

void Queue(FedEvent e) {
    InstallInputSystem();
    St().queue.push_back(e);
}

// Touches that ended last frame leave; the rest start the frame as stationary.
void AgeTouches(InputState& s) {
    // Runs before the new events are applied, so a touch that ends in this frame's events stays
    // listed until the next BeginFrame.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

// Skips lifted touches: a finger that lifts and lands again within one frame gets a second entry
// instead of reviving the ended one. The pointer is good only until the list changes.
Touch* FindTouch(InputState& s, int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

bool AnyTouchActive(const InputState& s) {
    return std::any_of(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; });
}

void ApplyTouch(InputState& s, const FedEvent& e) {
    Touch* t = FindTouch(s, e.code);
    if (e.phase == TouchPhase::Began) {
        if (t) return;  // already down: a repeated begin is noise
        if (!s.multiTouch && AnyTouchActive(s)) return;
        s.touches.push_back(Touch{e.code, e.position, {0, 0}, TouchPhase::Began});
        return;
    }
    if (!t) return;  // a finger we never took (second finger without multi-touch)
    // Adds up over the frame: moves from x 10 to 14 to 20 give a delta of 10.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // A move in the same frame as the begin leaves Began in place so pollers still see the start,
    // but an end replaces it.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) t->phase = e.phase;
    else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Apply(InputState& s, const FedEvent& e) {
    switch (e.kind) {
        case FedKind::MouseButton:
            s.mouseDelta += e.position - s.mouse;
            s.mouse = e.position;
            // Edges are judged against the old held value, so held must be updated last. A press
            // and release in one frame set both edges and leave held false; a repeated press sets
            // no new edge.
            if (e.down && !s.held[e.code]) s.downNow[e.code] = true;
            if (!e.down && s.held[e.code]) s.upNow[e.code] = true;
            s.held[e.code] = e.down;
            break;
        case FedKind::MouseMotion:
            s.mouseDelta += e.position - s.mouse;
            s.mouse = e.position;
            break;
        case FedKind::Key:
            if (e.down && !s.keysHeld.contains(e.code)) s.keysDown.insert(e.code);
            if (!e.down && s.keysHeld.contains(e.code)) s.keysUp.insert(e.code);
            if (e.down) s.keysHeld.insert(e.code);
            else s.keysHeld.erase(e.code);
            break;
        case FedKind::Touch:
            ApplyTouch(s, e);
            break;
    }
}

}  // namespace

bool Input::GetMouseButton(int button) { return ValidButton(button) && St().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && St().downNow[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && St().upNow[button]; }
Vector3 Input::mousePosition() { return {St().mouse, 0.0f}; }
Vector2 Input::mouseDelta() { return St().mouseDelta; }

bool Input::GetKey(KeyCode key) { return St().keysHeld.contains(int(key)); }
bool Input::GetKeyDown(KeyCode key) { return St().keysDown.contains(int(key)); }
bool Input::GetKeyUp(KeyCode key) { return St().keysUp.contains(int(key)); }
// Counts mouse buttons as well as keys, but only those still held: a key tapped within one frame
// does not show here.
bool Input::anyKey() {
    const InputState& s = St();
    return !s.keysHeld.empty() || std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; });
}

int Input::touchCount() { return int(St().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = St().touches;
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : Touch{};
}
// Refers to the live list, which the next BeginFrame changes; copy it to keep it longer.
const std::vector<Touch>& Input::touches() { return St().touches; }

bool Input::multiTouchEnabled() { return St().multiTouch; }
// Turning this off drops no touch already down; it only blocks new begins while one is active.
void Input::SetMultiTouchEnabled(bool enabled) { St().multiTouch = enabled; }

void Input::FeedMouseButton(int button, bool down, float x, float y) {
    // Apply indexes the button arrays unchecked and relies on this test.
    if (!ValidButton(button)) return;
    Queue({FedKind::MouseButton, button, down, TouchPhase::Began, {x, y}});
}
void Input::FeedMouseMotion(float x, float y) { Queue({FedKind::MouseMotion, 0, false, TouchPhase::Moved, {x, y}}); }
void Input::FeedKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    Queue({FedKind::Key, int(key), down, TouchPhase::Began, {0, 0}});
}
void Input::FeedTouch(int fingerId, TouchPhase phase, float x, float y) {
    // AgeTouches assigns Stationary itself; if fed, it would be applied as a move.
    if (phase == TouchPhase::Stationary) return;
    Queue({FedKind::Touch, fingerId, false, phase, {x, y}});
}

void Input::BeginFrame() {
    InputState& s = St();
    s.downNow.fill(false);
    s.upNow.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.mouseDelta = {0, 0};
    AgeTouches(s);
    std::vector<FedEvent> events;
    events.swap(s.queue);
    for (const FedEvent& e : events) Apply(s, e);
    ++s.frame;
}

void Input::Reset() {
    // The frame count survives a reset, so it never runs backwards for systems that compare it.
    uint64_t keepFrame = St().frame;
    St() = InputState{};
    St().frame = keepFrame;
}

uint64_t Input::frameIndex() { return St().frame; }

void InstallInputSystem() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(Stage::FrameBegin, InputOrder, "input", [](float) { Input::BeginFrame(); });
    Engine::AddResetHandler([] { Input::Reset(); });
}

}  // namespace engine
