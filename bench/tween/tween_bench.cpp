// Advancing 2,000 running tweens: one frame of the tween system with transform moves, scales and
// value tweens mixed as a busy hangar has them.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "platform/tween/transform_tweens.h"

namespace {

void BM_Advance2000Tweens(benchmark::State& state) {
    engine::Engine::Reset();
    const int count = int(state.range(0));
    std::vector<float> values(size_t(count / 4 + 1));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        engine::Transform* t = go->transform();
        switch (i % 4) {
            case 0:
                engine::DOMove(t, {1, 2, 3}, 1e6f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::DOLocalMoveY(t, 3, 1e6f).SetEase(engine::Ease::OutBack);
                break;
            case 2:
                engine::DOScale(t, 2, 1e6f).SetEase(engine::Ease::InOutSine);
                break;
            default: {
                float& v = values[size_t(i / 4)];
                engine::Tween::To(
                    go, [&v] { return v; }, [&v](float x) { v = x; }, 100, 1e6f);
            }
        }
    }
    engine::Engine::Step(1.0f / 60.0f);  // every tween starts
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.counters["tweens"] = double(engine::Tween::ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
    engine::Engine::Reset();
}
BENCHMARK(BM_Advance2000Tweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same frame with no tweens: the cost of the frame loop itself, to subtract.
void BM_EmptyFrameWith2000Objects(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 2000; ++i) engine::GameObject::Create("Box");
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    engine::Engine::Reset();
}
BENCHMARK(BM_EmptyFrameWith2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
