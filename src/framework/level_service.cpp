/*
 * Decides which level comes next, loads it behind a fade and moves the saved counters when it is
 * completed. A numbered load asks the helper for a scene name, checks it in LoadNumbered, then
 * passes through Load and LoadBehindCover. The new scene's controller arrives in
 * Events_OnLevelLoaded, where it gets its settings. Ordered() carries the level order's choice
 * across these steps, so a level that proves unplayable at any of them can be skipped. Completion
 * comes back as an event and leads to the result scene through the same Load.
 */
#include "framework/level_service.h"

#include <algorithm>
#include <utility>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/remote_config.h"
#include "framework/scene_loader.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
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

// A level chosen by the level order (regular or special) whose scene is missing, fails to load or
// holds no box target is logged and skipped: its counter moves past it and the last visited hangar
// loads, so the next choice is another level and no money or item changes hands. This is the level
// order's load under way until its root has been checked (one level service at a time).
enum class Order { None, Regular, Special };
struct OrderedLoad {
    std::string scene;
    Order order = Order::None;
};
OrderedLoad& Ordered() {
    static OrderedLoad load;
    return load;
}

std::string ActiveSceneName() {
    const engine::Scene* scene = SceneLoader::GetActiveScene();
    return scene ? scene->name() : std::string();
}

// Whether the scene's file reads as a list of objects (what a load needs before it replaces anything).
bool SceneParses(const std::string& name) {
    const auto text = engine::ReadTextFile(engine::SceneManager::AssetsRoot() + "/scenes/" + name + ".json");
    const engine::JsonParseResult parsed = text ? engine::ParseJson(*text) : engine::JsonParseResult{};
    if (!parsed) return false;
    // Two layouts are accepted: an array at the top level, or an object whose "objects" entry is
    // an array.
    return (parsed.value.is_object() ? parsed.value["objects"] : parsed.value).is_array();
}

// Moves the level order past a level that cannot be played and goes back to the hangar.
void SkipLevel(LevelService& service, const std::string& sceneName, bool special, const std::string& reason) {
    engine::Log::Error("LevelService: level '" + sceneName + "' " + reason + "; it is skipped");
    // Cleared first, so the hangar load started below is not taken for the level order's own.
    Ordered() = {};
    // Only the position in the order concerned moves; LevelNumber stays, since no level was
    // completed.
    if (special) service.SetSpecialLevelNumber(service.SpecialLevelNumber() + 1);
    else service.SetOtherLevelNumber(service.OtherLevelNumber() + 1);
    if (const auto& load = ServiceHub::factories().loadLastVisitedHangar) load(ServiceHub::Hangar());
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
    // This event is static and outlives the service, so the destructor has to remove the
    // subscription.
    SceneLoader::OnSceneLoaded.Subscribe(this, &LevelService::OnSceneLoaded);
    helper.Initialize();
}

// Clears the shared flag first, so a fade callback that is still waiting returns before it touches
// the destroyed service.
LevelService::~LevelService() {
    *alive_ = false;
    if (events_) {
        events_->OnLevelCompleted.Unsubscribe(this, &LevelService::Events_OnLevelCompleted);
        events_->OnLevelLoaded.Unsubscribe(this, &LevelService::Events_OnLevelLoaded);
    }
    SceneLoader::OnSceneLoaded.Unsubscribe(this, &LevelService::OnSceneLoaded);
}

// LevelNumber counts all completed levels, while the special and other numbers are positions in
// their two separate orders. All start at 0 when nothing is saved.
int LevelService::LevelNumber() const { return engine::PlayerPrefs::GetInt(kLevelKey, 0); }
void LevelService::SetLevelNumber(int value) { engine::PlayerPrefs::SetInt(kLevelKey, value); }
int LevelService::SpecialLevelNumber() const { return engine::PlayerPrefs::GetInt(kSpecialKey, 0); }
void LevelService::SetSpecialLevelNumber(int value) { engine::PlayerPrefs::SetInt(kSpecialKey, value); }
int LevelService::OtherLevelNumber() const { return engine::PlayerPrefs::GetInt(kOtherKey, 0); }
void LevelService::SetOtherLevelNumber(int value) { engine::PlayerPrefs::SetInt(kOtherKey, value); }
// Reads as true until a value has been saved.
bool LevelService::ShouldMarkLevelOpened() const { return engine::PlayerPrefs::GetInt(kMarkOpenedKey, 1) != 0; }
void LevelService::SetShouldMarkLevelOpened(bool value) { engine::PlayerPrefs::SetInt(kMarkOpenedKey, value ? 1 : 0); }

LevelController* LevelService::ActiveLevelController() const { return activeLevelController.Get(); }

LevelSettings* LevelService::NextLevelSettings() {
    LevelsData* levels = Levels();
    // Only looks ahead: no counter moves. The result is null without level data.
    return levels ? levels->GetLevelSettings(helper.GetCalculatedLevelForNumber(OtherLevelNumber())) : nullptr;
}

// ---------------------------------------------------------------- loads

void LevelService::LoadLevel() {
    // Pending items are applied only on this route and its special counterpart, not when a caller
    // passes a level number.
    if (hooks().applyPendingItems) hooks().applyPendingItems(skinService);
    LoadLevel(OtherLevelNumber());
}

void LevelService::LoadLevel(int loadingLevelNum) {
    // Leaves the order for LoadNumbered, which takes it at once. The level passed on for the
    // rating popup is the total of completed levels, not the position in the order.
    Ordered().order = Order::Regular;
    LoadNumbered(helper.GetCalculatedLevelForNumber(loadingLevelNum), LevelNumber());
}

void LevelService::LoadSpecialLevel() {
    if (hooks().applyPendingItems) hooks().applyPendingItems(skinService);
    LoadSpecialLevel(SpecialLevelNumber());
}

void LevelService::LoadSpecialLevel(int loadingLevelNum) {
    Ordered().order = Order::Special;
    LoadNumbered(helper.GetSpecialLevelForNumber(loadingLevelNum), LevelNumber());
}

void LevelService::ForceLoadLevel(int loadingLevelNum) {
    // A forced level is outside the order, so if its scene is missing the current scene stays and
    // no counter moves.
    Ordered().order = Order::None;
    LoadNumbered(helper.GetLevelByNumber(loadingLevelNum), OtherLevelNumber());
}

void LevelService::LoadNumbered(const std::string& sceneName, int rateLevel) {
    OrderedLoad& ordered = Ordered();
    // Takes the order and leaves None behind, so an early return below cannot pass it on to a
    // later load.
    const Order order = std::exchange(ordered.order, Order::None);
    if (sceneName.empty()) return;  // logged by the helper
    // A missing scene outside the order falls through to Load, which logs it and lifts the cover
    // again.
    if (!SceneLoader::SceneExists(sceneName) && order != Order::None) {
        SkipLevel(*this, sceneName, order == Order::Special, "does not exist");
        return;
    }
    // Checked before the load begins, while the current scene is still whole.
    if (order != Order::None && !SceneParses(sceneName)) {
        SkipLevel(*this, sceneName, order == Order::Special, "failed to load");
        return;
    }
    if (SceneLoader::SceneExists(sceneName)) {
        currentLevelName = sceneName;
        engine::Vantro::trackLevelExtraStarted(sceneName);
    }
    // Kept until the new scene's controller has been checked for targets, or until the load fails.
    ordered = {sceneName, order};
    Load(sceneName, rateLevel);
}

void LevelService::LoadLevel(const std::string& sceneName) {
    if (SceneLoader::SceneExists(sceneName)) currentLevelName = sceneName;
    // A load by name passes no level number, so it never asks for a rating.
    Load(sceneName, std::nullopt);
}

void LevelService::ReloadLevel() {
    if (currentLevelName.empty()) return;
    Load(currentLevelName, std::nullopt);
}

void LevelService::Load(const std::string& sceneName, std::optional<int> rateLevel) {
    const bool exists = SceneLoader::SceneExists(sceneName);
    if (!exists) engine::Log::Error("LevelService: scene '" + sceneName + "' does not exist; the current scene stays");
    // Set when the load is requested, before the fade has run, so loading_ covers the wait as
    // well.
    loading_ = exists;
    loadingScene_ = exists ? sceneName : std::string();
    // Holds its own copies, because the fade may end long after this call returns. The shared flag
    // outlives the service and tells the callback whether it may still use it.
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
        // OnSceneLoaded resets these two only for a scene that did load, so a failure has to do it
        // here.
        loading_ = false;
        loadingScene_.clear();
        const OrderedLoad ordered = Ordered();
        // The name is compared so that the failure of some other load does not move the level
        // order.
        if (ordered.order != Order::None && ordered.scene == sceneName)
            SkipLevel(*this, sceneName, ordered.order == Order::Special, "failed to load");
    }
    engine::Resources::UnloadUnusedAssets();
    if (UiManager* ui = UiManager::Instance()) ui->HideFade(kCoverFade);
    // Equality makes the popup belong to one level number: with a minimum of 5 it shows for
    // rateLevel 4, and 5 no longer asks.
    if (rateLevel && VantroGameConfig::Delivered().minLevelForRateUs == *rateLevel + 1)
        engine::Vantro::showRateAppPopup();
}

void LevelService::OnSceneLoaded(const std::string& sceneName) {
    // Another scene finishing its load does not end the wait for the requested one.
    if (sceneName != loadingScene_) return;
    loading_ = false;
    loadingScene_.clear();
}

// ---------------------------------------------------------------- scene roots and completion

void LevelService::Events_OnLevelLoaded(LevelController* controller) {
    if (!controller) return;
    // Empty when the scene was not loaded through this service, so the active scene supplies the
    // name.
    if (currentLevelName.empty()) currentLevelName = ActiveSceneName();
    // Set before Initialize, so code that runs inside it can already ask for the active
    // controller.
    activeLevelController = controller;
    LevelsData* levels = Levels();
    const LevelSettings* settings = levels ? levels->GetLevelSettings(currentLevelName) : nullptr;
    if (!settings)
        engine::Log::Error("LevelService: no level settings authored for '" + currentLevelName +
                           "'; the scene starts with the default settings");
    controller->Initialize(settings ? *settings : LevelSettings{});
    // Taken after Initialize, which fills the target list tested below, and cleared so that a
    // later scene is not judged by this order.
    const OrderedLoad ordered = std::exchange(Ordered(), {});
    const bool isHangar = settings && settings->levelType == LevelType::Hangar;
    // A hangar may have no targets. A scene without settings does not count as a hangar.
    if (ordered.order != Order::None && ordered.scene == currentLevelName && !isHangar && controller->Targets().empty())
        SkipLevel(*this, currentLevelName, ordered.order == Order::Special, "has no box target");
}

void LevelService::Events_OnLevelCompleted(int) {
    // Each completion raises the total, plus one of the two positions below. From total 7 and
    // other 5, a regular level leads to 8 and 6, with the special position unchanged.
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
    // The counters have already moved by this point, so progress is kept even when no result scene
    // can be loaded.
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
    // Load leaves currentLevelName alone, so ReloadLevel still means the level just finished and
    // not the result scene.
    Load(resultScene, std::nullopt);
}

}  // namespace game
