// Input: polled mouse, touch and keyboard state, fed by the app (or a script) between frames.
//
// Feeding: the app turns each backend event into one call below, in the order the events came.
// Positions are screen pixels with the origin at the BOTTOM-LEFT corner: the app flips the
// backend's top-left y itself (y = Screen::height() - backendY). Mouse buttons: 0 left,
// 1 right, 2 middle. Fed events queue up and take effect together at the start of the next
// frame (the "input" system, Stage::FrameBegin, order -1000), so state never changes inside a
// frame. The system joins the frame loop on the first feed (or InstallInputSystem()).
//
// Polling, within a frame:
//   GetMouseButton(i)      held at the end of the frame's events
//   GetMouseButtonDown(i)  went down during the events of this frame (also when it went up again)
//   GetMouseButtonUp(i)    went up during the events of this frame
//   GetKey/GetKeyDown/GetKeyUp the same for keys; mousePosition the last fed position.
// Touches: fed per finger; a touch that began and a touch that ended this frame are both listed
// (phases Began / Ended) and an ended touch is gone the frame after. With multiTouchEnabled off
// (the game's choice at start-up) only the first finger down is taken until it lifts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
ENGINE_ENUM(KeyCode, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0, Alpha1,
            Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Space, Return, Escape, Backspace, Tab,
            LeftArrow, RightArrow, UpArrow, DownArrow, LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
            RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int MouseButtonCount = 3;

    // ---- polling ----
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left; z is 0.
    static Vector3 mousePosition();
    // Movement of the mouse over this frame's events.
    static Vector2 mouseDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    static int touchCount();
    // The touch at `index` (0 .. touchCount-1); a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // ---- feeding (between frames; bottom-left pixel coordinates) ----
    static void FeedMouseButton(int button, bool down, float x, float y);
    static void FeedMouseMotion(float x, float y);
    static void FeedKey(KeyCode key, bool down);
    // phase Began, Moved, Ended or Canceled for one finger.
    static void FeedTouch(int fingerId, TouchPhase phase, float x, float y);

    // ---- frame loop ----
    // Applies the queued events (the input system calls it; tests without a loop may too).
    static void BeginFrame();
    // Drops queued events and every held button, key and touch; multi-touch back on. Engine::Reset
    // runs it too.
    static void Reset();
    // Number of the frame-begin passes so far (lets other systems see the input frame).
    static uint64_t frameIndex();
};

// Joins the frame loop once (idempotent). Called by every feed; call it when only polling.
void InstallInputSystem();

// Frame-begin orders of the input systems; other frame-begin systems go after InputOrder.
inline constexpr int ScriptedInputOrder = -2000;
inline constexpr int InputOrder = -1000;

}  // namespace engine
