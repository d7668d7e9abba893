#include "framework/level_service.h"

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scene_loader.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"

namespace game {
namespace {
constexpr float kCoverFade = 0.15f;
}

LevelService::LevelService(EventsService* events, CharacterSkinService* skin) : skinService(skin), events_(events) {
    if (events_) events_->OnLevelLoaded.Subscribe(this, &LevelService::Events_OnLevelLoaded);
    SceneLoader::OnSceneLoaded.Subscribe(this, &LevelService::OnSceneLoaded);
}

LevelService::~LevelService() {
    if (events_) events_->OnLevelLoaded.Unsubscribe(this, &LevelService::Events_OnLevelLoaded);
    SceneLoader::OnSceneLoaded.Unsubscribe(this, &LevelService::OnSceneLoaded);
}

void LevelService::LoadLevel(const std::string& sceneName) {
    if (!SceneLoader::SceneExists(sceneName)) {
        engine::Log::Error("LevelService: scene '" + sceneName + "' does not exist; the current scene stays");
        return;
    }
    currentLevelName = sceneName;
    loading_ = true;
    auto load = [name = sceneName] {
        DataHub::ClearSavedData();
        SceneLoader::LoadScene(name, LoadSceneMode::Single);
        engine::Resources::UnloadUnusedAssets();
        if (UiManager* ui = UiManager::Instance()) ui->HideFade(kCoverFade);
    };
    if (UiManager* ui = UiManager::Instance())
        ui->ShowFade(kCoverFade, load);
    else
        load();
}

void LevelService::Events_OnLevelLoaded(LevelController*) {
    if (currentLevelName.empty()) currentLevelName = SceneLoader::GetActiveScene()->name();
}

void LevelService::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName == currentLevelName) loading_ = false;
}

}  // namespace game
