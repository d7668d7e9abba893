// The peer's agent workload: agents walking to random points of its level at 3.5 m/s, a new random
// point on arrival; one 50 Hz frame. The argument is the number of agents. The level, the agents and
// the 200 warm-up frames are set up outside the measured function, so instruction counts
// (scripts/bench-instructions) hold the frames alone.
#include <benchmark/benchmark.h>

#include <string>

#include "peer_level.h"
#include "platform/core/log.h"
#include "platform/time/engine.h"

namespace {

using engine::NavMeshAgent;

struct Crowd {
    std::mt19937 rng{424242};
    std::vector<NavMeshAgent*> agents;

    void WalkOn() {
        for (NavMeshAgent* a : agents)
            if (!a->pathPending() && (!a->hasPath() || a->remainingDistance() <= 0.05f))
                a->SetDestination(peer_level::RandomPoint(rng));
    }
    void Frame() {
        WalkOn();
        engine::Engine::Step(1.0f / 50.0f);
    }
};

Crowd crowd;

void PeerCrowdSetUp(const benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine::Reset();
    peer_level::BuiltSurface();
    crowd = Crowd{};
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("Agent" + std::to_string(i));
        go->transform()->SetPosition(peer_level::RandomPoint(crowd.rng));
        NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.6f;
        agent->speed = 3.5f;
        crowd.agents.push_back(agent);
    }
    for (int i = 0; i < 200; ++i) crowd.Frame();  // warm-up, as the peer's
}

void PeerCrowdTearDown(const benchmark::State&) {
    crowd.agents.clear();
    engine::Engine::Reset();
}

void BM_PeerCrowd50(benchmark::State& state) {
    for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_PeerCrowd50)
    ->Setup(PeerCrowdSetUp)
    ->Teardown(PeerCrowdTearDown)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
