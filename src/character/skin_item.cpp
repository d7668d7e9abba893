#include "character/skin_item.h"

namespace game {

std::string SkinItem::ItemName() const { return {}; }
void SkinItem::Awake() { DropItem::Awake(); }
void SkinItem::TriggerEnterActions(engine::Collider* other) { DropItem::TriggerEnterActions(other); }

}  // namespace game
