// Component: behaviour attached to a GameObject.
//
// Lifecycle (written once in scene.cpp, tested in tests/platform/scene):
// - Awake when its object is first active in the hierarchy (also when the component is disabled),
//   then OnEnable when the component is enabled and its object active.
// - Start once, before the component's first FixedUpdate/Update, while it is active and enabled.
// - FixedUpdate every physics step, Update every frame, LateUpdate after all Updates: only components
//   that override the hook are on that hook's list, and only while active and enabled.
// - OnDisable when the component or its object stops being active; OnDestroy when it is destroyed
//   (only if it had awoken). Destroy takes effect at the end of the frame.
// A component is owned by its GameObject. Keep Ref<T> to components across frames, never pointers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;

enum Hook : uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& GetName() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // The registered type (null for types added in code and never registered).
    const ComponentType* Type() const { return type_; }
    const std::string& TypeName() const;

    // Named messages (animation events, SendMessage). Return true when handled.
    virtual bool OnMessage(std::string_view name) {
        (void)name;
        return false;
    }

    // Physics callbacks, delivered after the physics step.
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    // Rendering visibility (a renderer on the object entered or left a camera's view).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Lifecycle hooks. Overrides must be public: the hook lists are chosen from them at compile time.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
};

namespace detail {
// A pointer to a nullary member function declared by a class other than Component.
template <typename M>
struct IsOwnHook : std::false_type {};
template <typename X>
struct IsOwnHook<void (X::*)()> : std::bool_constant<!std::is_same_v<X, Component>> {};
}  // namespace detail

// Which per-frame hooks T overrides: decides which lists it joins. A hook declared with another
// signature (an Update(float) for advancing by hand) hides the hook and is not an override. An
// override that is not public, or an overloaded hook name, does not compile here: on purpose.
template <typename T>
constexpr uint32_t HooksOf() {
    uint32_t hooks = 0;
    if (detail::IsOwnHook<decltype(&T::FixedUpdate)>::value) hooks |= HookFixedUpdate;
    if (detail::IsOwnHook<decltype(&T::Update)>::value) hooks |= HookUpdate;
    if (detail::IsOwnHook<decltype(&T::LateUpdate)>::value) hooks |= HookLateUpdate;
    return hooks;
}

}  // namespace engine
