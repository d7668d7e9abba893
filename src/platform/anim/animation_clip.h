// Animation clips: keyframed local position, rotation (Euler degrees) and scale of named child
// transforms, and named events. Data only; the Animator plays them.
//
// A curve targets the transform at `path` below the animated object ("Body/ArmL"; "" is the object
// itself) and one property. Keys are in time order and interpolate linearly; before the first key a
// curve holds the first value, after the last the last. Rotation keys interpolate as Euler angles, so
// a key at 360 after one at 0 spins a full turn. An event calls GameObject::SendMessage(functionName)
// when playback passes its time, once per pass.
// Authored as a data asset ({"type": "AnimationClip", "length": 1, "curves": [...], "events": [...]})
// or embedded, by name, in an AnimatorController.
#pragma once

#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/scene/resources.h"

namespace engine {

class Transform;

struct ClipKey {
    float time = 0;
    Vector3 value{0, 0, 0};
    static void Describe(Fields<ClipKey>& f) { f("time", &ClipKey::time)("value", &ClipKey::value); }
};

struct ClipCurve {
    enum class Property { LocalPosition, LocalRotation, LocalScale };

    std::string path;
    Property property = Property::LocalPosition;
    std::vector<ClipKey> keys;

    Vector3 Sample(float time) const;
    static void Describe(Fields<ClipCurve>& f) {
        f("path", &ClipCurve::path)("property", &ClipCurve::property)("keys", &ClipCurve::keys);
    }
};
ENGINE_ENUM(ClipCurve::Property, LocalPosition, LocalRotation, LocalScale)

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    static void Describe(Fields<AnimationEvent>& f) {
        f("time", &AnimationEvent::time)("functionName", &AnimationEvent::functionName);
    }
};

struct AnimationClipData {
    std::string name;  // the name states use for an embedded clip
    float length = 1;  // seconds of one pass
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    static void Describe(Fields<AnimationClipData>& f) {
        f("name", &AnimationClipData::name)("length", &AnimationClipData::length)("curves", &AnimationClipData::curves)(
            "events", &AnimationClipData::events);
    }
};

class AnimationClip : public DataAsset, public AnimationClipData {
public:
    static void Describe(Fields<AnimationClip>& f) { f.Inherit<AnimationClipData>(); }
};

}  // namespace engine
