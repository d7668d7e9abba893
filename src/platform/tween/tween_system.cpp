/*
 * Takes tweens from creation to the freeing of their slots. Create queues a tween in pending_;
 * Advance merges that queue into active_ and steps the tweens of one clock; Step uses up the
 * delay, moves the tween through Goto and runs its callbacks. Goto turns total time into a loop
 * and a fraction, then writes a value or moves a sequence's playhead, which calls Goto again for
 * the children. Kill only marks a tween, and Compact frees memory once advancing_ is back at zero,
 * so references held across callbacks stay valid.
 */
#include <algorithm>
#include <cmath>

#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "platform/tween/tween_internal.h"

namespace engine::tween_detail {
namespace {

// Tweens run after the other after-update systems of lower order (scheduler) and after physics.
constexpr int kTweenOrder = 100;

// Loop index and fraction of one loop at time t; `finished` when a finite tween has run out.
struct LoopPoint {
    int loop = 0;
    float fraction = 0;
    bool finished = false;
};

// With duration 2 and loops 3, t = 5 gives loop 2 and fraction 0.5, while t = 6 gives loop 2,
// fraction 1 and finished, so the tween rests at its end instead of opening a fourth loop.
LoopPoint Locate(float duration, int loops, float t) {
    LoopPoint p;
    bool finite = loops >= 0;
    int count = std::max(loops, 1);
    // Keeps the divisions below away from zero. A finite tween is at the end of its last loop at
    // once; an infinite one sits at the end of loop 0 and never finishes.
    if (duration <= 0.0f) {
        p.loop = finite ? count - 1 : 0;
        p.fraction = 1.0f;
        p.finished = finite;
        return p;
    }
    if (finite && t >= duration * float(count)) {
        p.loop = count - 1;
        p.fraction = 1.0f;
        p.finished = true;
        return p;
    }
    p.loop = int(std::floor(t / duration));
    p.fraction = std::clamp((t - duration * float(p.loop)) / duration, 0.0f, 1.0f);
    return p;
}

bool Backwards(LoopType type, int loop) { return type == LoopType::Yoyo && loop % 2 == 1; }

}  // namespace

TweenSystem& TweenSystem::Get() {
    static TweenSystem system;
    return system;
}

void TweenSystem::Install() {
    installed_ = true;
    Engine::AddSystem(Stage::AfterUpdate, kTweenOrder, "tweens",
                      [](float) { Get().Advance(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
    // The step length goes in for both clocks, so ignoreTimeScale makes no difference to fixed
    // tweens.
    Engine::AddSystem(Stage::FixedStep, kTweenOrder, "tweens (physics step)",
                      [](float fixedDelta) { Get().Advance(UpdateType::Fixed, fixedDelta, fixedDelta); });
    Engine::AddResetHandler([] { Get().KillAll(false); });
}

TweenData& TweenSystem::Create() {
    if (!installed_) Install();
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.data = std::make_unique<TweenData>();
    // The data is a separate heap object, so this reference survives when slots_ grows and moves
    // its slots.
    TweenData& d = *slot.data;
    d.id = TweenId{index, slot.generation};
    d.bornInAdvance = advancing_ > 0;
    d.bornFrame = Time::frameCount();
    pending_.push_back(&d);
    return d;
}

TweenData* TweenSystem::Find(TweenId id) {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.data || slot.data->killed) return nullptr;
    return slot.data.get();
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    // A child may still be listed here until the next Compact, hence the nested test.
    for (const TweenData* d : active_) n += !d->killed && !d->nested;
    for (const TweenData* d : pending_) n += !d->killed && !d->nested;
    return n;
}

bool TweenSystem::TargetsAlive(const TweenData& d) const {
    // A null id means the tween was never bound, which counts as alive; only an id that no longer
    // resolves fails.
    if (!d.target.IsNull() && !Object::Resolve(d.target)) return false;
    if (!d.link.IsNull() && !Object::Resolve(d.link)) return false;
    return true;
}

// ---- advancing ----

void TweenSystem::MergePending() {
    int64_t frame = Time::frameCount();
    // Comparing frame numbers, not just the flag, makes a tween born in a physics step also sit
    // out later advances with the same frame number.
    auto waits = [frame](const TweenData* d) { return d->bornInAdvance && d->bornFrame == frame; };
    std::vector<TweenData*> still;
    for (TweenData* d : pending_) {
        if (d->nested) continue;  // driven by its sequence
        if (waits(d) && !d->killed) still.push_back(d);
        else active_.push_back(d);
    }
    pending_ = std::move(still);
}

void TweenSystem::Advance(UpdateType type, float scaledDelta, float unscaledDelta) {
    MergePending();
    ++advancing_;
    // New tweens go to pending_, so the list does not grow while walked.
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenData& d = *active_[i];
        if (d.killed || d.nested || d.updateType != type || !d.playing) continue;
        Step(d, d.ignoreTimeScale ? unscaledDelta : scaledDelta);
    }
    --advancing_;
    if (advancing_ == 0) Compact();
}

void TweenSystem::Step(TweenData& d, float dt) {
    // Must come before Goto, which calls the getter and setter.
    if (!TargetsAlive(d)) return Kill(d, false);
    if (d.delayElapsed < d.delay) {
        d.delayElapsed += dt;
        if (d.delayElapsed < d.delay) return;
        // Time beyond the delay is played, not lost: with delay 1, 0.9 already waited and dt 0.25,
        // the tween starts 0.15 in.
        dt = d.delayElapsed - d.delay;
        d.delayElapsed = d.delay;
    }
    d.elapsed += dt;
    Goto(d, d.elapsed);
    // Moving a sequence runs callbacks, and one of them may have killed this tween.
    if (d.killed) return;
    if (d.started && d.onUpdate) {
        // Runs a copy, because the callback may replace d.onUpdate while it is executing.
        TweenCallback onUpdate = d.onUpdate;
        onUpdate();
        if (d.killed) return;
    }
    if (d.completed) Finish(d);
}

// OnComplete, then the kill, unless the callback restarted or killed the tween.
void TweenSystem::Finish(TweenData& d) {
    if (d.onComplete) {
        TweenCallback onComplete = d.onComplete;
        onComplete();
    }
    if (d.completed && !d.killed) Kill(d, false);
}

void TweenSystem::Goto(TweenData& d, float t) {
    if (d.isSequence) GotoSequence(d, t);
    else GotoTweener(d, t);
}

float TweenSystem::Progress(const TweenData& d, float fraction) const {
    // A curve takes precedence over the ease. If its duration is 2, fraction 0.5 samples it at
    // time 1.
    if (d.curve) return d.curve->Evaluate(fraction * d.curve->Duration());
    return Evaluate(d.ease, fraction);
}

void TweenSystem::GotoTweener(TweenData& d, float t) {
    if (!d.started) {
        // At time zero a tween with a length stays unstarted, so its start value is read only when
        // it really begins to move.
        if (t <= 0.0f && d.duration > 0.0f) return;
        d.started = true;
        if (d.value) d.value->Capture(d.relative);
    }
    LoopPoint p = Locate(d.duration, d.loops, std::max(t, 0.0f));
    // In a Yoyo tween's odd loops the fraction is mirrored before easing, so the way back retraces
    // the same values: 0.25 into loop 1 is written as 0.75.
    float fraction = Backwards(d.loopType, p.loop) ? 1.0f - p.fraction : p.fraction;
    int increment = d.loopType == LoopType::Incremental ? p.loop : 0;
    if (d.value) d.value->Apply(Progress(d, fraction), increment);
    d.completed = p.finished;
}

// ---- sequences ----

void TweenSystem::GotoSequence(TweenData& seq, float t) {
    if (!seq.started) {
        if (t <= 0.0f && seq.duration > 0.0f) return;
        seq.started = true;
        seq.lastLoop = 0;
        seq.lastPosition = 0;
    }
    LoopPoint p = Locate(seq.duration, seq.loops, std::max(t, 0.0f));
    if (p.loop > seq.lastLoop) {
        // Finish the loop that was playing, then start the new one from its beginning.
        bool wasBackwards = Backwards(seq.loopType, seq.lastLoop);
        RunTimeline(seq, wasBackwards ? 0.0f : seq.duration, !wasBackwards);
        // A Yoyo timeline is not rewound, since its next loop begins where this one ended. The
        // done flags are cleared for either type so that callbacks can fire again.
        if (seq.loopType != LoopType::Yoyo) RewindSequence(seq);
        for (SequenceEntry& e : seq.entries) e.done = false;
        seq.lastLoop = p.loop;
        seq.lastPosition = Backwards(seq.loopType, p.loop) ? seq.duration : 0.0f;
    }
    bool backwards = Backwards(seq.loopType, p.loop);
    float fraction = backwards ? 1.0f - p.fraction : p.fraction;
    // The ease bends the playhead itself, so it shifts when children start as well as how fast
    // they move.
    RunTimeline(seq, Progress(seq, fraction) * seq.duration, !backwards);
    seq.completed = p.finished;
}

// Moves the playhead to `position`: children are evaluated at their local time, callbacks and child
// completions passed forwards run once.
void TweenSystem::RunTimeline(TweenData& seq, float position, bool forward) {
    seq.lastPosition = position;
    // A callback may kill the sequence, which ends the walk before the next entry.
    for (size_t i = 0; i < seq.entries.size() && !seq.killed; ++i) {
        SequenceEntry& e = seq.entries[i];
        if (!e.child) {
            if (forward && !e.done && e.start <= position) {
                e.done = true;
                TweenCallback callback = e.callback;
                if (callback) callback();
            }
            continue;
        }
        TweenData& child = *e.child;
        if (child.killed) continue;
        if (!TargetsAlive(child)) {
            Kill(child, false);
            continue;
        }
        // A child that has started is still evaluated when the playhead is before it, so backward
        // play brings it fully to its start.
        if (position < e.start && !child.started) continue;
        float local = std::clamp(position - e.start, 0.0f, child.Span());
        // A child resting at its end is not written again, so it does not overwrite a later child
        // that moves the same value.
        if (local == e.lastLocal && child.started) continue;
        e.lastLocal = local;
        float inner = local - child.delay;
        if (inner < 0.0f && !child.started) continue;
        Goto(child, std::max(inner, 0.0f));
        if (child.killed) continue;
        if (child.started && child.onUpdate) {
            TweenCallback onUpdate = child.onUpdate;
            onUpdate();
        }
        // Children never reach Finish, so their OnComplete runs here. They are not killed
        // afterwards, which lets later loops play them again.
        if (forward && child.completed && !e.done && !child.killed) {
            e.done = true;
            TweenCallback onComplete = child.onComplete;
            if (onComplete) onComplete();
        }
    }
}

// Back to every child's start value, last child first, so that chained moves of one value end at the
// first one's start.
void TweenSystem::RewindSequence(TweenData& seq) {
    for (auto it = seq.entries.rbegin(); it != seq.entries.rend(); ++it) {
        it->done = false;
        if (!it->child || it->child->killed) continue;
        TweenData& child = *it->child;
        if (child.started && TargetsAlive(child)) {
            if (child.isSequence) RewindSequence(child);
            // Reset before Goto, or a nested sequence would still compare against the loop it had
            // reached.
            child.lastLoop = 0;
            Goto(child, 0.0f);
        }
        it->lastLocal = 0;
    }
    seq.lastLoop = 0;
    seq.lastPosition = 0;
}

// ---- control ----

void TweenSystem::Kill(TweenData& d, bool complete) {
    if (d.killed) return;
    if (complete && TargetsAlive(d)) {
        // An endless tween gets an end at its current loop: with duration 2 and elapsed 5 it is in
        // loop 2, so loops becomes 3 and elapsed becomes 6.
        if (d.loops < 0) d.loops = (d.isSequence ? d.lastLoop : Locate(d.duration, -1, d.elapsed).loop) + 1;
        d.delayElapsed = d.delay;
        d.elapsed = d.duration * float(std::max(d.loops, 1));
        Goto(d, d.elapsed);
        if (d.killed) return;
        if (d.onComplete) {
            TweenCallback onComplete = d.onComplete;
            onComplete();
            if (d.killed) return;
        }
    }
    // Set before any OnKill runs, so a Kill call from inside one returns at once. Children are
    // killed first, so their OnKill runs ahead of the sequence's own.
    d.killed = true;
    d.playing = false;
    for (SequenceEntry& e : d.entries)
        if (e.child) Kill(*e.child, false);
    if (d.onKill) {
        TweenCallback onKill = std::move(d.onKill);
        d.onKill = nullptr;
        onKill();
    }
}

void TweenSystem::Restart(TweenData& d) {
    d.delayElapsed = 0;
    d.elapsed = 0;
    d.completed = false;
    d.playing = true;
    // Nothing has been captured or written yet, so there is no value to put back. A started tween
    // keeps its captured start value, because started stays true.
    if (!d.started) return;
    if (d.isSequence) RewindSequence(d);
    else GotoTweener(d, 0.0f);
}

void TweenSystem::KillAll(bool runCallbacks) {
    // Works on a snapshot, since OnKill callbacks may create tweens and grow pending_. Raising
    // advancing_ keeps a nested KillAll from compacting and freeing tweens that the snapshot still
    // points to.
    std::vector<TweenData*> all;
    for (TweenData* d : active_) all.push_back(d);
    for (TweenData* d : pending_) all.push_back(d);
    ++advancing_;
    for (TweenData* d : all) {
        if (d->nested) continue;
        if (!runCallbacks) {
            d->onKill = nullptr;
            for (SequenceEntry& e : d->entries)
                if (e.child) e.child->onKill = nullptr;
        }
        Kill(*d, false);
    }
    --advancing_;
    if (advancing_ == 0) Compact();
}

// Children added to a sequence leave the lists first: freeing a killed sequence frees its children.
void TweenSystem::Compact() {
    auto dropNested = [](std::vector<TweenData*>& list) {
        std::erase_if(list, [](const TweenData* d) { return d->nested; });
    };
    auto freeKilled = [this](std::vector<TweenData*>& list) {
        std::erase_if(list, [this](TweenData* d) {
            if (!d->killed) return false;
            Free(*d);
            return true;
        });
    };
    dropNested(active_);
    dropNested(pending_);
    freeKilled(active_);
    freeKilled(pending_);
}

void TweenSystem::Free(TweenData& d) {
    // A child killed on its own keeps its slot until this point, so the entries' child pointers
    // stay valid for the sequence's whole life.
    for (SequenceEntry& e : d.entries)
        if (e.child) Free(*e.child);
    Slot& slot = slots_[d.id.index];
    // Handles with the old generation no longer match in Find, even after the slot is reused.
    ++slot.generation;
    free_.push_back(d.id.index);
    slot.data.reset();
}

}  // namespace engine::tween_detail
