#include "app/app.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "app/registrations.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_input.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/graphics.h"
#include "platform/render/window.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "playthrough/level_planner.h"
#include "playthrough/player.h"

namespace app {
namespace {

namespace Log = engine::Log;

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// SIGTERM or SIGINT ends the run after the frame in hand, so the report, the screenshots and the
// player's data are written as at any other end. The video subsystem installs handlers of its own that
// only queue a quit event, which a headless run never reads.
volatile std::sig_atomic_t gStopAsked = 0;

extern "C" void AskStop(int) { gStopAsked = 1; }

void CatchStopSignals() {
    std::signal(SIGTERM, AskStop);
    std::signal(SIGINT, AskStop);
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// HANGAR_PLAY_TRACE=1: the play-through player logs each goal it chooses.
bool TraceAsked() {
    const char* trace = std::getenv("HANGAR_PLAY_TRACE");
    return trace && std::string_view(trace) == "1";
}

void OpenDataFolder(const Options& options) {
    const std::filesystem::path folder = engine::DataFolder::Resolve(options.dataDir);
    Log::SetFile((folder / "hangar.log").string());
    engine::PlayerPrefs::Open(folder / engine::kPrefsFileName);
}

// Picks and starts the renderer; returns whether the run has a window.
bool StartRenderer(const Options& options, bool& headless) {
    engine::GraphicsOptions g;
    g.width = kWindowWidth;
    g.height = kWindowHeight;
    if (!headless) {
        g.backend = engine::RenderBackendKind::OpenGL;
        g.visibleWindow = true;
        if (engine::Graphics::Init(g)) return true;
        Log::Info("No window could be opened; running headless");
        headless = true;
    }
    if (!options.wantsScreenshots()) {
        engine::Graphics::Init({});
        return false;
    }
    // Screenshots without a window: draw offscreen with the software renderer, only the frames taken.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    g.backend = engine::RenderBackendKind::OpenGL;
    g.visibleWindow = false;
    engine::Graphics::Init(g);
    engine::Graphics::SetDrawOnlyForScreenshots(true);
    return false;
}

void StartSdk(const Options& options, bool headless) {
    engine::VantroOptions v;
    v.remoteConfigFile = options.remoteConfig;
    v.ads = options.simulateAds ? engine::VantroAdsMode::Simulate : engine::VantroAdsMode::None;
    v.headless = headless;
    engine::Vantro::Configure(v);
    game::VantroApp::init();
}

// A drag around the lower middle of the screen, where the player steers, once a new player's opening
// dialogue (which holds the input) is over.
void QueueScript(const std::string& script) {
    if (script != "drag") return;
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    const engine::Vector2 start{w * 0.5f, h * 0.3f};
    engine::ScriptedInput::Wait(1120);
    engine::ScriptedInput::Press(start);
    engine::ScriptedInput::DragAlong(
        {start, {w * 0.5f, h * 0.42f}, {w * 0.65f, h * 0.38f}, {w * 0.6f, h * 0.22f}, {w * 0.38f, h * 0.25f}, start},
        180);
    engine::ScriptedInput::Release();
}

// The window's events into the engine: the mouse is the one finger. While an ad covers the screen a
// press does not reach the game (a release still does, so a touch held into the ad ends).
bool PumpWindow() {
    for (const engine::WindowEvent& e : engine::Window::PollEvents()) {
        switch (e.kind) {
            case engine::WindowEvent::Kind::Quit:
                return false;
            case engine::WindowEvent::Kind::PointerDown:
                if (engine::Vantro::currentAd()) break;
                [[fallthrough]];
            case engine::WindowEvent::Kind::PointerUp:
                engine::Input::FeedMouseButton(0, e.kind == engine::WindowEvent::Kind::PointerDown, e.position.x,
                                               e.position.y);
                break;
            case engine::WindowEvent::Kind::PointerMove:
                engine::Input::FeedMouseMotion(e.position.x, e.position.y);
                break;
            case engine::WindowEvent::Kind::Resized:
                break;
        }
    }
    return true;
}

class Screenshots {
public:
    explicit Screenshots(const Options& options) : options_(options) {
        if (options.screenshotEvery > 0) std::filesystem::create_directories(options.screenshotDir, error_);
    }
    // After each frame.
    void AfterFrame(int64_t frame) {
        if (options_.screenshotEvery <= 0 || frame % options_.screenshotEvery != 0) return;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05lld.png", static_cast<long long>(frame));
        Save(options_.screenshotDir / name);
    }
    // At the end of the run.
    void Finish() {
        if (options_.screenshot) Save(*options_.screenshot);
    }
    int written() const { return written_; }
    bool failed() const { return failed_; }

private:
    void Save(const std::filesystem::path& path) {
        if (engine::Graphics::SaveScreenshot(path.string())) ++written_;
        else failed_ = true;
    }
    const Options& options_;
    std::error_code error_;
    int written_ = 0;
    bool failed_ = false;
};

// A scene named on the command line: the game boots through the start-up scene as it always does, and
// once start-up has finished the named scene is loaded the way the game loads one.
class StartScene {
public:
    explicit StartScene(const std::string& name) : name_(name == kStartUpScene ? std::string() : name) {}
    static constexpr const char* kStartUpScene = "Loading";

    void AfterFrame() {
        if (name_.empty()) return;
        game::GameManager* manager = game::GameManager::Instance();
        if (!manager || !manager->IsGameInitialized()) return;
        const std::string name = std::move(name_);
        name_.clear();
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        if (active && active->name() == name) return;
        if (game::LevelService* levels = game::ServiceHub::LevelService()) levels->LoadLevel(name);
        else engine::SceneManager::LoadScene(name);
    }

private:
    std::string name_;
};

void RunFrames(const Options& options, bool windowed, Screenshots& shots, StartScene& start,
               const playthrough::Player* player) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int64_t frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        if (player && player->Done()) break;
        if (gStopAsked) {
            Log::Info("Stopped by a signal at frame " + std::to_string(frame));
            break;
        }
        float dt = kHeadlessFrame;
        if (windowed) {
            if (!PumpWindow()) break;
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine::Engine::Step(dt);
        start.AfterFrame();
        shots.AfterFrame(frame);
        const int fps = engine::Time::targetFrameRate();
        if (windowed && fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
    }
}

// In a fixed order before main returns: the world's objects (each has OnDisable and OnDestroy while
// all still stand), the game's services, then the platform. Nothing is left for static destruction.
void ShutDown() {
    engine::Engine::Reset();
    engine::Graphics::Shutdown();
    engine::Audio::Shutdown();
    engine::Vantro::Shutdown();
    engine::PlayerPrefs::Close();
    Log::SetFile("");
}

}  // namespace

int Run(const Options& options) {
    if (!engine::SceneManager::SceneExists(options.scene)) {
        std::fprintf(stderr, "hangar: no scene named '%s' (looked for %s/scenes/%s.json)\n", options.scene.c_str(),
                     engine::SceneManager::AssetsRoot().c_str(), options.scene.c_str());
        return 2;
    }
    OpenDataFolder(options);
    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        Log::Info("No display ($DISPLAY / $WAYLAND_DISPLAY unset); running headless");
        headless = true;
    }
    const bool windowed = StartRenderer(options, headless);
    CatchStopSignals();
    if (windowed) engine::Audio::Start(engine::AudioBackendKind::Mixer);
    StartSdk(options, headless);
    RegisterAllComponents();
    if (options.wantsScreenshots() && engine::Graphics::backend() != engine::RenderBackendKind::OpenGL)
        Log::Error("Screenshots asked for, but no renderer could draw them");

