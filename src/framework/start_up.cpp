/*
 * Brings the game up in stages that wait for the SDK and, where needed, for the hangar scene.
 * GameStarter creates the GameManager object, whose Awake sets up data and services, and
 * Initialize then applies the remote configuration. From there control reaches InitGame either
 * directly or through OnHangarSceneLoaded, and ends in OnLoaderHidden, which announces the
 * finished start-up. Flags set before each stage keep the per-frame checks from running it twice.
 */
#include "framework/start_up.h"

#include "framework/analytics_tracker.h"
#include "framework/data_hub.h"
#include "framework/debug_options.h"
#include "framework/haptics.h"
#include "framework/remote_config.h"
#include "framework/scene_loader.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/sound_service.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/time.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kLoaderFade = 0.3f;

// A null scene counts as not loading, so Initialize then starts the game in place.
bool IsLoadingScene(const engine::Scene* scene) { return scene && scene->name().find("Loading") != std::string::npos; }

}  // namespace

// ---------------------------------------------------------------- GameStarter

void GameStarter::Awake() {
    if (engine::Vantro::isInitialized()) {
        isGameInitialized_ = true;
        LoadGame();
    } else {
        isGameInitialized_ = false;
    }
}

void GameStarter::Update() {
    if (isGameInitialized_ || !engine::Vantro::isInitialized()) return;
    // In GameStarter this flag only means that the manager has been requested; the end of start-up
    // is told by GameManager's own flag.
    isGameInitialized_ = true;
    LoadGame();
}

void GameStarter::LoadGame() { engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); }

// ---------------------------------------------------------------- GameManager

engine::Ref<GameManager> GameManager::instance_;

// Defined here because the unique_ptr members hold types the header only forward-declares, and
// destroying them needs the full definitions.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // A duplicate leaves before touching any global state, so the first manager's services and
    // settings stay as they are.
    if (GameManager* existing = instance_.Get(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Input::SetMultiTouchEnabled(false);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    // Has to come before ServiceHub::Initialize: SoundService, for one, reads DataHub::instance in
    // its constructor and does not look again.
    engine::Instantiate(engine::Resources::Load("DataHub"), transform());
    Taptic taptic;
    ServiceHub::Initialize();
    engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
    engine::DontDestroyOnLoad(gameObject());
    cheatOptions_ = std::make_unique<CheatOptions>();
    DataHub* hub = DataHub::instance.Get();
    debugConsole_ = std::make_unique<DebugConsoleHelper>(hub ? hub->cheats : nullptr, cheatOptions_.get());
    // When this is false, Update takes over and runs Initialize on the first frame that finds the
    // SDK ready.
    wasVantroInitialized = engine::Vantro::isInitialized();
    if (wasVantroInitialized) Initialize();
}

void GameManager::Update() {
    if (wasVantroInitialized || !engine::Vantro::isInitialized()) return;
    wasVantroInitialized = true;
    Initialize();
}

void GameManager::OnDisable() {
    // Drops the pending subscription so that a scene load cannot call back into a disabled
    // manager.
    if (waitingForScene_) SceneLoader::OnSceneLoaded.Unsubscribe(this, &GameManager::OnHangarSceneLoaded);
    waitingForScene_ = false;
}

void GameManager::Initialize() {
    gameObject()->AddComponent<GameAnalyticsTracker>();
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    DataHub* hub = DataHub::instance.Get();
    // The remote levels and balance go in before a hangar is loaded or the game starts, so both
    // work on the updated data.
    if (hub && hub->levels) hub->levels->UpdateLevelsList(config.levels);
    const ServiceHub::Factories& hooks = ServiceHub::factories();
    if (hub && hub->hangar && hooks.fillRemoteBalance) hooks.fillRemoteBalance(hub->hangar, config);

    if (!IsLoadingScene(SceneLoader::GetActiveScene())) {
        InitGame();
        return;
    }
    if (hooks.loadLastVisitedHangar) hooks.loadLastVisitedHangar(ServiceHub::Hangar());
    // Also reached when no loadLastVisitedHangar hook is set, since then nothing has begun to
    // load.
    if (!ServiceHub::LevelService()->IsLoading()) {
        // No hangar scene to go to: rather than wait on the loader for ever, start here.
        engine::Log::Error("GameManager: no hangar scene is loading; the game starts in the current scene");
        InitGame();
        return;
    }
    waitingForScene_ = true;
    SceneLoader::OnSceneLoaded.Subscribe(this, &GameManager::OnHangarSceneLoaded);
}

void GameManager::OnHangarSceneLoaded(const std::string&) {
    // The scene name is ignored: the first scene reported loaded ends the wait, and unsubscribing
    // makes later loads pass without starting the game again.
    SceneLoader::OnSceneLoaded.Unsubscribe(this, &GameManager::OnHangarSceneLoaded);
    waitingForScene_ = false;
    InitGame();
}

void GameManager::InitGame() {
    if (SoundService* sound = ServiceHub::Sound()) sound->Play(SoundType::BackgroundMusic);
    UiManager* ui = UiManager::Instance();
    if (!ui) {
        // With no UI there is no fade to wait for, so start-up finishes within this call.
        OnLoaderHidden();
        return;
    }
    // The fade may outlast this object, so the callback holds a Ref and does nothing if the
    // manager is gone.
    engine::Ref<GameManager> self = this;
    ui->HideLoader(kLoaderFade, [self] {
        if (GameManager* manager = self.Get()) manager->OnLoaderHidden();
    });
}

void GameManager::OnLoaderHidden() {
    // Set before the event is raised, so a listener that checks IsGameInitialized already sees
    // true.
    isGameInitialized_ = true;
    engine::Log::Info("GameManager: OnGameInitialized");
    OnGameInitialized.Raise();
}

}  // namespace game
