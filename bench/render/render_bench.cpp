// One drawn frame of a 1,000-object scene with the OpenGL backend offscreen (Mesa under
// SDL_VIDEODRIVER=offscreen when no display is set), read back so the GPU work is counted.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/engine.h"

namespace {

using namespace engine;

void BuildScene(int objects) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 44, -36});
    cam->transform()->SetRotation(Math::Euler(52, 0, 0));
    cam->AddComponent<Camera>()->fieldOfView = 60;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Math::Euler(50, -35, 0));
    sun->AddComponent<Light>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetLocalScale({4, 1, 4});
    floor->AddComponent<MeshRenderer>()->SetMesh("plane");
    const char* meshes[] = {"cube", "sphere", "capsule", "cylinder", "cone"};
    // Objects fill rows of 32 centred near the origin. With 1000 objects, number 999 falls in
    // column 7 of row 31, so it stands at x = 7 - 16 = -9 and z = 31 - 16 = 15. The last row is
    // only partly filled.
    const int side = 32;
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Object");
        go->transform()->SetPosition({float(i % side) - side / 2.0f, 0.5f, float(i / side) - side / 2.0f});
        go->transform()->SetLocalScale(Vector3(0.6f));
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(meshes[i % 5]);
        // Red steps through seven values from 0.3 to 0.9 and blue through five from 0.9 down to
        // 0.42. Blue follows the same i % 5 as the mesh, so each shape has one blue, and the
        // pairing of shape and colour repeats every 35 objects.
        r->sharedMaterial()->SetColorValue(
            {0.3f + 0.7f * float(i % 7) / 7.0f, 0.5f, 0.9f - 0.6f * float(i % 5) / 5.0f, 1});
    }
}

void BM_RenderFrame1000Objects(benchmark::State& state) {
    // Has to run before Graphics::Init, which needs the driver choice. The final 0 leaves a value
    // already set in the environment as it is.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetStderr(false);
    Engine::Reset();
    GraphicsOptions options;
    options.backend = RenderBackendKind::OpenGL;
    options.width = 540;
    options.height = 960;
    // Without a context the benchmark is reported as skipped with this message, and no scene is
    // built.
    if (!Graphics::Init(options)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BuildScene(1000);
    Bitmap image;
    Graphics::RenderFrame();  // uploads the meshes
    for (auto _ : state) {
        Graphics::RenderFrame();
        Graphics::CaptureFrame(image);
        benchmark::DoNotOptimize(image.rgba.data());
    }
    // Describes the last frame drawn, so it is read before Graphics::Shutdown. It shows how many
    // renderers the timing really covers.
    state.counters["visible"] = Graphics::lastFrameStats().visibleRenderers;
    Graphics::Shutdown();
    Engine::Reset();
    Screen::Reset();
}
BENCHMARK(BM_RenderFrame1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
