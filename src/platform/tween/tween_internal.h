// Internals of the tween system, shared by its .cpp files only.
//
// Every tween lives in a slot of one table (stable addresses; a slot's generation changes when it is
// freed, so handles go stale). Top-level tweens are listed in `active` in creation order; new ones wait
// in `pending` until the next advance (one created during an advance waits for the next frame).
// Killing only marks a tween; lists are compacted and slots freed after each advance, never while
// walked. Children of a sequence are in no list: the sequence drives them and frees them with itself.
#pragma once

#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace engine::tween_detail {

// The value a tweener writes, type-erased.
struct ValueOps {
    virtual ~ValueOps() = default;
    // Reads the start value (and with `relative` makes the end an offset from it).
    virtual void Capture(bool relative) = 0;
    // Writes the value at `progress` (eased, may leave 0..1) of loop `increment` past the first.
    virtual void Apply(float progress, int increment) = 0;
};

struct TweenData;

struct SequenceEntry {
    float start = 0;
    TweenData* child = nullptr;  // null for a callback
    TweenCallback callback;
    float lastLocal = -1;  // child's local time at the last evaluation
    bool done = false;     // callback fired / child's OnComplete run in this loop
};

struct TweenData {
    TweenId id;
    ObjectId target, link;
    std::unique_ptr<ValueOps> value;  // null for delayed calls, intervals and sequences
    bool isSequence = false;
    std::vector<SequenceEntry> entries;  // sequences: sorted by start
    float lastAddedStart = 0;

    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float elapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::unique_ptr<AnimationCurve> curve;
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool relative = false;

    bool playing = true;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;
    int lastLoop = 0;        // sequences: loop of the last evaluation
    float lastPosition = 0;  // sequences: timeline position of the last evaluation

    bool bornInAdvance = false;
    int64_t bornFrame = 0;

    TweenCallback onComplete, onUpdate, onKill;

    // Span inside a parent sequence: delay plus every loop (infinite counts as one).
    float Span() const { return delay + duration * float(loops < 0 ? 1 : loops); }
};

class TweenSystem {
public:
    static TweenSystem& Get();

    TweenData& Create();
    TweenData* Find(TweenId id);  // live (not killed) or null

    void Advance(UpdateType type, float scaledDelta, float unscaledDelta);
    void Kill(TweenData& d, bool complete);
    void Restart(TweenData& d);
    void KillAll(bool runCallbacks);

    // Moves the tween to time `t` (after its delay, over all loops).
    void Goto(TweenData& d, float t);
    bool TargetsAlive(const TweenData& d) const;

    template <typename F>
    void ForEachLive(F&& fn) {
        for (Slot& s : slots_)
            if (s.data && !s.data->killed) fn(*s.data);
    }
    int ActiveCount() const;

private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<TweenData> data;
    };

    TweenSystem() = default;
    void Install();
    void MergePending();
    void Step(TweenData& d, float dt);
    void Finish(TweenData& d);
    void Compact();
    void Free(TweenData& d);

    void GotoTweener(TweenData& d, float t);
    void GotoSequence(TweenData& d, float t);
    void RunTimeline(TweenData& seq, float position, bool forward);
    void RewindSequence(TweenData& seq);
    float Progress(const TweenData& d, float fraction) const;

    std::vector<Slot> slots_{1};  // slot 0 is never used: a zeroed id is null
    std::vector<uint32_t> free_;
    std::vector<TweenData*> active_, pending_;
    bool installed_ = false;
    int advancing_ = 0;
};

}  // namespace engine::tween_detail
