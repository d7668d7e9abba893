/*
 * Runs the life of objects and components: it wakes, enables, starts and updates them, then takes
 * them down with their scenes. Changes of active state go through
 * World::OnActiveAndEnabledChanged, which keeps the hook lists and the start queue in step.
 * Callbacks may reenter much of this code, so queues are swapped out before they are walked and
 * objects are looked up again by id. Queued destroys and scene loads wait for EndOfFrame, which
 * applies the destroys first.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"

namespace engine {

namespace {

// Visits the children of `parent` as they stood at the call: a callback may reparent or free a child,
// so each one is looked up again by id and skipped once it has left.
void ForEachChild(Transform* parent, const std::function<void(GameObject*)>& visit) {
    const auto& kids = parent->children();
    if (kids.empty()) return;
    std::vector<ObjectId> ids;
    ids.reserve(kids.size());
    for (Transform* t : kids) ids.push_back(t->GetId());
    for (ObjectId id : ids) {
        auto* t = static_cast<Transform*>(Object::Resolve(id));
        // SetParent has already refreshed a child that moved away, so visiting it here would give
        // it the wrong parent's state. `parent` itself must outlive the walk.
        if (t && t->parent() == parent) visit(t->gameObject());
    }
}

}  // namespace

// ---------------------------------------------------------------- Component

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::GetName() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::TypeName() const {
    static const std::string unregistered = "Component";
    return type_ ? type_->name : unregistered;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag is stored; RefreshActive reads it on activation.
    // Comparing with the last announced state keeps OnEnable from running twice in a row.
    bool now = enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
    if (now != activeAndEnabled_) World::Get().OnActiveAndEnabledChanged(this, now);
}

// ---------------------------------------------------------------- GameObject

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    GameObject* go = w.NewObject(std::move(name), parent ? parent->gameObject()->scene() : w.activeScene());
    // SetParent ends in RefreshActive too, so both branches wake the object; false keeps its local
    // values relative to the parent.
    if (parent) go->transform_->SetParent(parent, false);
    else go->RefreshActive(true);
    return go;
}

GameObject::~GameObject() {
    // Components go in reverse order of creation; the transform last.
    while (!components_.empty()) components_.pop_back();
}

// Links the component before any callback can use it. On an inactive object no callback runs until
// RefreshActive activates it.
void GameObject::Attach(std::unique_ptr<Component> component, uint32_t hooks, const ComponentType* type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->hooks_ = hooks;
    c->type_ = type ? type : ComponentRegistry::Find(std::type_index(typeid(*c)));
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        World::Get().Awaken(c);
        // Awake may have disabled the component, deactivated the object or already led to
        // OnEnable, so all three are checked afresh.
        if (c->enabled_ && activeInHierarchy_ && !c->activeAndEnabled_) World::Get().OnActiveAndEnabledChanged(c, true);
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "' on '" + name_ + "'");
        return nullptr;
    }
    auto component = type->create();
    Component* raw = component.get();
    Attach(std::move(component), type->hooks, type);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // activeSelf_ true under an inactive parent gives false, and so does any combination while
    // constructing_ is set.
    const bool now = activeSelf_ && parentActive && !constructing_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        World& w = World::Get();
        // Index loop: a callback may add components. A callback that flips the object again has run
        // its own refresh, so this one stops.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (now) {
                w.Awaken(c);
                if (activeInHierarchy_ && c->enabled_ && !c->activeAndEnabled_) w.OnActiveAndEnabledChanged(c, true);
            } else if (c->activeAndEnabled_) {
                w.OnActiveAndEnabledChanged(c, false);
            }
        }
    }
    // The object's own components change before those of its children. The member is read at each
    // call, not `now`, so a flip by one child's callback reaches the remaining children.
    ForEachChild(transform_, [this](GameObject* child) { child->RefreshActive(activeInHierarchy_); });
}

void GameObject::WalkObjects(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visit(this)) return;
    for (Transform* c : transform_->children()) {
        // Carries a stop out of the recursion; without it, a false from visit would end only the
        // branch it came from.
        bool keepGoing = true;
        c->gameObject()->WalkObjects(includeInactive, [&](const GameObject* go) {
            keepGoing = visit(go);
            return keepGoing;
        });
        if (!keepGoing) return;
    }
}

bool GameObject::SendMessage(std::string_view name) {
    bool handled = false;
    // The size is read on each turn, so a component added by OnMessage gets the message too.
    // Disabled components also receive it.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_ && c->OnMessage(name)) handled = true;
    }
    return handled;
}

void Destroy(GameObject* object, float delay) {
    if (object) World::Get().QueueDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) World::Get().QueueDestroy(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (object) World::Get().DestroyNow(object);
}
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A tree moves as a whole: calling this on a child takes its root and the root's other
    // descendants along.
    GameObject* root = object->transform()->root()->gameObject();
    World::Get().MoveToScene(root, World::Get().persistentScene());
}

// ---------------------------------------------------------------- Scene

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // Freed objects leave null slots in objects_ until the outermost destroy batch ends, so loops
    // over it test the pointer first.
    for (const auto& go : World::Get().objects())
        if (go && go->scene() == this && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

GameObject* FindObjectByName(std::string_view name) {
    for (const auto& go : World::Get().objects())
        if (go && go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

// ---------------------------------------------------------------- World

World& World::Get() {
    static World world;
    return world;
}

World::World()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // The object slot table must outlive the world: objects still alive at exit unregister from it.
    (void)Object::LiveCount();
}

void World::Reset() {
    // Destroy callbacks may create objects: they go too.
    while (!objects_.empty()) {
        std::vector<GameObject*> roots;
        for (const auto& go : objects_)
            if (go && !go->transform()->parent()) roots.push_back(go.get());
        DestroyObjects(roots);
    }
    // Cleared only now, as callbacks in the loop above may still have queued starts, destroys or a
    // scene load.
    fixedList_.clear();
    updateList_.clear();
    lateList_.clear();
    startQueue_.clear();
    delayed_.clear();
    destroyQueue_.clear();
    pendingScene_.clear();
    active_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    inFrame_ = false;
}

// Adds the Transform as the first component, so walks from the back reach it last. No callback
// runs here.
GameObject* World::NewObject(std::string name, Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name_ = std::move(name);
    go->scene_ = scene ? scene : active_.get();
    auto transform = std::make_unique<Transform>();
    go->transform_ = transform.get();
    transform->gameObject_ = go.get();
    transform->type_ = ComponentRegistry::Find(std::type_index(typeid(Transform)));
    go->components_.push_back(std::move(transform));
    GameObject* raw = go.get();
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    return raw;
}

void World::LogHookError(const Component* component, const char* hook, const char* what) {
    Log::Error(std::string(what) + " (in " + hook + " of '" + component->GetName() + "')");
}

void World::Awaken(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so a nested call does not run Awake twice and one that throws is not
    // retried.
    c->awoken_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
}

// Stores the state and updates the lists before calling back, so a callback that flips it again
// starts from a consistent state. Callers must pass a real change: true twice would list the
// component twice.
void World::OnActiveAndEnabledChanged(Component* c, bool now) {
    c->activeAndEnabled_ = now;
    if (now) {
        if (c->hooks_ & HookFixedUpdate) fixedList_.push_back(c);
        if (c->hooks_ & HookUpdate) updateList_.push_back(c);
        if (c->hooks_ & HookLateUpdate) lateList_.push_back(c);
        // startQueued_ allows one entry per component, however often it is disabled and enabled
        // before its Start.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c->GetId());
        }
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
    } else {
        auto drop = [c](std::vector<Component*>& list) {
            auto it = std::find(list.rbegin(), list.rend(), c);
            // A hole keeps the indexes of a running walk steady. If A at index 0 of [A, B, C] were
            // erased during its own hook, B would slide to 0, the walk would go on to 1, and B
            // would be skipped.
            if (it != list.rend()) *it = nullptr;
        };
        if (c->hooks_ & HookFixedUpdate) drop(fixedList_);
        if (c->hooks_ & HookUpdate) drop(updateList_);
        if (c->hooks_ & HookLateUpdate) drop(lateList_);
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (walking_ == 0) {
        Compact(fixedList_);
        Compact(updateList_);
        Compact(lateList_);
    }
}

void World::Compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

void World::RunPendingStarts() {
    if (startQueue_.empty()) return;
    std::vector<ObjectId> queue;
    // Components enabled by a Start go into the fresh queue and wait for the next call; until then
    // RunHookList passes them over, as started_ is false.
    queue.swap(startQueue_);
    for (ObjectId id : queue) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->activeAndEnabled_) continue;  // queued again when enabled
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
}

void World::RunHookList(std::vector<Component*>& list, void (Component::*hook)(), const char* name) {
    ++walking_;
    // Components added during the walk sit past this count and wait for the next walk.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->activeAndEnabled_) continue;
        Guard(c, name, [c, hook] { (c->*hook)(); });
    }
    if (--walking_ == 0) Compact(list);
}

void World::RunFixedUpdate() { RunHookList(fixedList_, &Component::FixedUpdate, "FixedUpdate"); }
void World::RunUpdate() { RunHookList(updateList_, &Component::Update, "Update"); }
void World::RunLateUpdate() { RunHookList(lateList_, &Component::LateUpdate, "LateUpdate"); }

void World::QueueDestroy(GameObject* object, float delay) {
    if (delay > 0) {
        // destroyQueued_ stays unset while the delay runs. Repeated calls add separate entries:
        // with delays of 5 and 2 the object goes after 2, and the other id later resolves to
        // nothing.
        delayed_.push_back({object->GetId(), delay});
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object->GetId());
}

void World::QueueDestroy(Component* component, float delay) {
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own ('" + component->GetName() + "')");
        return;
    }
    if (delay > 0) delayed_.push_back({component->GetId(), delay});
    else destroyQueue_.push_back(component->GetId());
}

void World::EndOfFrame(float scaledDelta) {
    for (size_t i = 0; i < delayed_.size();) {
        // A delay of 0.5 with steps of 0.2 leaves 0.3, then 0.1, then drops below zero, so the
        // object goes in the third call. After an erase the next entry sits at i, which therefore
        // does not advance.
        delayed_[i].remaining -= scaledDelta;
        if (delayed_[i].remaining <= 0) {
            destroyQueue_.push_back(delayed_[i].id);
            delayed_.erase(delayed_.begin() + ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Destroy callbacks may queue more; loop until the queue is empty.
    ++destroyBatch_;
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            // An id queued twice, or already freed by an earlier destroy, resolves to null and
            // both casts fail.
            Object* o = Object::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(c);
        }
    }
    if (--destroyBatch_ == 0) CompactObjects();
    if (!pendingScene_.empty()) {
        std::string name;
        // Taken out before the load, so that a request made by the load's own callbacks is kept as
        // a new one.
        name.swap(pendingScene_);
        LoadSceneNow(name);
    }
}

void World::DestroyNow(Component* c) {
    if (c->destroyed_ || dynamic_cast<Transform*>(c)) return;
    if (c->activeAndEnabled_) OnActiveAndEnabledChanged(c, false);
    // Set ahead of OnDestroy, so a callback that destroys the same component again returns at the
    // first test.
    c->destroyed_ = true;
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    // Searched for only now, since the callbacks may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Runs OnDestroy without freeing anything: components from last to first, an object before its
// children. destroyed_ skips those already done, as when one target lies under another.
void World::DestroyTree(GameObject* go) {
    for (size_t i = go->components_.size(); i-- > 0;) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        // A callback of the dying tree may have enabled it again: nothing freed stays on a hook list.
        if (c->activeAndEnabled_) OnActiveAndEnabledChanged(c, false);
        c->destroyed_ = true;
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    ForEachChild(go->transform_, [this](GameObject* child) { DestroyTree(child); });
}

void World::DestroyNow(GameObject* go) {
    if (go) DestroyObjects({go});
}

void World::DestroyObjects(const std::vector<GameObject*>& targets) {
    // Each pass runs over every target before the next begins: OnDisable of all, then OnDestroy of
    // all, then the memory. A callback of any pass finds every target still standing. Targets are
    // looked up again by id, as a callback may destroy one of them first.
    std::vector<ObjectId> ids;
    ids.reserve(targets.size());
    for (GameObject* go : targets) ids.push_back(go->GetId());
    auto each = [&ids](auto&& fn) {
        for (ObjectId id : ids)
            if (auto* go = dynamic_cast<GameObject*>(Object::Resolve(id))) fn(go);
    };
    ++destroyBatch_;
    each([](GameObject* go) {
        // Stops a Destroy from a callback queueing the object again. Clearing activeSelf_ as well
        // keeps a refresh from the parent from reactivating it.
        go->destroyQueued_ = true;
        go->activeSelf_ = false;
        go->RefreshActive(false);
    });
    each([this](GameObject* go) { DestroyTree(go); });
    each([this](GameObject* go) {
        if (Transform* p = go->transform_->parent()) std::erase(p->children_, go->transform_);
        go->transform_->parent_ = nullptr;
        Transform::HierarchyChanged();
        std::vector<GameObject*> doomed;
        // Walk lists parents first: A with children B and C gives A, B, C and is freed as C, B, A.
        // The emptied slots stay in place, so each worldIndex_ remains valid during the batch.
        go->transform_->Walk([&](Transform* t) { doomed.push_back(t->gameObject()); });
        // Free children before parents (a parent's transform lists them).
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) objects_[(*it)->worldIndex_].reset();
        freedSlots_ = freedSlots_ || !doomed.empty();
    });
    // Only the outermost batch compacts, because a nested destroy must not shift slots that an
    // outer one still addresses by index.
    if (--destroyBatch_ == 0) CompactObjects();
}

void World::CompactObjects() {
    if (!freedSlots_) return;
    freedSlots_ = false;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    root->transform()->Walk([scene](Transform* t) { t->gameObject()->scene_ = scene; });
}

void World::UnloadActive() {
    // Destroy callbacks may create objects in the scene being unloaded: they go too.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<GameObject*> roots = active_->GetRootGameObjects();
        if (roots.empty()) break;
        // The last pass still destroys what it found, but the limit ends the loop when callbacks
        // create objects each time.
        if (pass == 7) Log::Error("Scene '" + active_->name() + "': objects keep appearing while it unloads");
        DestroyObjects(roots);
    }
    // Held until the listeners have run, as they receive a pointer to it. The new active_ is set
    // first, so objects they create have a scene to join.
    std::unique_ptr<Scene> old = std::move(active_);
    old->loaded_ = false;
    active_ = std::make_unique<Scene>("Untitled");
    sceneUnloaded.Raise(old.get());
}

bool World::LoadSceneNow(const std::string& name) {
    // Reading and parsing come before the unload, so each failure return below leaves the current
    // scene in place.
    std::string file = assetsRoot + "/scenes/" + name + ".json";
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Error("Scene '" + name + "' not found: " + file);
        return false;
    }
    JsonParseResult parsed = ParseJson(*text);
    if (!parsed) {
        Log::Error(file + ": " + parsed.error);
        return false;
    }
    const Json& objects = parsed.value.is_object() ? parsed.value["objects"] : parsed.value;
    if (!objects.is_array()) {
        Log::Error(file + ": a scene is a list of objects");
        return false;
    }
    // Until this is cleared, LoadScene only records the name, so a callback cannot replace the
    // scene being built.
    loading_ = true;
    UnloadActive();
    Resources::ClearCache();
    active_->name_ = name;  // objects made by unload listeners belong to the new scene
    LoadObjects(objects, file, nullptr, active_.get());
    sceneLoaded.Raise(active_.get());
    loading_ = false;
    // A load asked for by the scene's own callbacks runs now, after this one has finished.
    if (!inFrame_ && !pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        LoadSceneNow(next);
    }
    return true;
}

// ---------------------------------------------------------------- SceneManager

bool SceneManager::LoadScene(const std::string& name) {
    World& w = World::Get();
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' not found: " + w.assetsRoot + "/scenes/" + name + ".json");
        return false;
    }
    // For a deferred load, true means that the file exists and the request was noted; a parse
    // error appears later in the log. One name is kept, so the last request wins.
    if (w.InFrame() || w.Loading()) {
        w.RequestSceneLoad(name);
        return true;
    }
    return w.LoadSceneNow(name);
}

bool SceneManager::SceneExists(const std::string& name) {
    return !name.empty() && std::filesystem::exists(World::Get().assetsRoot + "/scenes/" + name + ".json");
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
Scene* SceneManager::PersistentScene() { return World::Get().persistentScene(); }
Event<Scene*>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return World::Get().sceneUnloaded; }
void SceneManager::SetAssetsRoot(std::string path) { World::Get().assetsRoot = std::move(path); }
const std::string& SceneManager::AssetsRoot() { return World::Get().assetsRoot; }

}  // namespace engine
