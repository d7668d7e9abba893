// The peer level's bake, from its triangles.
#include <benchmark/benchmark.h>

#include "peer_level.h"
#include "platform/core/log.h"
#include "platform/time/engine.h"

namespace {

// Times BuildFromTriangles on the level's surface. The triangles are made once before the loop, so
// every iteration builds from the same input and the cost of generating them is left out.
void BM_PeerBake(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine::Reset();
    engine::NavMeshSurface* surface = peer_level::Surface();
    const peer_level::Geometry g = peer_level::Triangles();
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildFromTriangles(g.floor, g.obstacles));
    engine::Engine::Reset();
}
BENCHMARK(BM_PeerBake)->Unit(benchmark::kMillisecond);

}  // namespace
