// One path query between random points of the peer's level.
#include <benchmark/benchmark.h>

#include "peer_level.h"
#include "platform/core/log.h"
#include "platform/time/engine.h"

namespace {

// Times CalculatePath between neighbouring entries of a list of random points, cycling through the
// same queries.
void BM_PeerPathQuery(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine::Reset();
    peer_level::BuiltSurface();
    std::mt19937 rng(424242);
    std::vector<engine::Vector3> points;
    // 257 points make 256 start and end pairs, repeatable through the fixed seed.
    for (int i = 0; i < 257; ++i) points.push_back(peer_level::RandomPoint(rng));
    engine::NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NavMesh::CalculatePath(points[i], points[i + 1], path));
        // Wraps from 255 to 0, so points[i + 1] stays in range.
        i = (i + 1) % (points.size() - 1);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PeerPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
