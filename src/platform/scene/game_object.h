// GameObject: a named node of a scene, owning its Transform and components.
//
// GameObjects are created with GameObject::Create, by loading a scene, or by instantiating a
// template; they belong to a Scene (the active one, or the persistent one after DontDestroyOnLoad).
// Destroy() queues the object (and its children) for the end of the frame. Hold Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& GetName() const override { return name_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Adds a component; Awake/OnEnable run at once when the object is active.
    template <typename T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component), HooksOf<T>(), nullptr);
        return raw;
    }
    // Adds a registered component type by name; null (logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = FastCast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = FastCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Calls fn(T*) for each component GetComponents<T> would list, in order, without building the list.
    template <typename T, typename Fn>
    void ForEachComponent(Fn&& fn) const {
        for (size_t i = 0; i < components_.size(); ++i)  // fn may add components
            if (auto* t = FastCast<T>(components_[i].get()); t && !components_[i]->destroyed_) fn(t);
    }
    // Self first, then descendants depth-first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        WalkObjects(includeInactive, [&](const GameObject* go) {
            if (!found) found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        WalkObjects(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform_; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* t = transform_; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    // Calls OnMessage(name) on every component; true when one handled it.
    bool SendMessage(std::string_view name);

    bool IsDestroyQueued() const { return destroyQueued_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;

    GameObject() = default;
    void Attach(std::unique_ptr<Component> component, uint32_t hooks, const ComponentType* type);
    // visit returns false to stop the walk.
    void WalkObjects(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;
    void RefreshActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool constructing_ = false;  // being loaded: no callbacks until the load activates it
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t worldIndex_ = 0;  // slot in World::objects_
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of the frame, or after
// `delay` seconds of scaled time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Destroys at once (scene unload, tests). Not for use inside a component's own callback.
void DestroyImmediate(GameObject* object);
// Moves a root object (or the root of the given object) to the persistent scene.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
