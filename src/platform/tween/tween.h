// Tweens: values that move toward an end value over time, advanced by the frame loop.
//
// A tween is a generic value tween (Tween::To over a getter/setter pair), a delayed call, or a
// Sequence of other tweens and callbacks. Shortcuts for transforms are in transform_tweens.h; other
// folders add their own shortcuts on top of Tween::To (see the example below).
//
// Ownership and lifetime:
// - The tween system owns every tween. Callers hold a Tween handle: an id checked against a slot
//   generation, so a handle to a killed or finished tween reads inactive and every call on it does
//   nothing. Handles are cheap to copy and safe to keep across frames.
// - A tween with a target (To's first argument) and/or a link (SetLink) is killed as soon as either
//   object is destroyed: it stops where it is, OnComplete does not run, OnKill does. The getter and
//   setter are only called while both live, so they may capture raw pointers to the target.
// - A finished tween is killed after its OnComplete, unless OnComplete restarted it (Restart()).
//
// Timing:
// - Normal tweens advance once per frame after Update (Stage::AfterUpdate), on scaled time, or on
//   unscaled time with SetUpdate(true). Fixed tweens (SetUpdate(UpdateType::Fixed)) advance in each
//   physics step (Stage::FixedStep) by the fixed step.
// - A tween created outside the advance first moves in the same frame's advance; one created during
//   an advance (from a tween callback) waits for the next frame.
// - The start value is read when the tween starts (after its delay), not when it is created.
// - Settings (SetEase, SetDelay, SetLoops, SetUpdate, SetRelative) are meant to be given right after
//   creation, before the first advance.
// - Engine::Reset drops every tween without callbacks.
//
// Example, a shortcut in another folder:
//   Tween DOFade(CanvasGroup* g, float to, float d) {
//       if (!g) return {};
//       return Tween::To(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, d);
//   }
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/enum_traits.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace engine {

// How a tween repeats: from the start again, back and forth, or on from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };
ENGINE_ENUM(LoopType, Restart, Yoyo, Incremental)

// Which clock advances a tween: the frame (after Update) or the physics step.
enum class UpdateType { Normal, Fixed };
ENGINE_ENUM(UpdateType, Normal, Fixed)

using TweenCallback = std::function<void()>;

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

class Sequence;

class Tween {
public:
    Tween() = default;

    // ---- creation ----
    // Tweens the value read by `getter` to `endValue` over `duration` seconds, writing it with `setter`
    // each step. Null target: the tween is bound to nothing (use SetLink to bind it).
    static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    const Vector2& endValue, float duration);
    static Tween To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& endValue, float duration);
    static Tween To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    const Color& endValue, float duration);
    // Rotations take the shortest way (spherical interpolation).
    static Tween To(Object* target, std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    const Quaternion& endValue, float duration);
    // A value tween with no target: calls onValue with each step's value (counting numbers up).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `callback` after `delay` seconds, on unscaled time unless ignoreTimeScale is false. It is
    // the tween's OnComplete: killing the call without completing drops it.
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    static Sequence NewSequence();

    // ---- by target ----
    // True while a live tween (running, paused or in its delay, also inside a sequence) has this target.
    static bool IsTweening(const Object* target);
    // Kills every tween of the target; with `complete` each first jumps to its end and runs OnComplete.
    // Returns the number killed.
    static int Kill(const Object* target, bool complete = false);
    // Restarts every top-level tween of the target. Returns the number restarted.
    static int Restart(const Object* target);
    // Kills every tween (OnKill runs, OnComplete does not).
    static void KillAll();
    // Live tweens not inside a sequence (tests, benchmarks).
    static int ActiveCount();

    // ---- settings ----
    // The ease of the progress (default kDefaultEase; sequences default to Linear).
    Tween& SetEase(Ease ease);
    // A custom ease: the curve stretched over the tween (its last key's time maps to the end).
    Tween& SetEase(const AnimationCurve& curve);
    // Waits `seconds` before starting (first loop only).
    Tween& SetDelay(float seconds);
    // Number of loops; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    Tween& SetUpdate(bool ignoreTimeScale);
    // Kills the tween when `object` is destroyed.
    Tween& SetLink(const Object* object);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // ---- control ----
    // Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start value and the start of its delay, playing.
    void Restart();

    // ---- state ----
    bool IsActive() const;
    bool IsPlaying() const;
    // One loop's length, without delay.
    float Duration() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    TweenId id() const { return id_; }
    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

protected:
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id_;

    friend struct TweenAccess;
};

// A timeline of tweens, intervals and callbacks. Add to it before it first advances; a tween added to a
// sequence belongs to it (its own delay counts as part of its span, infinite loops count as one), and
// is controlled through the sequence. Callbacks and nested OnCompletes run once per loop when the
// playhead passes them forwards. Loops: Restart rewinds the children, Yoyo plays the timeline backwards
// (Incremental counts as Restart).
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the last tween, interval or callback added.
    Sequence& Join(Tween tween);
    // At `time` seconds from the start.
    Sequence& Insert(float time, Tween tween);
    // Moves everything by the tween's span and puts it at the start.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    friend class Tween;
    friend struct TweenAccess;
    explicit Sequence(TweenId id) : Tween(id) {}
};

}  // namespace engine
