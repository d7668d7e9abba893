/*
 * Turns normalised time into eased progress with one closed formula per ease, picked by a switch.
 * Evaluate clamps its input and returns the two ends directly, so the formulas only deal with
 * values strictly between 0 and 1. The InOut shapes are mostly built from their In formula by a
 * shared helper, while Expo, Back, Elastic and Sine write out both halves or a single formula.
 * Nothing keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace engine {
namespace {

// Sets how far the Back eases overshoot: OutBack peaks near 1.1 at t of about 0.58, and InBack
// dips to about -0.1. Setters driven by these eases must accept values outside the start-end
// range.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Angular factor for 10t, giving one oscillation per 0.3 of normalised time. The InOut factor
// below goes with 20t and gives one per 0.225.
constexpr float kElastic = 2.0f * Math::Pi / 3.0f;
constexpr float kElasticInOut = 2.0f * Math::Pi / 4.5f;

// Four parabolas of equal curvature, shifted so that neighbours meet at 1. They join at t = 0.364,
// 0.727 and 0.909, and the low points between the joins are 0.75, 0.9375 and 0.984375, so each
// bounce is shallower than the last.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// InOut from an In: the first half runs the In on double time, the second half mirrors it.
template <typename F>
float InOut(F in, float t) {
    // The halves meet at 0.5 because `in` reaches 1 at 1. For InOutQuad, t = 0.25 gives 0.25 / 2 =
    // 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int n) { return std::pow(t, float(n)); }

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Some formulas miss the ends slightly: InExpo would give 2^-10, about 0.001, at 0. Returning
    // t makes a finished tween land exactly on its end value.
    if (t == 0.0f || t == 1.0f) return t;
    using std::cos, std::sin, std::pow, std::sqrt;
    const float pi = Math::Pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - cos(t * pi / 2.0f);
        case Ease::OutSine:
            return sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad:
            return InOut([](float x) { return Power(x, 2); }, t);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            return InOut([](float x) { return Power(x, 3); }, t);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart:
            return InOut([](float x) { return Power(x, 4); }, t);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return InOut([](float x) { return Power(x, 5); }, t);
        case Ease::InExpo:
            return pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return InOut([](float x) { return 1.0f - std::sqrt(1.0f - x * x); }, t);
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            // Written out because it uses the larger kBackInOut, which InOut over the InBack
            // formula would not. Both branches give 0.5 at t = 0.5.
            return t < 0.5f
                       ? (pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) /
                             2.0f;
        case Ease::InElastic:
            // The phase offset puts the sine at -1 when t is 1, where the growing envelope is also
            // 1, so the curve arrives at 1. The offsets in the next two cases do the same job at
            // their own ends and at the middle.
            return -pow(2.0f, 10.0f * t - 10.0f) * sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return pow(2.0f, -10.0f * t) * sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                       : (pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f + 1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut([](float x) { return 1.0f - OutBounce(1.0f - x); }, t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace engine
