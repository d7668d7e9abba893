// Engine: the frame loop.
//
// One frame, Step(dt):
//   frame-begin systems (input) -> pending Starts -> fixed steps (0.02 s, accumulated; per step:
//   FixedUpdate, then fixed-step systems: physics and its callbacks, physics-step tweens) ->
//   pending Starts -> Update -> after-update systems (tweens, animators, navigation) -> LateUpdate
//   -> end of frame (destroy queue, pending scene load) -> render systems.
// Tests call Step with the frame length they want; nothing sleeps or reads the wall clock.
// The app's run loop calls Step with measured frame time and paces to the target frame rate.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class Stage {
    FrameBegin,   // before anything else: input polling
    FixedStep,    // once per fixed step, after FixedUpdate; receives the fixed delta
    AfterUpdate,  // after Update, before LateUpdate: tweens, animators, navigation
    AfterLate,    // after LateUpdate, before the destroy queue
    EndOfFrame,   // after the destroy queue and scene load
    Render,       // last: drawing
};

class Engine {
public:
    using SystemFn = std::function<void(float dt)>;

    // Registers a system at a stage; lower order runs first. Returns a handle for RemoveSystem.
    static int AddSystem(Stage stage, int order, std::string name, SystemFn fn);
    static void RemoveSystem(int handle);

    // Advances one frame of `dt` seconds of real time.
    static void Step(float dt);
    // Steps `seconds` in frames of `frame` seconds (the last one shorter).
    static void Run(float seconds, float frame = 1.0f / 60.0f);

    // Destroys every object, resets time and clears scenes; systems stay registered.
    static void Reset();
    // Runs `fn` at every Reset after the world is cleared: services drop state that no object holds
    // (tweens and delayed calls bound to nothing).
    static void AddResetHandler(std::function<void()> fn);
};

}  // namespace engine
