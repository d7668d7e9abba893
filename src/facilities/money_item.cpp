#include "facilities/money_item.h"

#include "character/player_character.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

void MoneyItem::Initialize(int count, std::function<void(int, game::Currency)> action) {
    count_ = count;
    onCollect = std::move(action);
}

void MoneyItem::TriggerEnterActions(engine::Collider* other) {
    if (collected_ || !other || !other->gameObject()->GetComponentInParent<PlayerCharacter>()) return;
    // Taken once: a second contact in the same frame (before the destroy) pays nothing.
    collected_ = true;
    if (onCollect) onCollect(Count(), currency);
    engine::Destroy(gameObject());
}

}  // namespace game
