// Time: the clocks of the frame loop. Values change only inside Engine::Step.
//   deltaTime          scaled frame step (capped by maximumDeltaTime before scaling)
//   unscaledDeltaTime  frame step ignoring the time scale
//   fixedDeltaTime     physics step (0.02 s); inside FixedUpdate deltaTime reads it
//   time / unscaledTime  sums of the above; realtimeSinceStartup  sum of raw frame steps
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // True while the engine runs the physics steps (FixedUpdate and physics callbacks).
    static bool inFixedTimeStep();

    // Restores the defaults (tests).
    static void Reset();

private:
    friend class Engine;
};

}  // namespace engine
