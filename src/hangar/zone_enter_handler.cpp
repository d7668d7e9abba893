#include "hangar/zone_enter_handler.h"

#include <utility>

#include "character/movement_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

void ZoneEnterHandler::Initialize(std::function<void(bool)> callback) { onStateChanged = std::move(callback); }

bool ZoneEnterHandler::IsMover(const engine::Collider* other) {
    return other && other->gameObject()->GetComponent<MovementControllerBase>() != nullptr;
}

void ZoneEnterHandler::OnTriggerEnter(engine::Collider* other) {
    if (!IsMover(other)) return;
    if (timesEntered++ == 0 && onStateChanged) onStateChanged(true);
}

void ZoneEnterHandler::OnTriggerExit(engine::Collider* other) {
    if (!IsMover(other)) return;
    // An exit without a matching entry (the volume switched on around a body) must not go negative.
    if (timesEntered == 0) return;
    if (--timesEntered == 0 && onStateChanged) onStateChanged(false);
}

}  // namespace game
