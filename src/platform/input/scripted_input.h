// ScriptedInput: a timeline of pointer and key actions for tests and headless runs.
//
// Each queued step takes one frame. At the start of each frame (Stage::FrameBegin, order -2000,
// before the input system) the driver makes the next step's calls on Input's feed API, exactly as
// the app does with backend events, so everything downstream sees the same thing either way.
// Pointer steps drive mouse button 0 (or another button given at Press), or a touch finger when
// touches are chosen with UseTouch(true). Positions are screen pixels, origin bottom-left.
//   ScriptedInput::Press({540, 400});                 // one frame
//   ScriptedInput::DragAlong({{540, 400}, {540, 900}}, 10);  // ten frames of motion
//   ScriptedInput::Release();                          // one frame
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace engine {

class ScriptedInput {
public:
    // Moves to `point` and presses there.
    static void Press(Vector2 point, int button = 0);
    // Lifts at the last position.
    static void Release();
    // Press and release on the next two frames.
    static void Tap(Vector2 point, int button = 0);
    // Moves to `point` in one frame (pressed or not).
    static void MoveTo(Vector2 point);
    // Moves along the polyline over `frames` frames at even speed, ending on its last point.
    // The path starts where the pointer is when the step runs unless its first point says otherwise.
    static void DragAlong(const std::vector<Vector2>& path, int frames);
    // Key down or up on one frame.
    static void Key(KeyCode key, bool down);
    // Frames with no action (the state holds).
    static void Wait(int frames);

    // Touches (finger 0) in place of the mouse for the pointer steps queued after this.
    static void UseTouch(bool touch);

    // True when every queued step has run.
    static bool Idle();
    static int PendingFrames();
    // Drops the queued steps (tests).
    static void Clear();
};

}  // namespace engine
