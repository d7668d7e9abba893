/*
 * Implements the tween and sequence handles on top of TweenSystem, which creates and finds the
 * data behind them. A handle works through an id that is looked up again on each call, so calls on
 * a tween that has gone do nothing or return a neutral value. Creation fills a TweenData and, for
 * value tweens, attaches a ValueTween: Capture fixes the start and the change, and Apply writes
 * the value for a given progress. Sequence methods lay children and callbacks out on a time line,
 * and that layout is open only until the sequence starts.
 */
#include "platform/tween/tween.h"

#include <glm/ext/quaternion_exponential.hpp>

#include "platform/core/log.h"
#include "platform/tween/tween_internal.h"

namespace engine {

using tween_detail::SequenceEntry;
using tween_detail::TweenData;
using tween_detail::TweenSystem;

namespace {

// Arithmetic of the tweened types: the change from start to end, and the value part of the way.
template <typename T>
struct ValueMath {
    static T Offset(const T& base, const T& change) { return base + change; }
    static T Change(const T& from, const T& to) { return to - from; }
    static T Times(const T& change, int n) { return change * float(n); }
    // Progress is not clamped, so Back and Elastic eases can carry the value past either end.
    static T Lerp(const T& from, const T& to, float p) { return from + (to - from) * p; }
};

template <>
struct ValueMath<Color> {
    // Works channel by channel, alpha included. A change may hold negative channels, so it is a
    // difference and not a colour to show.
    static Color Offset(const Color& a, const Color& c) { return {a.r + c.r, a.g + c.g, a.b + c.b, a.a + c.a}; }
    static Color Change(const Color& a, const Color& b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
    static Color Times(const Color& c, int n) {
        return {c.r * float(n), c.g * float(n), c.b * float(n), c.a * float(n)};
    }
    static Color Lerp(const Color& a, const Color& b, float p) { return Color::Lerp(a, b, p); }
};

// Rotations compose: the change is the rotation that takes the start to the end, in local terms.
template <>
struct ValueMath<Quaternion> {
    // The order of the product matters: a * (inverse(a) * b) gives b back, which is how Apply
    // rebuilds its end from start and change. Normalising keeps rounding errors from building up.
    static Quaternion Offset(const Quaternion& a, const Quaternion& c) { return glm::normalize(a * c); }
    static Quaternion Change(const Quaternion& a, const Quaternion& b) { return glm::inverse(a) * b; }
    // The power repeats a rotation: a change of 30 degrees with n = 3 becomes 90 degrees about the
    // same axis.
    static Quaternion Times(const Quaternion& c, int n) { return glm::pow(c, float(n)); }
    // glm::slerp takes the shorter of the two ways round, so a rotation tween does not turn more
    // than 180 degrees between its ends.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float p) {
        return glm::normalize(glm::slerp(a, b, p));
    }
};

// Keeps the value type out of TweenData: the rest of the tween code sees only the ValueOps
// interface.
template <typename T>
class ValueTween final : public tween_detail::ValueOps {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, const T& end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Reads the start and derives the change. With a start of 2 and an end value of 5 the change
    // is 3, or 5 when relative, since the end is then 7. `end_` itself is left alone, so a later
    // capture can begin from a new start without adding the offset twice.
    void Capture(bool relative) override {
        start_ = getter_ ? getter_() : T{};
        T end = relative ? ValueMath<T>::Offset(start_, end_) : end_;
        change_ = ValueMath<T>::Change(start_, end);
    }
    // `increment` moves the whole range by that many changes. With start 2, change 3 and increment
    // 2 the range is 8 to 11, and progress 0.5 writes 9.5. The shift is computed from the start
    // each time, so no error adds up and any increment can be applied without the ones before it.
    void Apply(float progress, int increment) override {
        T from = increment ? ValueMath<T>::Offset(start_, ValueMath<T>::Times(change_, increment)) : start_;
        T to = ValueMath<T>::Offset(from, change_);
        if (setter_) setter_(ValueMath<T>::Lerp(from, to, progress));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T start_{};
    T change_{};
};

template <typename T>
Tween MakeValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                     float duration);

}  // namespace

// Handle construction for the implementation files.
struct TweenAccess {
    static Tween Make(TweenId id) { return Tween(id); }
    static Sequence MakeSequence(TweenId id) { return Sequence(id); }
};

namespace {

template <typename T>
Tween MakeValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                     float duration) {
    // The getter is not called here, so settings chained onto the returned handle, such as
    // SetRelative, are in place before the start is read. The target is kept as an id and not as a
    // pointer, and a negative duration counts as 0.
    TweenData& d = TweenSystem::Get().Create();
    if (target) d.target = target->GetId();
    d.duration = std::max(0.0f, duration);
    d.value = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end);
    return TweenAccess::Make(d.id);
}

TweenData* Live(TweenId id) { return TweenSystem::Get().Find(id); }

