// SceneLoader: the only wrapper of the engine's scene loading.
//
// Every load replaces the open scenes (the single mode). The engine's scene notifications become
// OnSceneLoaded / OnSceneUnloaded with the scene's name. A load asked for inside a frame happens at
// the end of that frame, so a handler subscribed right after the request still hears it. Hook() joins
// the engine's notifications (again after every engine reset); RegisterFrameworkComponents calls it.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/json/enum_traits.h"

namespace engine {
class Scene;
}

namespace game {

enum class LoadSceneMode : int { Single = 0 };
ENGINE_ENUM(LoadSceneMode, Single)

class SceneLoader {
public:
    static engine::Event<const std::string&> OnSceneLoaded;
    static engine::Event<const std::string&> OnSceneUnloaded;

    // False (logged by the engine, naming the file) when the scene does not exist; nothing changes then.
    static bool LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    static bool SceneExists(const std::string& sceneName);
    static engine::Scene* GetActiveScene();
    // Scenes open one at a time, each load replacing the last: a scene is never unloaded on its own.
    // Logged; nothing changes.
    static void UnloadScene(const std::string& sceneName);

    static void Hook();
};

}  // namespace game
