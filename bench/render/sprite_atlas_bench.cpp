// The built-in sprite atlas at start: painted in code, against read from the files tools/spritegen
// writes (what the game does when they are there).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/sprite_atlas.h"

namespace {

using namespace engine::render_detail;

void BM_PaintBuiltInAtlas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PaintBuiltInAtlas());
}
BENCHMARK(BM_PaintBuiltInAtlas)->Unit(benchmark::kMillisecond);

void BM_ReadAtlasFiles(benchmark::State& state) {
    const std::string folder = std::string(HANGAR_ASSETS_DIR) + "/atlas/";
    for (auto _ : state) {
        PackedAtlas atlas;
        std::string error;
        if (!ReadAtlasFiles(folder + "sprites.png", folder + "sprites.json", atlas, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK(BM_ReadAtlasFiles)->Unit(benchmark::kMillisecond);

}  // namespace