// Settings and control of a tween inside a sequence go through the sequence.
TweenData* LiveTopLevel(TweenId id) {
    TweenData* d = Live(id);
    return d && !d->nested ? d : nullptr;
}

}  // namespace

// ---- creation ----

Tween Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    return MakeValueTween<float>(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                const Vector2& endValue, float duration) {
    return MakeValueTween<Vector2>(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                const Vector3& endValue, float duration) {
    return MakeValueTween<Vector3>(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                float duration) {
    return MakeValueTween<Color>(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(Object* target, std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                const Quaternion& endValue, float duration) {
    return MakeValueTween<Quaternion>(target, std::move(getter), std::move(setter), endValue, duration);
}

// Has no target, so Kill, Restart and IsTweening by object do not find it; the handle is the way
// to control it. The getter always returns `from`, so each capture starts from the same value.
Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeValueTween<float>(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

// A tween without a value, whose duration is the delay. The callback takes the onComplete slot, so
// calling OnComplete on the returned handle replaces it.
Tween Tween::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    TweenData& d = TweenSystem::Get().Create();
    d.duration = std::max(0.0f, delay);
    d.ease = Ease::Linear;
    d.ignoreTimeScale = ignoreTimeScale;
    d.onComplete = std::move(callback);
    return TweenAccess::Make(d.id);
}

Sequence Tween::NewSequence() {
    TweenData& d = TweenSystem::Get().Create();
    d.isSequence = true;
    // The default ease would bend the time line as a whole; Linear lets the children run at their
    // own pace. The duration grows as entries are added.
    d.ease = Ease::Linear;
    return TweenAccess::MakeSequence(d.id);
}

// ---- by target ----

bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    ObjectId id = target->GetId();
    bool found = false;
    TweenSystem::Get().ForEachLive([&](const TweenData& d) { found = found || d.target == id; });
    return found;
}

int Tween::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    ObjectId id = target->GetId();
    // Ids are collected first because a kill can change the set being walked. Each one is looked
    // up again before use, since an earlier kill may have ended it; those are not counted.
    std::vector<TweenId> ids;
    TweenSystem::Get().ForEachLive([&](const TweenData& d) {
        if (d.target == id) ids.push_back(d.id);
    });
    int killed = 0;
    for (TweenId tid : ids) {
        if (TweenData* d = Live(tid)) {
            TweenSystem::Get().Kill(*d, complete);
            ++killed;
        }
    }
    return killed;
}

int Tween::Restart(const Object* target) {
    if (!target) return 0;
    ObjectId id = target->GetId();
    std::vector<TweenId> ids;
    TweenSystem::Get().ForEachLive([&](const TweenData& d) {
        // Children are left out because restarting one alone would put it out of step with its
        // sequence.
        if (d.target == id && !d.nested) ids.push_back(d.id);
    });
    int restarted = 0;
    for (TweenId tid : ids) {
        if (TweenData* d = Live(tid)) {
            TweenSystem::Get().Restart(*d);
            ++restarted;
        }
    }
    return restarted;
}

void Tween::KillAll() { TweenSystem::Get().KillAll(true); }

int Tween::ActiveCount() { return TweenSystem::Get().ActiveCount(); }

// ---- settings ----

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Live(id_)) {
        d->ease = ease;
        // Drops any curve set earlier, so the most recent SetEase call decides.
        d->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Stores a copy, so the caller may change or discard its curve afterwards.
    if (TweenData* d = Live(id_)) d->curve = std::make_unique<AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Live(id_)) d->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Live(id_)) {
        // Any negative count is stored as -1 and 0 becomes 1, so `loops` is either -1 or at least
        // 1. AddChild relies on the sign to recognise an endless tween.
        d->loops = loops < 0 ? -1 : std::max(loops, 1);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    if (TweenData* d = Live(id_)) {
        d->updateType = type;
        d->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

// Also puts the update type back to Normal, undoing one chosen by an earlier call.
Tween& Tween::SetUpdate(bool ignoreTimeScale) { return SetUpdate(UpdateType::Normal, ignoreTimeScale); }

Tween& Tween::SetLink(const Object* object) {
    // Passing null clears a link set before.
    if (TweenData* d = Live(id_)) d->link = object ? object->GetId() : ObjectId{};
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Takes effect when the start is captured; setting it after that does not move the running
    // tween's end.
    if (TweenData* d = Live(id_)) d->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    // There is one slot per event: a second call replaces the first callback instead of adding to
    // it. The same goes for OnUpdate and OnKill.
    if (TweenData* d = Live(id_)) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenData* d = Live(id_)) d->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenData* d = Live(id_)) d->onKill = std::move(callback);
    return *this;
}

// ---- control ----

void Tween::Kill(bool complete) {
    if (TweenData* d = LiveTopLevel(id_)) TweenSystem::Get().Kill(*d, complete);
}

void Tween::Pause() {
    if (TweenData* d = LiveTopLevel(id_)) d->playing = false;
}

