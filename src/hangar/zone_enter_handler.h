// ZoneEnterHandler: the trigger volume of a hangar zone. It counts the movement controllers inside
// and reports the first one entering (true) and the last one leaving (false); colliders without a
// MovementControllerBase on their object are ignored. Main thread only.
#pragma once

#include <functional>

#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace game {

class ZoneEnterHandler : public engine::Component {
public:
    std::function<void(bool)> onStateChanged;
    int timesEntered = 0;

    void Initialize(std::function<void(bool)> callback);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<ZoneEnterHandler>&) {}

private:
    static bool IsMover(const engine::Collider* other);
};

}  // namespace game
