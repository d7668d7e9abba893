// DistanceToCharacterHandler: a proximity sensor reporting, after a confirmation delay, when the
// player character comes within or leaves a radius on the ground plane around an object.
//
// Each frame while it follows a character it measures from the character's roots to staticTarget
// with heights ignored. Entering starts (or restarts) the delay, leaving starts it only when none
// runs; when the delay runs out OnCharacterDistanceChanged carries the state at that moment, so a
// quick pass through the radius reports false alone. It starts in the outside state. StopFollowing
// ends measuring at once and no report comes afterwards. Scaled frame time; main thread only.
#pragma once

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class PlayerCharacter;

class DistanceToCharacterHandler : public engine::Component {
public:
    // (sensor, the player is within the radius)
    engine::Event<DistanceToCharacterHandler*, bool> OnCharacterDistanceChanged;
    float distanceToChar = 2.2f;
    float charInRadiusCheckTime = 0.35f;
    engine::Ref<PlayerCharacter> followTarget;
    engine::Ref<engine::Transform> staticTarget;
    float currentTimer = -1;
    bool isInRadius = false;
    float distance = 0;

    // The latest raw state, not the confirmed one.
    bool IsInRadius() const { return isInRadius; }

    void Initialize(PlayerCharacter* followTarget, engine::Transform* staticTarget);
    void StopFollowing();

    void Update() override;

    static void Describe(engine::Fields<DistanceToCharacterHandler>& f) {
        f("distanceToChar", &DistanceToCharacterHandler::distanceToChar)(
            "charInRadiusCheckTime", &DistanceToCharacterHandler::charInRadiusCheckTime)(
            "staticTarget", &DistanceToCharacterHandler::staticTarget);
    }
};

}  // namespace game