void Tween::Play() {
    if (TweenData* d = LiveTopLevel(id_)) d->playing = true;
}

void Tween::Restart() {
    if (TweenData* d = LiveTopLevel(id_)) TweenSystem::Get().Restart(*d);
}

// Active only means that the data still exists. A paused or completed tween can be active while
// IsPlaying is false.
bool Tween::IsActive() const { return Live(id_) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenData* d = Live(id_);
    return d && d->playing && !d->completed;
}

float Tween::Duration() const {
    const TweenData* d = Live(id_);
    return d ? d->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenData* d = Live(id_);
    return d ? d->elapsed : 0.0f;
}

// ---- sequences ----

namespace {

// A tween can join a sequence once, before either has started.
TweenData* Adoptable(TweenData& seq, TweenId childId) {
    // A tween that has already gone is passed over silently; only misuse of a live one is logged.
    TweenData* child = Live(childId);
    if (!child) return nullptr;
    if (child == &seq || child->nested || child->started) {
        Log::Error("Tween sequence: a tween that is nested, started or the sequence itself cannot be added");
        return nullptr;
    }
    return child;
}

// Gives the sequence only while its time line may still change. A dead handle gives null without a
// message, so chained calls on it do nothing.
TweenData* Editable(TweenId id) {
    TweenData* seq = Live(id);
    if (!seq || !seq->isSequence) return nullptr;
    if (seq->started) {
        Log::Error("Tween sequence: cannot add to a sequence that has started");
        return nullptr;
    }
    return seq;
}

void AddEntry(TweenData& seq, SequenceEntry entry) {
    float end = entry.start + (entry.child ? entry.child->Span() : 0.0f);
    // The duration only grows. In a 2 s sequence, a 1 s tween inserted at 0.5 leaves it at 2,
    // while a 3 s one makes it 3.5. A callback has no length, but one placed past the end still
    // extends the sequence to its time.
    seq.duration = std::max(seq.duration, end);
    seq.lastAddedStart = entry.start;
    // Entries stay sorted by start, and upper_bound puts a new one after those with the same
    // start, so equal times keep the order in which they were added.
    auto at = std::upper_bound(seq.entries.begin(), seq.entries.end(), entry.start,
                               [](float t, const SequenceEntry& e) { return t < e.start; });
    seq.entries.insert(at, std::move(entry));
}

void AddChild(TweenId seqId, TweenId childId, float start) {
    TweenData* seq = Editable(seqId);
    if (!seq) return;
    TweenData* child = Adoptable(*seq, childId);
    if (!child) return;
    child->nested = true;
    // An endless child would leave the sequence without an end, so it plays once. This must come
    // before AddEntry, which reads the child's span.
    if (child->loops < 0) child->loops = 1;
    SequenceEntry e;
    e.start = std::max(0.0f, start);
    e.child = child;
    AddEntry(*seq, std::move(e));
}

// Moves every entry by the same amount, so their order holds without sorting. The duration and the
// Join position must move along, or later additions would land in the old layout.
void Shift(TweenData& seq, float by) {
    for (SequenceEntry& e : seq.entries) e.start += by;
    seq.duration += by;
    seq.lastAddedStart += by;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    // Starts at the end of everything so far, not at the end of the last tween. After a 1 s tween
    // joined by a 2 s one, the next appended tween starts at 2.
    if (TweenData* seq = Editable(id_)) AddChild(id_, tween.id(), seq->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Starts together with the most recently added entry, whichever method added it. After a
    // Prepend that is the beginning of the sequence, and after an AppendCallback it is the
    // callback's time.
    if (TweenData* seq = Editable(id_)) AddChild(id_, tween.id(), seq->lastAddedStart);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    AddChild(id_, tween.id(), time);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenData* seq = Editable(id_);
    if (!seq) return *this;
    // Checked before the shift, so a refused tween does not leave an empty gap at the front.
    TweenData* child = Adoptable(*seq, tween.id());
    if (!child) return *this;
    // Room is made first; the child then goes in at 0 and ends where the old content now begins.
    Shift(*seq, child->Span());
    AddChild(id_, tween.id(), 0.0f);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenData* seq = Editable(id_)) {
        // Lets a following Join start where the pause begins, while a following Append starts
        // after it.
        seq->lastAddedStart = seq->duration;
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenData* seq = Editable(id_)) Shift(*seq, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // Uses the current duration as its time, so the callback falls after any interval appended
    // before it.
    if (TweenData* seq = Editable(id_)) InsertCallback(seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    TweenData* seq = Editable(id_);
    if (!seq) return *this;
    SequenceEntry e;
    // Times before the start count as 0. The entry has no child, which is why AddEntry gives it a
    // length of zero.
    e.start = std::max(0.0f, time);
    e.callback = std::move(callback);
    AddEntry(*seq, std::move(e));
    return *this;
}

}  // namespace engine
