/*
 * Keeps a queue of closures and plays the front one at the start of each frame, turning it into
 * calls on Input's feed functions. The queue, the chosen pointer kind and the last position live
 * in one shared Driver. The pointer kind is read when a step is queued, but position and pressed
 * state when it runs, so a step depends on those queued before it.
 */
#include "platform/input/scripted_input.h"

#include <deque>
#include <functional>
#include <memory>

#include "platform/time/engine.h"

namespace engine {
namespace {

struct Driver {
    std::deque<std::function<void()>> frames;
    bool touch = false;
    bool pressed = false;
    int button = 0;
    Vector2 position{0, 0};
};

Driver& D() {
    static Driver d;
    return d;
}

void RunNextFrame() {
    if (D().frames.empty()) return;
    // The step is taken off the queue before it runs, so a step that pushes or clears cannot
    // destroy the function being executed.
    auto step = std::move(D().frames.front());
    D().frames.pop_front();
    step();
}

void Install() {
    static bool installed = false;
    // Registering twice would run two steps in one frame, so only the first push gets past this.
    if (installed) return;
    installed = true;
    InstallInputSystem();
    Engine::AddSystem(Stage::FrameBegin, ScriptedInputOrder, "scripted input", [](float) { RunNextFrame(); });
    Engine::AddResetHandler([] { ScriptedInput::Clear(); });
}

void Push(std::function<void()> step) {
    Install();
    D().frames.push_back(std::move(step));
}

void FeedMove(bool touch, Vector2 p) {
    Driver& d = D();
    d.position = p;
    if (touch) {
        // A finger that is not down feeds no motion, yet the position above is still recorded for
        // later steps.
        if (d.pressed) Input::FeedTouch(0, TouchPhase::Moved, p.x, p.y);
    } else {
        Input::FeedMouseMotion(p.x, p.y);
    }
}

// Point at distance `at` along the polyline.
Vector2 PointAlong(const std::vector<Vector2>& path, float at) {
    for (size_t i = 1; i < path.size(); ++i) {
        float len = glm::length(path[i] - path[i - 1]);
        // The length check avoids dividing by zero on repeated points. On (0,0), (0,100),
        // (50,100), a distance of 125 uses up the first 100 and lands halfway along the second
        // segment, at (25,100).
        if (at <= len && len > 0) return path[i - 1] + (path[i] - path[i - 1]) * (at / len);
        at -= len;
    }
    // Reached when rounding leaves the distance slightly past the end; needs a non-empty path.
    return path.back();
}

float PathLength(const std::vector<Vector2>& path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    return total;
}

}  // namespace

void ScriptedInput::Press(Vector2 point, int button) {
    bool touch = D().touch;
    Push([touch, point, button] {
        Driver& d = D();
        d.position = point;
        d.pressed = true;
        d.button = button;
        if (touch) {
            Input::FeedTouch(0, TouchPhase::Began, point.x, point.y);
        } else {
            Input::FeedMouseMotion(point.x, point.y);
            Input::FeedMouseButton(button, true, point.x, point.y);
        }
    });
}

void ScriptedInput::Release() {
    bool touch = D().touch;
    Push([touch] {
        Driver& d = D();
        // Position and button come from what earlier steps recorded, so the lift matches the
        // press.
        if (touch) Input::FeedTouch(0, TouchPhase::Ended, d.position.x, d.position.y);
        else Input::FeedMouseButton(d.button, false, d.position.x, d.position.y);
        d.pressed = false;
    });
}

void ScriptedInput::Tap(Vector2 point, int button) {
    Press(point, button);
    Release();
}

void ScriptedInput::MoveTo(Vector2 point) {
    bool touch = D().touch;
    Push([touch, point] { FeedMove(touch, point); });
}

void ScriptedInput::DragAlong(const std::vector<Vector2>& path, int frames) {
    if (path.empty() || frames <= 0) return;
    bool touch = D().touch;
    // The start is fixed when the first step runs, so a drag may follow a press queued before it.
    auto start = std::make_shared<std::vector<Vector2>>();
    for (int i = 1; i <= frames; ++i) {
        Push([touch, path, start, i, frames] {
            if (start->empty()) {
                *start = path;
                // A lone point needs a start to move from. With the pointer at (0,0), a path of
                // (0,100) over 4 frames visits 25, 50, 75 and 100.
                if (path.size() == 1) start->insert(start->begin(), D().position);
            }
            float at = PathLength(*start) * float(i) / float(frames);
            FeedMove(touch, PointAlong(*start, at));
        });
    }
}

void ScriptedInput::Key(KeyCode key, bool down) {
    Push([key, down] { Input::FeedKey(key, down); });
}

void ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Push([] {});
}

void ScriptedInput::UseTouch(bool touch) { D().touch = touch; }

bool ScriptedInput::Idle() { return D().frames.empty(); }
int ScriptedInput::PendingFrames() { return int(D().frames.size()); }

// Later steps go back to the mouse; the last position is kept.
void ScriptedInput::Clear() {
    D().frames.clear();
    D().pressed = false;
    D().touch = false;
}

}  // namespace engine
