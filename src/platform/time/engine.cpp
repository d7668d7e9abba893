/*
 * Drives the game one frame at a time: Step advances the clocks, then calls the World phases and
 * the registered systems in a fixed order. The clocks sit in one static TimeState, which the Time
 * accessors read and the Time setters adjust. Systems sit in one static table sorted by order, and
 * RunStage picks those of a single stage from it. AddSystem and RemoveSystem change that table
 * through Settle, which holds back while a stage is running.
 */
#include "platform/time/engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float time = 0;
    float unscaledTime = 0;
    float fixedTime = 0;
    double realtime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    float maximumDeltaTime = 1.0f / 3.0f;
    // Scaled time not yet used up by fixed steps, carried from frame to frame. With 1/60 s frames
    // the first frame runs no 0.02 s step; the second reaches 0.0333, runs one and leaves 0.0133.
    float accumulator = 0;
    bool inFixed = false;
    float frameDelta = 0;  // deltaTime of the frame, restored after fixed steps
};

TimeState& T() {
    static TimeState t;
    return t;
}

struct System {
    int handle;
    Stage stage;
    int order;
    std::string name;
    Engine::SystemFn fn;
    bool removed = false;
};

// Systems in run order. Changes made while a stage runs wait until it ends (no copy per frame).
struct SystemTable {
    std::vector<std::unique_ptr<System>> list;
    std::vector<std::unique_ptr<System>> pending;
    // A depth count, not a flag: if a system steps the engine itself, the inner stage must not
    // settle the list the outer one is still walking.
    int running = 0;

    void Settle() {
        if (running > 0) return;
        std::erase_if(list, [](const auto& s) { return s->removed; });
        if (pending.empty()) return;
        for (auto& p : pending) list.push_back(std::move(p));
        pending.clear();
        // New systems were appended at the end, so the stable sort keeps registration order among
        // equal `order` values.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    }
};

SystemTable& Systems() {
    static SystemTable table;
    return table;
}
int nextHandle = 1;

std::vector<std::function<void()>>& ResetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

// An exception from one system is logged and the others still run. Catching it here also
// guarantees that `running` is counted down again; otherwise the table would stop settling.
void RunStage(Stage stage, float dt) {
    SystemTable& table = Systems();
    ++table.running;
    for (const auto& s : table.list) {
        if (s->stage != stage || s->removed) continue;
        try {
            s->fn(dt);
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in system " + s->name + ")");
        } catch (...) {
            Log::Error("unknown exception (in system " + s->name + ")");
        }
    }
    --table.running;
    table.Settle();
}

}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() { return T().fixedDeltaTime; }
// Inside a fixed step this reads the fixed clock, so the same call gives a different clock in
// FixedUpdate than in Update.
float Time::time() { return T().inFixed ? T().fixedTime : T().time; }
float Time::unscaledTime() { return T().unscaledTime; }
float Time::fixedTime() { return T().fixedTime; }
double Time::realtimeSinceStartup() { return T().realtime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
// The lower bound keeps the fixed-step loop in Step finite, since each pass must take something
// off the accumulator.
void Time::SetFixedDeltaTime(float step) { T().fixedDeltaTime = std::max(0.0001f, step); }
int64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(0.001f, seconds); }
bool Time::inFixedTimeStep() { return T().inFixed; }
void Time::Reset() { T() = TimeState{}; }

int Engine::AddSystem(Stage stage, int order, std::string name, SystemFn fn) {
    SystemTable& table = Systems();
    int handle = nextHandle++;
    table.pending.push_back(std::make_unique<System>(System{handle, stage, order, std::move(name), std::move(fn)}));
    table.Settle();
    return handle;
}

void Engine::RemoveSystem(int handle) {
    SystemTable& table = Systems();
    // Only marked here, because RunStage may be walking the list or even running this very system.
    // The mark also keeps it from running later in the same stage.
    for (auto& s : table.list)
        if (s->handle == handle) s->removed = true;
    std::erase_if(table.pending, [handle](const auto& s) { return s->handle == handle; });
    table.Settle();
}

void Engine::Step(float dt) {
    TimeState& t = T();
    World& world = World::Get();
    dt = std::max(0.0f, dt);
    t.realtime += dt;
    // A 2 s hitch adds 2 s to realtime but only 1/3 s to the other clocks, which limits the
    // catch-up to 16 fixed steps at the default settings.
    float capped = std::min(dt, t.maximumDeltaTime);
    t.unscaledDeltaTime = capped;
    t.unscaledTime += capped;
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;
    t.frameDelta = t.deltaTime;
    ++t.frameCount;

    world.SetInFrame(true);
    RunStage(Stage::FrameBegin, t.deltaTime);
    world.RunPendingStarts();

    t.accumulator += t.deltaTime;
    // A tiny tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
    while (t.accumulator + 1e-6f >= t.fixedDeltaTime && t.timeScale > 0) {
        t.accumulator -= t.fixedDeltaTime;
        t.inFixed = true;
        t.fixedTime += t.fixedDeltaTime;
        // Code called from a fixed step reads the fixed length as deltaTime; the frame's own value
        // is put back after each step.
        t.deltaTime = t.fixedDeltaTime;
        world.RunFixedUpdate();
        RunStage(Stage::FixedStep, t.fixedDeltaTime);
        t.inFixed = false;
        t.deltaTime = t.frameDelta;
    }

    world.RunPendingStarts();
    world.RunUpdate();
    RunStage(Stage::AfterUpdate, t.deltaTime);
    world.RunLateUpdate();
    RunStage(Stage::AfterLate, t.deltaTime);
    world.EndOfFrame(t.deltaTime);
    world.SetInFrame(false);
    RunStage(Stage::EndOfFrame, t.deltaTime);
    RunStage(Stage::Render, t.deltaTime);
}

void Engine::Run(float seconds, float frame) {
    // With a frame of zero or less, `seconds` would never shrink and the loop would not end.
    if (frame <= 0) return;
    // The tolerance avoids an extra, almost empty frame left by rounding. Run(0.05, 0.02) steps
    // 0.02, 0.02 and 0.01.
    while (seconds > 1e-6f) {
        float dt = std::min(frame, seconds);
        Step(dt);
        seconds -= dt;
    }
}

void Engine::Reset() {
    World::Get().Reset();
    Time::Reset();
    for (const auto& handler : ResetHandlers()) handler();
}

void Engine::AddResetHandler(std::function<void()> fn) { ResetHandlers().push_back(std::move(fn)); }

}  // namespace engine
