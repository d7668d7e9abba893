// ClockTimer: a world clock of two labels showing a number of seconds as minutes and seconds, each
// two digits ("01" "15" for 75.2 s). The seconds are rounded to the nearest whole one, a half to
// the even neighbour. Both labels read "00" from creation. Main thread only.
#pragma once

#include <string>
#include <utility>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

namespace game {

class ClockTimer : public engine::Component {
public:
    engine::Ref<engine::Text> textMinutes;
    engine::Ref<engine::Text> textSeconds;

    void Awake() override;
    void UpdateTime(float time);

    // The two texts UpdateTime writes for `time` (minutes, seconds).
    static std::pair<std::string, std::string> Format(float time);

    static void Describe(engine::Fields<ClockTimer>& f) {
        f("textMinutes", &ClockTimer::textMinutes)("textSeconds", &ClockTimer::textSeconds);
    }
};

}  // namespace game
