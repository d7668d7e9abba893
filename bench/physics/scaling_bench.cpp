// How a physics step grows with the size of the scene, and what bad input costs. The argument is the
// number of bodies; per-body cost should stay flat as it doubles.
//   BM_PhysicsSleepingBodies  bodies resting on a floor in a grid (1.5 m pitch), asleep after warm-up
//   BM_PhysicsNestedTriggers  one small trigger inside each large trigger, a body moving through both
//   BM_PhysicsDegenerateShapes bodies of zero, negative or non-finite size among sound ones
// Counters: the bodies asleep before and after the measured steps, the errors logged over the run,
// and the time of a step per thousand bodies (flat when the cost is linear; in seconds).
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace {

using namespace engine;

constexpr float kTick = 0.02f;
constexpr int kWarmTicks = 200;

BoxCollider* Box(const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

int Side(int count) { return int(std::ceil(std::sqrt(float(count)))); }

void Floor(int side) {
    const float extent = float(side) * 1.5f + 10;
    Box({0, -0.5f, 0}, {extent, 1, extent});
}

// Bodies in a side x side grid centred on the origin.
Vector3 GridPoint(int i, int side, float y) {
    const float half = float(side) * 0.75f;
    return {float(i % side) * 1.5f - half, y, float(i / side) * 1.5f - half};
}

int Asleep() {
    int asleep = 0;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) asleep += rb->IsSleeping() ? 1 : 0;
    return asleep;
}

struct ErrorCount {
    int errors = 0;
    Log::Capture previous = Log::SetCapture([this](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) ++errors;
    });
    ~ErrorCount() { Log::SetCapture(std::move(previous)); }
};

// Apart, so that an instruction count can take the measured steps alone (--toggle-collect=*MeasuredSteps*).
[[gnu::noinline]] void MeasuredSteps(benchmark::State& state) {
    for (auto _ : state) Physics::Simulate(kTick);
}

template <typename Build>
void Run(benchmark::State& state, Build&& build) {
    Log::SetStderr(false);
    Engine::Reset();
    {
        ErrorCount log;
        build(int(state.range(0)));
        for (int i = 0; i < kWarmTicks; ++i) Physics::Simulate(kTick);
        state.counters["asleep_before"] = Asleep();
        MeasuredSteps(state);
        state.counters["asleep"] = Asleep();
        state.counters["errors"] = log.errors;
        if (state.range(0) > 0)
            state.counters["us_per_1k_bodies"] =
                benchmark::Counter(double(state.range(0)) / 1000.0,
                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    Engine::Reset();
}

void BM_PhysicsSleepingBodies(benchmark::State& state) {
    Run(state, [](int count) {
        const int side = Side(count);
        Floor(side);
        for (int i = 0; i < count; ++i)
            Box(GridPoint(i, side, 0.5f), {1, 1, 1})->gameObject()->AddComponent<Rigidbody>();
    });
}

// Trigger volumes come in pairs, a 1 m one inside a 4 m one; each pair has a body sliding through
// both without gravity, so enters and exits keep coming.
void BM_PhysicsNestedTriggers(benchmark::State& state) {
    Run(state, [](int count) {
        const int side = Side(count);
        Floor(side * 4);
        for (int i = 0; i < count; ++i) {
            const Vector3 at = GridPoint(i, side, 2) * 4.0f;
            Box({at.x, 2, at.z}, {4, 2, 4})->isTrigger = true;
            Box({at.x, 2, at.z}, {1, 1, 1})->isTrigger = true;
            auto* rb = Box({at.x - 1.5f, 2, at.z}, {0.5f, 0.5f, 0.5f})->gameObject()->AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
            rb->SetVelocity({float(i % 3) - 1, 0, float(i % 2) * 2 - 1});
        }
    });
}

// A quarter of the bodies have a broken size: zero, negative, NaN or infinite.
void BM_PhysicsDegenerateShapes(benchmark::State& state) {
    Run(state, [](int count) {
        const int side = Side(count);
        Floor(side);
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        const Vector3 bad[4] = {{0, 0, 0}, {-1, 1, 1}, {nan, 1, 1}, {1, inf, 1}};
        for (int i = 0; i < count; ++i) {
            const Vector3 size = i % 4 == 0 ? bad[(i / 4) % 4] : Vector3(1, 1, 1);
            Box(GridPoint(i, side, 0.5f), size)->gameObject()->AddComponent<Rigidbody>();
        }
    });
}

// Sizes doubling from `first`, 200 measured steps each.
void Doubling(benchmark::internal::Benchmark* b, int first) {
    for (int n = first; n <= first * 8; n *= 2) b->Arg(n);
    b->Iterations(200)->Unit(benchmark::kMicrosecond);
}

// The floor alone (0 bodies) is the step the sleeping ones should barely add to.
BENCHMARK(BM_PhysicsSleepingBodies)->Arg(0)->Apply([](benchmark::internal::Benchmark* b) { Doubling(b, 1000); });
BENCHMARK(BM_PhysicsNestedTriggers)->Apply([](benchmark::internal::Benchmark* b) { Doubling(b, 250); });
BENCHMARK(BM_PhysicsDegenerateShapes)->Apply([](benchmark::internal::Benchmark* b) { Doubling(b, 1000); });

}  // namespace
