#include "hangar/inter_timeout_tracker.h"

namespace game {

void InterTimeoutTracker::Initialize(game::Hangar*) {}

bool InterTimeoutTracker::IsInterAvailable() const { return false; }
bool InterTimeoutTracker::IsUnpackerInterAvailable() const { return false; }
bool InterTimeoutTracker::IsReceptionInterAvailable() const { return false; }
bool InterTimeoutTracker::IsMoneyCollectInterAvailable() const { return false; }
void InterTimeoutTracker::ShowInter(const std::string&) {}
void InterTimeoutTracker::Start() {}
void InterTimeoutTracker::OnEnable() {}
void InterTimeoutTracker::OnDisable() {}
void InterTimeoutTracker::OnDestroy() {}

}  // namespace game