    // The play-through player fixes the clock and the seeds before the first scene reads them.
    std::unique_ptr<playthrough::Player> player;
    if (options.script == "player" || options.script == "levels") {
        const std::filesystem::path folder = engine::DataFolder::Resolve(options.dataDir);
        const playthrough::Options run{folder / "playthrough.json", folder / "milestones", 1, TraceAsked(),
                                       options.until};
        player = options.script == "levels" ? playthrough::MakeLevelsPlayer(run, options.levels)
                                            : std::make_unique<playthrough::Player>(run);
        player->Install();
    }
    if (!engine::SceneManager::LoadScene(StartScene::kStartUpScene)) {
        ShutDown();
        return 1;
    }
    StartScene start(options.scene);
    QueueScript(options.script);
    Screenshots shots(options);
    RunFrames(options, windowed, shots, start, player.get());
    shots.Finish();
    const bool stalled = player && player->Stalled();
    if (player) {
        player->WriteReport();
        player.reset();
    }
    if (shots.written() > 0)
        Log::Info("Screenshots written: " + std::to_string(shots.written()) +
                  (options.screenshotEvery > 0 ? " in " + options.screenshotDir.string() : std::string()));
    const bool screenshotsFailed = options.wantsScreenshots() && (shots.failed() || shots.written() == 0);
    ShutDown();
    if (stalled) return 3;
    return screenshotsFailed ? 1 : 0;
}

}  // namespace app
