/*
 * Plays the states of an AnimatorController on a hierarchy of transforms. One shared system
 * updates the enabled animators each frame; each advances its clip time, sends the events passed,
 * tries one transition and then writes the pose. Parameter setters only store values, which take
 * effect when transitions are next tried. Rebuild links parameters and state names to the
 * controller and has to run whenever the controller changes. Problems with names are logged once
 * per animator through reported_, so a bad asset does not fill the log every frame.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"

namespace engine {
namespace {

using ParamType = AnimatorControllerParameterType;

// Animators pose after tweens have moved things this frame.
constexpr int kAnimatorOrder = 200;
// A long frame on a very short looping clip passes it at most this often.
constexpr int kMaxPassesPerAdvance = 64;

// Holds ids instead of pointers, so an animator that no longer exists fails to resolve and is
// skipped.
std::vector<ObjectId>& Running() {
    static std::vector<ObjectId> running;
    return running;
}

void InstallSystem() {
    static bool installed = false;
    // The system is shared by all animators; without this check each Awake would add another one
    // and clips would run too fast.
    if (installed) return;
    installed = true;
    Engine::AddSystem(Stage::AfterUpdate, kAnimatorOrder, "animators", [](float dt) {
        // Iterates over a copy, because an event sent from Update can enable or disable animators
        // and so change the list. One disabled meanwhile fails the check below; one enabled
        // meanwhile waits for the next frame.
        std::vector<ObjectId> ids = Running();
        for (ObjectId id : ids) {
            auto* animator = dynamic_cast<Animator*>(Object::Resolve(id));
            if (animator && animator->isActiveAndEnabled() && animator->updateAutomatically()) animator->Update(dt);
        }
    });
}

const std::vector<AnimatorControllerParameter>& NoParameters() {
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}

bool Consumes(const AnimatorCondition& c, const AnimatorControllerParameter& p) {
    // Only a trigger tested with If is used up by a transition; testing it with IfNot leaves it as
    // it is.
    return p.type == ParamType::Trigger && (c.mode == AnimatorConditionMode::If);
}

Quaternion EulerBlend(const Vector3& from, const Vector3& to, float w) {
    // Slerp turns the short way: fading from 350 to 10 degrees about one axis turns 20 degrees,
    // where blending the Euler numbers would turn 340 back.
    return glm::slerp(Math::Euler(from), Math::Euler(to), w);
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are read as unsigned so that non-ASCII names hash alike whether or not plain char is
    // signed. The product wraps at 32 bits, and the result may be negative as an int.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int(h);
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const { return name == stateName; }

void Animator::Describe(Fields<Animator>& f) {
    f("runtimeAnimatorController", &Animator::controller_)("speed", &Animator::speed_)("updateAutomatically",
                                                                                       &Animator::updateAutomatically_);
}

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    DataAssetRegistry::Register<AnimatorController>("AnimatorController");
    DataAssetRegistry::Register<AnimationClip>("AnimationClip");
}

// ---- lifecycle ----

void Animator::Awake() {
    InstallSystem();
    Rebuild();
}

void Animator::OnEnable() {
    Running().push_back(GetId());
    // The first enable keeps the state that Awake has just built. Enabling again after a disable
    // starts over from the default state with default parameters.
    if (wasDisabled_) ResetMachine();
    wasDisabled_ = false;
}

void Animator::OnDisable() {
    std::erase(Running(), GetId());
    wasDisabled_ = true;
}

// Erasing an id that OnDisable has already removed does nothing.
void Animator::OnDestroy() { std::erase(Running(), GetId()); }

void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    controller_ = controller;
    // Assigning a controller restarts the machine and resets the parameters, even if it is the
    // same controller.
    Rebuild();
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // The stored id has to resolve to the same controller; one that has been destroyed yields the
    // empty list.
    return controller_ && Object::Resolve(controllerId_) == controller_ ? controller_->parameters : NoParameters();
}

// ---- machine ----

void Animator::Rebuild() {
    values_.clear();
    stateNames_.clear();
    controllerId_ = controller_ ? controller_->GetId() : ObjectId{};
    if (controller_) {
        // Each value points into the controller's own parameter list, so that list must not be
        // resized while it is in use here. If two parameters share a hash, the later one takes the
        // slot.
        for (const AnimatorControllerParameter& p : controller_->parameters) values_[p.nameHash()].parameter = &p;
        // Names are stored in the order of the controller's states, so a position found here is
        // also the index of the state.
        for (const AnimatorState& s : controller_->states) stateNames_.push_back(s.name);
    }
    ResetMachine();
}

void Animator::ResetMachine() {
    for (auto& [hash, v] : values_) {
        v.f = v.parameter->defaultFloat;
        v.i = v.parameter->defaultInt;
        // A trigger starts unset, whatever its defaultBool says.
        v.b = v.parameter->type == ParamType::Bool && v.parameter->defaultBool;
    }
    fade_ = Fade{};
    current_ = Playing{};
    if (!controller_ || controller_->states.empty()) return;
    // The first state is the start when no default is named or the named one does not exist.
    int start = 0;
    if (!controller_->defaultState.empty()) {
        auto it = std::find(stateNames_.begin(), stateNames_.end(), controller_->defaultState);
        if (it != stateNames_.end()) start = int(it - stateNames_.begin());
    }
    Enter(start, current_);
}

void Animator::Enter(int state, Playing& into) {
    into = Playing{};
    into.state = state;
    const AnimatorState& s = controller_->states[size_t(state)];
    // A state without a clip is valid: it has no bindings and zero length, so it writes nothing
    // and counts as finished.
    if (s.clip.empty()) return;
    into.clip = controller_->FindClip(s.clip);
    if (!into.clip) {
        // insert returns true in second only for a new key, which limits the message to one. The
        // prefix keeps clip, path and state names apart.
        if (reported_.insert("clip:" + s.clip).second)
            Log::Error("Animator on '" + GetName() + "': clip \"" + s.clip + "\" not found");
        return;
    }
    // Paths are resolved once on entry, not each frame. A child added or renamed later is picked
    // up when the state is next entered.
    for (const ClipCurve& curve : into.clip->curves) {
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (target) {
            into.bindings.push_back({&curve, Ref<Transform>(target)});
        } else if (reported_.insert("path:" + curve.path).second) {
            Log::Error("Animator on '" + GetName() + "': no child \"" + curve.path + "\"");
        }
    }
}

float Animator::StateLength(const Playing& p) const { return p.clip ? std::max(p.clip->length, 0.0f) : 0.0f; }

float Animator::NormalizedTime(const Playing& p) const {
    float length = StateLength(p);
    // Zero length counts as fully played, so an exit time of up to 1 is met at once and the
    // division is avoided.
    if (length <= 0) return 1.0f;
    const AnimatorState& s = controller_->states[size_t(p.state)];
    // A looping state counts its passes: 2.5 s into a 1 s clip gives 2.5, so an exit time of 0.9
    // stays met after the first pass. Without looping the value stops at 1.
    return s.loop ? p.time / length : std::min(p.time / length, 1.0f);
}

float Animator::ClipTime(const Playing& p) const {
    float length = StateLength(p);
    if (length <= 0) return 0.0f;
    const AnimatorState& s = controller_->states[size_t(p.state)];
    // Looping wraps the time, so 2.5 s into a 1 s clip samples at 0.5. Otherwise the clip holds
    // its last frame.
    return s.loop ? std::fmod(std::max(p.time, 0.0f), length) : std::clamp(p.time, 0.0f, length);
}

void Animator::Update(float dt) {
    // The states and clips used below belong to the controller, so they are reached only while it
    // still resolves.
    if (!controller_ || Object::Resolve(controllerId_) != controller_) return;
    if (current_.state < 0) return;
    Advance(dt);
}

void Animator::Advance(float dt) {
    const AnimatorState& state = controller_->states[size_t(current_.state)];
    // A negative speed gives a step of zero: the clip stands still instead of running backwards.
    float step = std::max(0.0f, dt * speed_ * state.speed);
    // Starting at -1 lets the first advance include events at time 0, even when dt is 0. Later
    // advances start from the time already reached.
    float before = current_.begun ? current_.time : -1.0f;
    current_.begun = true;
    current_.time += step;
    // A handler may call Play, which replaces current_ and ends the fade, so the code below reads
    // both afresh.
    SendEvents(before, current_.time);
    if (fade_.active) {
        const AnimatorState& from = controller_->states[size_t(fade_.from.state)];
        // The state being left keeps moving during the fade but sends no events. The fade follows
        // the animator's speed and not the state's: a 0.5 s fade at speed 2 takes 0.25 s.
        fade_.from.time += std::max(0.0f, dt * speed_ * from.speed);
        fade_.elapsed += std::max(0.0f, dt * speed_);
        if (fade_.elapsed >= fade_.duration) fade_.active = false;
    }
    // Transitions wait for the fade to end, so a trigger set meanwhile stays set until then.
    // Trying them before WritePose means a new state already shapes this frame's pose.
    if (!fade_.active) TryTransitions();
    WritePose();
}

// Events of the current clip with from < time <= to, pass by pass; a pass that begins includes time 0.
void Animator::SendEvents(float from, float to) {
    const AnimationClipData* clip = current_.clip;
    if (!clip || clip->events.empty()) return;
    float length = StateLength(current_);
    if (length <= 0) return;
    bool loop = controller_->states[size_t(current_.state)].loop;
    // Once a non-looping clip has passed its end, the clamped end is not above from, so its last
    // events are not sent again.
    if (!loop) to = std::min(to, length);
    if (to <= from) return;
    // With length 1, going from 0.9 to 2.1 visits passes 0, 1 and 2 with the ranges (0.9, 1], (-1,
    // 1] and (-1, 0.1]. An event at 0.05 is sent twice and one at 0.95 also twice.
    int first = from < 0 ? 0 : int(std::floor(from / length));
    int last = loop ? int(std::floor(to / length)) : 0;
    first = std::max(first, last - kMaxPassesPerAdvance);
    int playing = current_.state;
    for (int pass = first; pass <= last; ++pass) {
        float lo = pass == first ? from - float(pass) * length : -1.0f;
        float hi = std::min(to - float(pass) * length, length);
        for (const AnimationEvent& e : clip->events) {
            if (e.time > lo && e.time <= hi) gameObject()->SendMessage(e.functionName);
            // A handler may have switched the state; the remaining events belong to the clip that
            // was left and are dropped.
            if (current_.state != playing || current_.clip != clip) return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // A transition with neither conditions nor an exit time does not fire; otherwise its state
    // would be left on the first advance.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (t.hasExitTime && NormalizedTime(current_) < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(StringToHash(c.parameter));
        if (it == values_.end()) {
            // The key is the bare name, as in Unknown, so a missing parameter is logged once
            // whichever of the two meets it first.
            if (reported_.insert(c.parameter).second)
                Log::Error("Animator on '" + GetName() + "': no parameter \"" + c.parameter + "\"");
            return false;
        }
        const Value& v = it->second;
        ParamType type = v.parameter->type;
        // Integers are compared as floats. Equals and NotEqual are exact, so a Float parameter has
        // to hold precisely the threshold.
        float number = type == ParamType::Float ? v.f : float(v.i);
        // The flag is only ever set for Bool and Trigger, so for Float and Int If fails and IfNot
        // holds.
        bool flag = v.b;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!flag) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (flag) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(number > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(number < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (number != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (number == c.threshold) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransitions() {
    auto hasTrigger = [this](const AnimatorStateTransition& t) {
        for (const AnimatorCondition& c : t.conditions) {
            auto it = values_.find(StringToHash(c.parameter));
            if (it != values_.end() && it->second.parameter->type == ParamType::Trigger) return true;
        }
        return false;
    };
    const std::string& currentName = stateNames_[size_t(current_.state)];
    // Transitions from any state go before the state's own, and within each list the first that
    // holds wins. At most one fires per call.
    for (const AnimatorStateTransition& t : controller_->anyStateTransitions) {
        // Without this check, a Bool that stays true would re-enter the current state again and
        // again and keep it at its start. A trigger is used up by firing, so it may restart the
        // state.
        if (t.destinationState == currentName && !hasTrigger(t)) continue;
        if (ConditionsHold(t)) return Fire(t), true;
    }
    for (const AnimatorStateTransition& t : controller_->states[size_t(current_.state)].transitions)
        if (ConditionsHold(t)) return Fire(t), true;
    return false;
}

void Animator::Fire(const AnimatorStateTransition& t) {
    // Triggers are used up before the destination is looked up, so even a transition to an unknown
    // state does not fire again from the same trigger.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(StringToHash(c.parameter));
        if (it != values_.end() && Consumes(c, *it->second.parameter)) it->second.b = false;
    }
    auto dest = std::find(stateNames_.begin(), stateNames_.end(), t.destinationState);
    if (dest == stateNames_.end()) {
        if (reported_.insert("state:" + t.destinationState).second)
            Log::Error("Animator on '" + GetName() + "': no state \"" + t.destinationState + "\"");
        return;
    }
    if (t.duration > 0) {
        fade_.active = true;
        fade_.elapsed = 0;
        fade_.duration = t.duration;
        // The old state, with its time and bindings, moves into the fade before Enter refills
        // current_. From here on current_ is the destination, although the pose still starts at
        // the old state.
        fade_.from = std::move(current_);
    } else {
        fade_ = Fade{};
    }
    Enter(int(dest - stateNames_.begin()), current_);
}

void Animator::Play(std::string_view stateName) {
    if (!controller_) return;
    auto it = std::find(stateNames_.begin(), stateNames_.end(), stateName);
    if (it == stateNames_.end()) {
        if (reported_.insert("state:" + std::string(stateName)).second)
            Log::Error("Animator on '" + GetName() + "': no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Play cuts over without a fade and restarts the state even if it is already playing.
    // Parameters keep their values, and the pose follows with the next advance.
    fade_ = Fade{};
    Enter(int(it - stateNames_.begin()), current_);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    // With no state playing, the default info is returned. During a fade the info describes the
    // destination, not the state being left.
    if (!controller_ || current_.state < 0) return info;
    const AnimatorState& s = controller_->states[size_t(current_.state)];
    info.name = s.name;
    info.shortNameHash = StringToHash(s.name);
    info.normalizedTime = NormalizedTime(current_);
    info.length = StateLength(current_);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// ---- pose ----

namespace {

Vector3 Read(const Transform* t, ClipCurve::Property p) {
    switch (p) {
        case ClipCurve::Property::LocalPosition:
            return t->localPosition();
        case ClipCurve::Property::LocalRotation:
            return t->localEulerAngles();
        case ClipCurve::Property::LocalScale:
            return t->localScale();
    }
    return {};
}

void Write(Transform* t, ClipCurve::Property p, const Vector3& v) {
    switch (p) {
        case ClipCurve::Property::LocalPosition:
            t->SetLocalPosition(v);
            break;
        case ClipCurve::Property::LocalRotation:
            t->SetLocalEulerAngles(v);
            break;
        case ClipCurve::Property::LocalScale:
            t->SetLocalScale(v);
            break;
    }
}

void WriteBlend(Transform* t, ClipCurve::Property p, const Vector3& from, const Vector3& to, float w) {
    // Rotation is blended as quaternions; position and scale move in a straight line.
    if (p == ClipCurve::Property::LocalRotation) t->SetLocalRotation(EulerBlend(from, to, w));
    else Write(t, p, from + (to - from) * w);
}

}  // namespace

void Animator::WritePose() {
    // The weight of the new state: 0.1 s into a 0.4 s fade it is 0.25, so a position going from 0
    // to 8 is written as 2. Outside a fade it is 1.
    float w = fade_.active && fade_.duration > 0 ? std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f) : 1.0f;
    float now = ClipTime(current_);
    // A channel is one property of one transform; matching channels are what the two states blend.
    auto sameChannel = [](const Binding& a, const Binding& b) {
        return a.transform == b.transform && a.curve->property == b.curve->property;
    };
    if (fade_.active) {
        float then = ClipTime(fade_.from);
        for (const Binding& old : fade_.from.bindings) {
            Transform* t = old.transform.Get();
            if (!t) continue;
            bool continued = std::any_of(current_.bindings.begin(), current_.bindings.end(),
                                         [&](const Binding& b) { return sameChannel(b, old); });
            // A channel that only the old state animates keeps playing at full strength during the
            // fade and then rests at its last value, since the new state does not write it.
            if (!continued) Write(t, old.curve->property, old.curve->Sample(then));
        }
    }
    for (const Binding& b : current_.bindings) {
        Transform* t = b.transform.Get();
        if (!t) continue;
        Vector3 target = b.curve->Sample(now);
        if (w >= 1.0f) {
            Write(t, b.curve->property, target);
            continue;
        }
        // The present value is the start of the blend if the old state has no curve for this
        // channel; otherwise the old curve's sample replaces it.
        Vector3 from = Read(t, b.curve->property);
        for (const Binding& old : fade_.from.bindings)
            if (sameChannel(old, b)) from = old.curve->Sample(ClipTime(fade_.from));
        WriteBlend(t, b.curve->property, from, target, w);
    }
}

// ---- parameters ----

const Animator::Value* Animator::Find(int hash, ParamType type, std::string_view name) const {
    auto it = values_.find(hash);
    // A parameter of another type counts as missing: setters then do nothing and getters return
    // zero or false.
    if (it != values_.end() && it->second.parameter->type == type) return &it->second;
    Unknown(hash, name, type);
    return nullptr;
}

Animator::Value* Animator::Find(int hash, ParamType type, std::string_view name) {
    // Casting const away is valid because this overload is called on a non-const animator.
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(hash, type, name));
}

void Animator::Unknown(int hash, std::string_view name, ParamType type) const {
    // Lookups by hash carry no name, so the number stands in for it, as in "#123". The type is not
    // part of the key, so one name is logged once even if it is asked for with several types.
    std::string key = name.empty() ? "#" + std::to_string(hash) : std::string(name);
    if (!reported_.insert(key).second) return;
    Log::Error("Animator on '" + GetName() + "': no " + EnumName(type) + " parameter \"" + key + "\"");
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(StringToHash(name), ParamType::Float, name)) v->f = value;
}
void Animator::SetFloat(int hash, float value) {
    // The hash has to come from StringToHash, or it will not match the stored keys. Keeping it
    // saves hashing the name on each call.
    if (Value* v = Find(hash, ParamType::Float, {})) v->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(StringToHash(name), ParamType::Int, name)) v->i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Value* v = Find(hash, ParamType::Int, {})) v->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(StringToHash(name), ParamType::Bool, name)) v->b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Value* v = Find(hash, ParamType::Bool, {})) v->b = value;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger stays set across frames until a transition uses it up, ResetTrigger clears it or
    // the machine is reset. Setting it twice before that counts once.
    if (Value* v = Find(StringToHash(name), ParamType::Trigger, name)) v->b = true;
}
void Animator::SetTrigger(int hash) {
    if (Value* v = Find(hash, ParamType::Trigger, {})) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(StringToHash(name), ParamType::Trigger, name)) v->b = false;
}
void Animator::ResetTrigger(int hash) {
    if (Value* v = Find(hash, ParamType::Trigger, {})) v->b = false;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(StringToHash(name), ParamType::Float, name);
    // An unknown parameter reads as 0, which the caller cannot tell from a real 0 except by the
    // log.
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(int hash) const {
    const Value* v = Find(hash, ParamType::Float, {});
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(StringToHash(name), ParamType::Int, name);
    return v ? v->i : 0;
}
int Animator::GetInteger(int hash) const {
    const Value* v = Find(hash, ParamType::Int, {});
    return v ? v->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    // A trigger cannot be read here, because the lookup insists on type Bool.
    const Value* v = Find(StringToHash(name), ParamType::Bool, name);
    return v ? v->b : false;
}
bool Animator::GetBool(int hash) const {
    const Value* v = Find(hash, ParamType::Bool, {});
    return v ? v->b : false;
}

}  // namespace engine
