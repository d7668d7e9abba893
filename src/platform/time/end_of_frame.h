// EndOfFrame: a routine that resumes once after the end of the current frame.
//
// RunAfterFrame queues `fn`; it runs in the EndOfFrame stage of the frame it was queued in (after
// the destroy queue), or of the next frame when queued from inside that stage. With an owner it
// runs only while the owner lives. Engine::Reset drops every queued routine. Main thread only.
#pragma once

#include <functional>

#include "platform/core/object.h"

namespace engine {

class EndOfFrame {
public:
    static void RunAfterFrame(const Object* owner, std::function<void()> fn);
    // Routines still waiting (tests).
    static size_t PendingCount();
};

}  // namespace engine
