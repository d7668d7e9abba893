// The peer's agent workload: agents walking to random points of its level at 3.5 m/s, a new random
// point on arrival; one 50 Hz frame. The argument is the number of agents.
#include <benchmark/benchmark.h>

#include <string>

#include "peer_level.h"
#include "platform/core/log.h"
#include "platform/time/engine.h"

namespace {

using engine::NavMeshAgent;

void BM_PeerCrowd50(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine::Reset();
    peer_level::BuiltSurface();
    std::mt19937 rng(424242);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("Agent" + std::to_string(i));
        go->transform()->SetPosition(peer_level::RandomPoint(rng));
        NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.6f;
        agent->speed = 3.5f;
        agents.push_back(agent);
    }
    const auto walkOn = [&] {
        for (NavMeshAgent* a : agents)
            if (!a->pathPending() && (!a->hasPath() || a->remainingDistance() <= 0.05f))
                a->SetDestination(peer_level::RandomPoint(rng));
    };
    for (int i = 0; i < 200; ++i) {  // warm-up, as the peer's
        walkOn();
        engine::Engine::Step(1.0f / 50.0f);
    }
    for (auto _ : state) {
        walkOn();
        engine::Engine::Step(1.0f / 50.0f);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PeerCrowd50)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
