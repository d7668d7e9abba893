// AnimationCurve: a custom ease or value curve made of keyframes joined by cubic Hermite segments.
//
// Each key has a time, a value and the slopes on its two sides (inTangent on the left, outTangent on
// the right, in value units per time unit). Keys are kept in time order. Before the first key the
// curve holds the first value, after the last key the last value; an empty curve reads 0.
// Authored as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}.
#pragma once

#include <vector>

#include "platform/json/json.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static void Describe(Fields<Keyframe>& f) {
        f("time", &Keyframe::time)("value", &Keyframe::value)("inTangent", &Keyframe::inTangent)("outTangent",
                                                                                                 &Keyframe::outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    // Inserts a key in time order (a key at an existing time replaces it).
    void AddKey(const Keyframe& key);

    size_t length() const { return keys.size(); }
    bool empty() const { return keys.empty(); }
    // Time of the last key (0 when empty): the span a curve used as an ease is stretched over.
    float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }

    std::vector<Keyframe> keys;

    static void Describe(Fields<AnimationCurve>& f) { f("keys", &AnimationCurve::keys); }
};

}  // namespace engine
