// Scenes and the world that runs them.
//
// The World owns every GameObject. A Scene is a named set of root objects: the active scene (loaded
// from assets/scenes/NAME.json) and the persistent scene of objects kept across loads. LoadScene
// replaces the active scene: requested inside a frame it happens at the end of that frame, outside
// one at once. Notifications: sceneUnloaded after the old objects are gone, sceneLoaded after the
// new objects have had Awake and OnEnable (before any Start).
//
// The World also keeps the per-frame hook lists; the frame loop (platform/time) walks them. Lists are
// never changed while walked: removals leave a hole that is compacted after the walk.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/game_object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in creation order (live ones).
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    std::string name_;
    bool loaded_ = true;
};

class SceneManager {
public:
    // Loads assets/scenes/NAME.json in place of the active scene. False (logged, naming the file)
    // when the scene does not exist or does not parse; the current scene then stays.
    static bool LoadScene(const std::string& name);
    static bool SceneExists(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* PersistentScene();

    static Event<Scene*>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();

    // Root of scene, template and data files (default: the build's assets folder).
    static void SetAssetsRoot(std::string path);
    static const std::string& AssetsRoot();
};

// Finds the first active object with the name (or the first component of a type) in all scenes.
GameObject* FindObjectByName(std::string_view name);
template <typename T>
T* FindObjectOfType(bool includeInactive = false);

class World {
public:
    static World& Get();

    // Destroys every object and resets the scenes (tests, shutdown). Every object has had OnDisable
    // and OnDestroy before the first one is freed.
    void Reset();

    // ---- called by the frame loop ----
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Advances delayed destroys and applies the destroy queue, then a pending scene load.
    void EndOfFrame(float scaledDelta);
    bool InFrame() const { return inFrame_; }
    // True while a scene loads: a load asked for then waits until it has finished.
    bool Loading() const { return loading_; }
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

    // ---- used by scene code ----
    GameObject* NewObject(std::string name, Scene* scene);
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component, float delay);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void OnActiveAndEnabledChanged(Component* component, bool now);
    void Awaken(Component* component);
    void MoveToScene(GameObject* root, Scene* scene);

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    bool LoadSceneNow(const std::string& name);
    void RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }

    // Calls fn, logging (with the object's name) any exception it throws; the loop goes on.
    template <typename F>
    static void Guard(const Component* component, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogHookError(component, hook, e.what());
        } catch (...) {
            LogHookError(component, hook, "unknown exception");
        }
    }

    Event<Scene*> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    std::string assetsRoot = HANGAR_ASSETS_DIR;

private:
    World();
    void RunHookList(std::vector<Component*>& list, void (Component::*hook)(), const char* name);
    void Compact(std::vector<Component*>& list);
    void UnloadActive();
    void DestroyTree(GameObject* object);
    // Takes the objects and everything under them down together (see scene.cpp).
    void DestroyObjects(const std::vector<GameObject*>& objects);
    void CompactObjects();
    static void LogHookError(const Component* component, const char* hook, const char* what);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<ObjectId> startQueue_;  // resolved when run: a destroyed component just drops out
    int walking_ = 0;
    struct Delayed {
        ObjectId id;
        float remaining;
    };
    std::vector<Delayed> delayed_;
    std::vector<ObjectId> destroyQueue_;
    std::string pendingScene_;
    bool inFrame_ = false;
    int destroyBatch_ = 0;
    bool loading_ = false;     // >0: freed slots in objects_ are compacted when the batch ends
    bool freedSlots_ = false;  // objects_ holds freed slots to compact
};

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (const auto& go : World::Get().objects()) {
        if (!go || go->IsDestroyQueued() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* c = go->template GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& go : World::Get().objects()) {
        if (!go || go->IsDestroyQueued() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* c : go->template GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
