// Navigation: a frame of 50 agents walking a hangar-sized floor with obstacles, and a rebuild of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/time/engine.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSurface;
using engine::Vector3;

// Times a 60 Hz frame with fifty agents crossing a floor, and a rebuild of that floor's mesh.
// Hangar makes the surface and uses Box to hang the floor and crates under it as colliders. Spot
// gives an agent its place on either side of the crates, so the walking loop can send it back by
// flipping a sign. Both benchmarks reset the engine before and after.
void Box(engine::Transform* parent, Vector3 center, Vector3 size, const char* layer) {
    GameObject* go = GameObject::Create("Box", parent);
    go->transform()->SetPosition(center);
    go->SetLayer(engine::Layers::NameToLayer(layer));
    go->AddComponent<engine::BoxCollider>()->size = size;
}

// A 40 x 40 m floor with a 4 x 4 grid of 2 x 2 m crates.
NavMeshSurface* Hangar() {
    NavMeshSurface* surface = GameObject::Create("Hangar")->AddComponent<NavMeshSurface>();
    Box(surface->transform(), {0, -0.5f, 0}, {40, 1, 40}, "Ground");
    // Centres fall at -12, -4, 4 and 12 on both axes, which leaves 6 m aisles; a centre height of
    // 1 rests the 2 m crates on the floor.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            Box(surface->transform(), {-12.0f + 8.0f * float(i), 1, -12.0f + 8.0f * float(j)}, {2, 2, 2}, "Default");
    return surface;
}

// Agents line up 25 to a row: agent 30 on side -1 gets x = -10.5, z = -18. The rows at 16 and 18 m
// lie beyond the crates, which end at 13, and within the floor's edge at 20.
Vector3 Spot(int i, int side) {
    return {-18.0f + 1.5f * float(i % 25), 0, float(side) * (16.0f + 2.0f * float(i / 25))};
}

void BM_FrameOf50AgentsWalking(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine::Reset();
    Hangar();
    std::vector<NavMeshAgent*> agents;
    // The side each agent is heading for, by the same index as agents; it starts at 1 because they
    // all set out from side -1.
    std::vector<int> side;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Worker" + std::to_string(i));
        go->transform()->SetPosition(Spot(i, -1));
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->stoppingDistance = 0.5f;
        agents.back()->SetDestination(Spot(i, 1));
        side.push_back(1);
    }
    engine::Engine::Run(1.0f);  // under way
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
        // Arrived agents walk back, so the crowd keeps walking.
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            // The path is checked first, since the remaining distance only tells of an arrival
            // when there is a path to finish.
            if (a->hasPath() && a->remainingDistance() <= a->stoppingDistance) {
                side[i] = -side[i];
                a->SetDestination(Spot(int(i), side[i]));
            }
        }
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameOf50AgentsWalking)->Unit(benchmark::kMicrosecond);

void BM_RebuildHangarFloor(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine::Reset();
    NavMeshSurface* surface = Hangar();
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
    engine::Engine::Reset();
}
BENCHMARK(BM_RebuildHangarFloor)->Unit(benchmark::kMillisecond);

}  // namespace
