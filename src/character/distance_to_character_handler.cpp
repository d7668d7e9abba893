/*
 * Debounces a distance check: a change of the raw state starts currentTimer, and the event is
 * raised once the timer has run down. The timer is -1 while idle.
 */
#include "character/distance_to_character_handler.h"

#include "character/player_character.h"
#include "platform/core/math.h"
#include "platform/time/time.h"

namespace game {

void DistanceToCharacterHandler::Initialize(PlayerCharacter* character, engine::Transform* target) {
    followTarget = character;
    staticTarget = target;
}

// Clearing the target is enough, since Update returns before it reaches the timer.
void DistanceToCharacterHandler::StopFollowing() { followTarget = nullptr; }

void DistanceToCharacterHandler::Update() {
    const PlayerCharacter* character = followTarget.Get();
    const CharacterRoots* roots = character ? character->Roots() : nullptr;
    const engine::Transform* target = staticTarget.Get();
    if (!roots || !target) return;

    engine::Vector3 from = roots->transform()->position();
    engine::Vector3 to = target->position();
    from.y = 0;
    to.y = 0;
    distance = engine::Math::Distance(from, to);

    if (isInRadius && distance >= distanceToChar) {
        isInRadius = false;
        // A running delay is kept: with 0.35 s, entering and then leaving 0.2 s later reports
        // false after about 0.15 s more. A distance equal to the radius counts as outside.
        if (currentTimer < 0) currentTimer = charInRadiusCheckTime;
        return;
    }
    if (!isInRadius && distance < distanceToChar) {
        isInRadius = true;
        currentTimer = charInRadiusCheckTime;
        return;
    }
    if (currentTimer > 0) {
        currentTimer -= engine::Time::deltaTime();
        if (currentTimer <= 0) {
            currentTimer = -1;
            OnCharacterDistanceChanged.Raise(this, isInRadius);
        }
    }
}

}  // namespace game
