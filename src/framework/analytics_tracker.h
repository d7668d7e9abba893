// GameAnalyticsTracker: the component start-up adds to the "GameManager" object once the SDK is
// ready; it alone hears AnalyticsEvents. Its reports come with the analytics work.
#pragma once

#include "platform/scene/component.h"

namespace game {

class GameAnalyticsTracker : public engine::Component {};

}  // namespace game
