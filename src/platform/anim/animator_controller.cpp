/*
 * Finds a controller's states and clips by name and samples clip curves. Lookups scan in order and
 * the first match wins, so a later duplicate is never reached. Pointers to states and embedded
 * clips lead into the controller's vectors and dangle once those reallocate.
 */
#include "platform/anim/animator_controller.h"

#include <cmath>

#include "platform/anim/animator.h"

namespace engine {

int AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationClipData* AnimatorController::FindClip(const std::string& name) const {
    for (const AnimationClipData& c : clips)
        if (c.name == name) return &c;
    return DataAssets::Get<AnimationClip>(name);
}

namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

Vector3 ClipCurve::Sample(float time) const {
    // An unkeyed scale gives 1, since 0 would collapse the object.
    if (keys.empty()) return Vector3(property == Property::LocalScale ? 1.0f : 0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Needs keys in ascending time: with keys at 1 s and 3 s, time 1.5 blends a quarter of the
    // way.
    for (size_t i = 1; i < keys.size(); ++i) {
        const ClipKey& b = keys[i];
        if (time > b.time) continue;
        const ClipKey& a = keys[i - 1];
        float span = b.time - a.time;
        return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

}  // namespace engine
