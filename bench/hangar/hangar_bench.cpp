// The whole game headless, as the app runs it without a window: a new player's boot from the Loading
// scene to the first frame of the hangar, and a frame of the hangar once every item is bought with its
// workers and customers come and go. Read them in instructions (scripts/bench-instructions): the boot
// runs once per process, so its cold caches count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/registrations.h"
#include "framework/remote_config.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/log.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool InHangar() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "LevelHangar";
}

// Start-up as the app does it headless, then frames until the first one in the hangar has run.
void BootToFirstHangarFrame() {
    engine::Log::SetStderr(false);
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "hangar-bench");
    engine::PlayerPrefs::UseMemory();
    engine::Graphics::Init({});
    engine::VantroOptions sdk;
    sdk.headless = true;
    engine::Vantro::Configure(sdk);
    game::VantroApp::init();
    app::RegisterAllComponents();
    engine::SceneManager::LoadScene("Loading");
    for (int i = 0; i < 2000 && !InHangar(); ++i) engine::Engine::Step(kFrame);
    engine::Engine::Step(kFrame);
}

void BM_BootToFirstHangarFrame(benchmark::State& state) {
    for (auto _ : state) BootToFirstHangarFrame();
    if (!InHangar()) state.SkipWithError("the boot did not reach the hangar");
}
BENCHMARK(BM_BootToFirstHangarFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every item of the hangar bought to its last step with its workers, then 40 seconds of play so
// workers carry and customers queue.
void FurnishedHangar(const benchmark::State&) {
    static bool done = false;
    if (done) return;
    done = true;
    if (!InHangar()) BootToFirstHangarFrame();  // the boot benchmark may have run first
    for (int round = 0; round < 4; ++round) {
        for (game::UpgradableItem* item : engine::FindObjectsOfType<game::UpgradableItem>()) {
            while (!item->IsFullyUpgraded()) {
                const int before = item->UpgradeLevel();
                item->Upgrade(true, false);
                if (item->UpgradeLevel() == before) break;
            }
            if (game::WorkerUpgrader* workers = item->WorkerUpgrader())
                for (int i = 0; i < 10 && !workers->IsFullyUpgraded(); ++i) workers->Upgrade(true, false);
        }
        engine::Engine::Run(1.0f, kFrame);
    }
    engine::Engine::Run(40.0f, kFrame);
}

void BM_HangarFrame(benchmark::State& state) {
    for (auto _ : state) engine::Engine::Step(kFrame);
    if (!InHangar()) state.SkipWithError("the hangar is not the active scene");
}
BENCHMARK(BM_HangarFrame)->Setup(FurnishedHangar)->Unit(benchmark::kMicrosecond);

}  // namespace

// The world and the services go down before main returns, as in the app.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Engine::Reset();
    engine::Graphics::Shutdown();
    engine::Vantro::Shutdown();
    engine::PlayerPrefs::Close();
    return 0;
}
