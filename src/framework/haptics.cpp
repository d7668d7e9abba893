#include "framework/haptics.h"

#include "platform/haptics/haptics.h"

namespace game {

Taptic::Taptic() { engine::Haptics::Init(); }

HapticService::HapticService() { engine::Haptics::Init(); }

}  // namespace game
