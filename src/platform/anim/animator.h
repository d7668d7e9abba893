// Animator: runs an AnimatorController on a GameObject, posing its child transforms.
//
// Parameters are read and written by name or by hash (StringToHash). They start at the controller's
// defaults; a name the controller lacks (or of another kind) is logged once per name and ignored, and
// reads give 0/false. Setting runtimeAnimatorController, or enabling the component again after it was
// disabled, restarts the machine: default state, parameters at their defaults, triggers cleared.
//
// Timing: an enabled animator with updateAutomatically (the default) advances once per frame after
// Update (Stage::AfterUpdate, after tweens) by the scaled frame time. Update(dt) advances by hand (also
// while disabled). One advance: the state's time moves by dt x speed x state speed, clip events passed
// are sent (GameObject::SendMessage, once per pass), at most one transition fires, and the pose of the
// current clip (cross-faded from the previous one while a transition lasts) is written to the
// transforms at the clips' paths.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    float normalizedTime = 0;  // passes played: 1.5 is half-way through the second pass
    float length = 0;          // seconds of one pass
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateName) const;
};

class Animator final : public Component {
public:
    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(AnimatorController* controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool updateAutomatically() const { return updateAutomatically_; }
    void SetUpdateAutomatically(bool automatic) { updateAutomatically_ = automatic; }

    // The controller's parameters with their kinds and defaults (empty without a controller).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return int(parameters().size()); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;

    // Switches to a state at once, from its start, without a cross-fade. Unknown names are logged once.
    void Play(std::string_view stateName);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool IsInTransition() const { return fade_.active; }

    // Advances by hand by `dt` seconds (scaled by speed).
    void Update(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<Animator>& f);

private:
    struct Value {
        const AnimatorControllerParameter* parameter = nullptr;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        const ClipCurve* curve;
        Ref<Transform> transform;
    };
    struct Playing {
        int state = -1;
        float time = 0;      // seconds since the state started (scaled)
        bool begun = false;  // advanced at least once: events at time 0 are sent
        const AnimationClipData* clip = nullptr;
        std::vector<Binding> bindings;
    };
    struct Fade {
        bool active = false;
        float elapsed = 0;
        float duration = 0;
        Playing from;
    };

    void Rebuild();
    void ResetMachine();
    void Enter(int state, Playing& into);
    Value* Find(int hash, AnimatorControllerParameterType type, std::string_view name);
    const Value* Find(int hash, AnimatorControllerParameterType type, std::string_view name) const;
    void Unknown(int hash, std::string_view name, AnimatorControllerParameterType type) const;
    void Advance(float dt);
    void SendEvents(float from, float to);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void Fire(const AnimatorStateTransition& t);
    void WritePose();
    float StateLength(const Playing& p) const;
    float NormalizedTime(const Playing& p) const;
    float ClipTime(const Playing& p) const;

    AnimatorController* controller_ = nullptr;
    ObjectId controllerId_;
    float speed_ = 1;
    bool updateAutomatically_ = true;
    bool wasDisabled_ = false;

    std::unordered_map<int, Value> values_;
    std::vector<std::string> stateNames_;
    Playing current_;
    Fade fade_;
    mutable std::unordered_set<std::string> reported_;
};

// Registers Animator and the asset types AnimatorController and AnimationClip.
void RegisterAnimComponents();

}  // namespace engine
