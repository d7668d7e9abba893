#include "framework/level_service.h"

#include <algorithm>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/remote_config.h"
#include "framework/scene_loader.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"

namespace game {
namespace {

constexpr const char* kLevelKey = "CurrentLevel";
constexpr const char* kSpecialKey = "SpecialLevel";
constexpr const char* kOtherKey = "OtherLevel";
constexpr const char* kMarkOpenedKey = "ShouldMarkLevelOpened";

LevelsData* Levels() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->levels : nullptr;
}

std::string ActiveSceneName() {
    const engine::Scene* scene = SceneLoader::GetActiveScene();
    return scene ? scene->name() : std::string();
}

}  // namespace

LevelService::Hooks& LevelService::hooks() {
    static Hooks h;
    return h;
}

LevelService::LevelService(EventsService* events, CharacterSkinService* skin) : skinService(skin), events_(events) {
    if (events_) {
        events_->OnLevelCompleted.Subscribe(this, &LevelService::Events_OnLevelCompleted);
        events_->OnLevelLoaded.Subscribe(this, &LevelService::Events_OnLevelLoaded);
    }
    SceneLoader::OnSceneLoaded.Subscribe(this, &LevelService::OnSceneLoaded);
    helper.Initialize();
}

LevelService::~LevelService() {
    *alive_ = false;
    if (events_) {
        events_->OnLevelCompleted.Unsubscribe(this, &LevelService::Events_OnLevelCompleted);
        events_->OnLevelLoaded.Unsubscribe(this, &LevelService::Events_OnLevelLoaded);
    }
    SceneLoader::OnSceneLoaded.Unsubscribe(this, &LevelService::OnSceneLoaded);
}

int LevelService::LevelNumber() const { return engine::PlayerPrefs::GetInt(kLevelKey, 0); }
void LevelService::SetLevelNumber(int value) { engine::PlayerPrefs::SetInt(kLevelKey, value); }
int LevelService::SpecialLevelNumber() const { return engine::PlayerPrefs::GetInt(kSpecialKey, 0); }
void LevelService::SetSpecialLevelNumber(int value) { engine::PlayerPrefs::SetInt(kSpecialKey, value); }
int LevelService::OtherLevelNumber() const { return engine::PlayerPrefs::GetInt(kOtherKey, 0); }
void LevelService::SetOtherLevelNumber(int value) { engine::PlayerPrefs::SetInt(kOtherKey, value); }
bool LevelService::ShouldMarkLevelOpened() const { return engine::PlayerPrefs::GetInt(kMarkOpenedKey, 1) != 0; }
void LevelService::SetShouldMarkLevelOpened(bool value) { engine::PlayerPrefs::SetInt(kMarkOpenedKey, value ? 1 : 0); }

LevelController* LevelService::ActiveLevelController() const { return activeLevelController.Get(); }

LevelSettings* LevelService::NextLevelSettings() {
    LevelsData* levels = Levels();
    return levels ? levels->GetLevelSettings(helper.GetCalculatedLevelForNumber(OtherLevelNumber())) : nullptr;
}

// ---------------------------------------------------------------- loads

void LevelService::LoadLevel() {
    if (hooks().applyPendingItems) hooks().applyPendingItems(skinService);
    LoadLevel(OtherLevelNumber());
}

void LevelService::LoadLevel(int loadingLevelNum) {
    LoadNumbered(helper.GetCalculatedLevelForNumber(loadingLevelNum), LevelNumber());
}

void LevelService::LoadSpecialLevel() {
    if (hooks().applyPendingItems) hooks().applyPendingItems(skinService);
    LoadSpecialLevel(SpecialLevelNumber());
}

void LevelService::LoadSpecialLevel(int loadingLevelNum) {
    LoadNumbered(helper.GetSpecialLevelForNumber(loadingLevelNum), LevelNumber());
}

void LevelService::ForceLoadLevel(int loadingLevelNum) {
    LoadNumbered(helper.GetLevelByNumber(loadingLevelNum), OtherLevelNumber());
}

