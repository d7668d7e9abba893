/*
 * Holds callbacks and runs each at most once in the engine's EndOfFrame stage, skipping those
 * whose owner no longer resolves; the first request registers the step and a reset handler that
 * drops waiting ones.
 */
#include "platform/time/end_of_frame.h"

#include <vector>

#include "platform/time/engine.h"

namespace engine {

namespace {

struct Routine {
    ObjectId owner;
    bool owned = false;
    std::function<void()> fn;
};

std::vector<Routine>& Queue() {
    static std::vector<Routine> queue;
    return queue;
}

void RunQueued(float) {
    std::vector<Routine> due;
    // Routines queued while this batch runs land in the emptied queue and wait for the next run.
    due.swap(Queue());
    for (Routine& routine : due)
        if (!routine.owned || Object::Resolve(routine.owner)) routine.fn();
}

void EnsureSystem() {
    static bool added = false;
    if (added) return;
    added = true;
    Engine::AddSystem(Stage::EndOfFrame, 0, "EndOfFrame routines", &RunQueued);
    Engine::AddResetHandler([] { Queue().clear(); });
}

}  // namespace

void EndOfFrame::RunAfterFrame(const Object* owner, std::function<void()> fn) {
    if (!fn) return;
    EnsureSystem();
    Queue().push_back({owner ? owner->GetId() : ObjectId{}, owner != nullptr, std::move(fn)});
}

size_t EndOfFrame::PendingCount() { return Queue().size(); }

}  // namespace engine
