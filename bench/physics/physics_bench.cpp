// One physics step of a busy scene: 500 boxes resting in stacks, 50 moving, 100 trigger volumes.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace {

using namespace engine;

// Times Physics::Simulate on a scene made with one helper: Box alone gives static colliders and
// trigger volumes, and adding a Rigidbody makes a box dynamic. BuildScene creates the fifty small
// boxes after the stacks, and BM_PhysicsStep relies on that order when it takes the last fifty
// bodies as the moving ones.
GameObject* Box(const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

void BuildScene() {
    Box({0, -0.5f, 0}, {200, 1, 200}, false);
    for (int i = 0; i < 500; ++i) {  // 100 stacks of 5
        // Box 57 is level 2 of stack 11, so it sits at x = -12, y = 2.5, z = -12.
        int stack = i / 5, level = i % 5;
        Box({float(stack % 10) * 3.0f - 15, 0.5f + float(level), float(stack / 10) * 3.0f - 15}, {1, 1, 1}, false)
            ->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 50; ++i) {  // bouncing between the stacks, kept awake
        // The 1.5 m offset starts these halfway between two columns of stacks.
        auto* rb = Box({float(i % 10) * 3.0f - 13.5f, 3, float(i / 10) * 6.0f - 13.5f}, {0.5f, 0.5f, 0.5f}, false)
                       ->AddComponent<Rigidbody>();
        rb->SetVelocity({2, 0, 1});
    }
    // Centred on the stacks and reaching from y = 0 to 2, each volume encloses the two lowest
    // boxes of its stack.
    for (int i = 0; i < 100; ++i) Box({float(i % 10) * 3.0f - 15, 1, float(i / 10) * 3.0f - 15}, {2.5f, 2, 2.5f}, true);
}

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetStderr(false);
    Engine::Reset();
    BuildScene();
    for (int i = 0; i < 150; ++i) Physics::Simulate(0.02f);  // let the stacks settle and sleep
    // The floor and the triggers have no Rigidbody, so they are not in this list.
    auto moving = FindObjectsOfType<Rigidbody>();
    int step = 0;
    for (auto _ : state) {
        if (++step % 25 == 0)  // keep the 50 small boxes moving
            for (size_t i = moving.size() - 50; i < moving.size(); ++i)
                moving[i]->SetVelocity({float(step % 7) - 3, 2, float(step % 5) - 2});
        Physics::Simulate(0.02f);
    }
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