void LevelService::LoadNumbered(const std::string& sceneName, int rateLevel) {
    if (sceneName.empty()) return;  // logged by the helper
    if (SceneLoader::SceneExists(sceneName)) {
        currentLevelName = sceneName;
        engine::Vantro::trackLevelExtraStarted(sceneName);
    }
    Load(sceneName, rateLevel);
}

void LevelService::LoadLevel(const std::string& sceneName) {
    if (SceneLoader::SceneExists(sceneName)) currentLevelName = sceneName;
    Load(sceneName, std::nullopt);
}

void LevelService::ReloadLevel() {
    if (currentLevelName.empty()) return;
    Load(currentLevelName, std::nullopt);
}

void LevelService::Load(const std::string& sceneName, std::optional<int> rateLevel) {
    const bool exists = SceneLoader::SceneExists(sceneName);
    if (!exists) engine::Log::Error("LevelService: scene '" + sceneName + "' does not exist; the current scene stays");
    loading_ = exists;
    loadingScene_ = exists ? sceneName : std::string();
    auto afterFadeIn = [this, alive = alive_, sceneName, rateLevel, exists] {
        if (!*alive) return;
        if (exists) {
            LoadBehindCover(sceneName, rateLevel);
            return;
        }
        if (UiManager* ui = UiManager::Instance()) ui->HideFade(kCoverFade);
    };
    if (UiManager* ui = UiManager::Instance()) ui->ShowFade(kCoverFade, afterFadeIn);
    else afterFadeIn();
}

void LevelService::LoadBehindCover(const std::string& sceneName, std::optional<int> rateLevel) {
    DataHub::ClearSavedData();
    if (!SceneLoader::LoadScene(sceneName, LoadSceneMode::Single)) {
        loading_ = false;
        loadingScene_.clear();
    }
    engine::Resources::UnloadUnusedAssets();
    if (UiManager* ui = UiManager::Instance()) ui->HideFade(kCoverFade);
    if (rateLevel && VantroGameConfig::Delivered().minLevelForRateUs == *rateLevel + 1)
        engine::Vantro::showRateAppPopup();
}

void LevelService::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != loadingScene_) return;
    loading_ = false;
    loadingScene_.clear();
}

// ---------------------------------------------------------------- scene roots and completion

void LevelService::Events_OnLevelLoaded(LevelController* controller) {
    if (!controller) return;
    if (currentLevelName.empty()) currentLevelName = ActiveSceneName();
    activeLevelController = controller;
    LevelsData* levels = Levels();
    const LevelSettings* settings = levels ? levels->GetLevelSettings(currentLevelName) : nullptr;
    if (!settings)
        engine::Log::Error("LevelService: no level settings authored for '" + currentLevelName +
                           "'; the scene starts with the default settings");
    controller->Initialize(settings ? *settings : LevelSettings{});
}

void LevelService::Events_OnLevelCompleted(int) {
    SetLevelNumber(LevelNumber() + 1);
    LevelsData* levels = Levels();
    const LevelsGroupSettings* special = levels ? levels->spacialLevelGroup : nullptr;
    const bool isSpecial =
        special && std::find(special->levels.begin(), special->levels.end(), currentLevelName) != special->levels.end();
    if (isSpecial) SetSpecialLevelNumber(SpecialLevelNumber() + 1);
    else SetOtherLevelNumber(OtherLevelNumber() + 1);
    if (currentLevelName.empty()) currentLevelName = ActiveSceneName();
    SetShouldMarkLevelOpened(true);

    activeLevelController = nullptr;
    if (!levels) {
        engine::Log::Error("LevelService: no levels data; no result scene to load");
        return;
    }
    const std::string resultScene =
        levels->TryGetCustomResultScene(currentLevelName).value_or(levels->GetResultScene(0, true));
    if (resultScene.empty()) {
        engine::Log::Error("LevelService: no result scene is authored; back to the last visited hangar");
        if (const auto& load = ServiceHub::factories().loadLastVisitedHangar) load(ServiceHub::Hangar());
        return;
    }
    Load(resultScene, std::nullopt);
}

}  // namespace game
