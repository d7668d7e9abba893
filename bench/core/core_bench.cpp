// Event raise against a plain loop, object churn, and scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace {

// Measures engine basics: raising an event to ten listeners against calling ten std::function
// objects, creating and destroying a thousand objects, and loading a scene of two thousand from a
// JSON file. Counter is the listener in both call benchmarks, so the work per call is the same and
// the difference lies in the dispatch. Spin and Tag are the components for the object benchmarks;
// Tag is also registered by name, because the scene file names it.
struct Counter {
    int64_t sum = 0;
    void On(int v) { sum += v; }
};

void BM_EventRaise10(benchmark::State& state) {
    Counter counters[10];
    // Declared after the counters, so it is destroyed first and its subscriptions never outlast
    // their targets.
    engine::Event<int> event;
    for (Counter& c : counters) event.Subscribe(&c, &Counter::On);
    for (auto _ : state) {
        event.Raise(1);
        // Makes the compiler treat the sums as read, so it can't merge the additions of several
        // passes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters[0].sum);
}
BENCHMARK(BM_EventRaise10);

void BM_PlainLoop10Functions(benchmark::State& state) {
    Counter counters[10];
    std::vector<std::function<void(int)>> fns;
    // Captures the array element itself, not a copy, so the counters must outlive the functions.
    for (Counter& c : counters) fns.push_back([&c](int v) { c.On(v); });
    for (auto _ : state) {
        for (auto& f : fns) f(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters[0].sum);
}
BENCHMARK(BM_PlainLoop10Functions);

struct Spin : engine::Component {
    float angle = 0;
    void Update() override { angle += 1; }
};
struct Tag : engine::Component {
    int value = 0;
    static void Describe(engine::Fields<Tag>& f) { f("value", &Tag::value); }
};

void BM_CreateDestroy1000(benchmark::State& state) {
    engine::Log::SetStderr(false);
    for (auto _ : state) {
        std::vector<engine::GameObject*> objects;
        objects.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Box");
            go->AddComponent<Spin>();
            go->AddComponent<Tag>();
            objects.push_back(go);
        }
        for (engine::GameObject* go : objects) engine::Destroy(go);
        // Timed together with the Destroy calls, so removal work left to the frame is counted too.
        engine::Engine::Step(1.0f / 60.0f);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CreateDestroy1000)->Unit(benchmark::kMillisecond);

void BM_LoadScene2000(benchmark::State& state) {
    engine::Log::SetStderr(false);
    // Has to come before the load, which meets components by this name in the file.
    engine::ComponentRegistry::Register<Tag>("Tag");
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "hangar-bench-assets";
    fs::create_directories(root / "scenes");
    {
        engine::Json list = engine::Json::array();
        for (int i = 0; i < 2000; ++i) {
            engine::Json o{{"id", i + 1},
                           {"name", "Object" + std::to_string(i)},
                           {"transform", {{"position", {i % 50, 0, i / 50}}}},
                           {"components", engine::Json::array({{{"type", "Tag"}, {"value", i}}})}};
            // Ids are i + 1, so object 37 gets parent 31, the id of object 30. Every tenth object
            // is a root with nine children, and a parent always precedes them in the list.
            if (i % 10) o["parent"] = (i / 10) * 10 + 1;
            list.push_back(o);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the first load.
        std::ofstream(root / "scenes" / "Big.json") << engine::DumpJson(list);
    }
    engine::SceneManager::SetAssetsRoot(root.string());
    for (auto _ : state) engine::SceneManager::LoadScene("Big");
    engine::Engine::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace
