/*
 * Turns the engine's scene notifications into events that carry just the scene's name, and
 * forwards loads and queries to the engine's scene manager. Notifications reach these events only
 * after Hook has subscribed the two handlers.
 */
#include "framework/scene_loader.h"

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace game {
namespace {

void OnEngineSceneLoaded(engine::Scene* scene) {
    if (scene) SceneLoader::OnSceneLoaded.Raise(scene->name());
}
void OnEngineSceneUnloaded(engine::Scene* scene) {
    if (scene) SceneLoader::OnSceneUnloaded.Raise(scene->name());
}
void Subscribe() {
    engine::SceneManager::sceneLoaded().Subscribe(nullptr, &OnEngineSceneLoaded);
    engine::SceneManager::sceneUnloaded().Subscribe(nullptr, &OnEngineSceneUnloaded);
}

}  // namespace

engine::Event<const std::string&> SceneLoader::OnSceneLoaded;
engine::Event<const std::string&> SceneLoader::OnSceneUnloaded;

// The mode is not passed on, since Single is its only value.
bool SceneLoader::LoadScene(const std::string& sceneName, LoadSceneMode) {
    return engine::SceneManager::LoadScene(sceneName);
}

bool SceneLoader::SceneExists(const std::string& sceneName) { return engine::SceneManager::SceneExists(sceneName); }

engine::Scene* SceneLoader::GetActiveScene() { return engine::SceneManager::GetActiveScene(); }

void SceneLoader::UnloadScene(const std::string& sceneName) {
    engine::Log::Error("SceneLoader: '" + sceneName + "' is not unloaded on its own; the next load replaces it");
}

void SceneLoader::Hook() {
    static bool hooked = false;
    // Repeated calls must not add the subscriptions and the reset handler a second time.
    if (hooked) return;
    hooked = true;
    Subscribe();
    // An engine reset drops the engine's listeners and the world's objects; listeners of ours that
    // belonged to destroyed objects go too.
    engine::Engine::AddResetHandler([] {
        OnSceneLoaded.Clear();
        OnSceneUnloaded.Clear();
        // The handler has to subscribe by itself: hooked stays true after a reset, so another Hook
        // call would return at once.
        Subscribe();
    });
}

}  // namespace game
