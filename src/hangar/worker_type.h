// WorkerType: which worker template a hire creates (HangarData::GetWorkerByType); a zone's
// ZoneInfo::workerType chooses it for the zone's items. Its own header because the hangar data, the
// zones, the worker steps and the workers all name it.
#pragma once

#include "platform/json/enum_traits.h"

namespace game {

enum class WorkerType : int { None = 0, Simple = 1, Stacker = 2, Boat = 3 };
ENGINE_ENUM(WorkerType, None, Simple, Stacker, Boat)

}  // namespace game
