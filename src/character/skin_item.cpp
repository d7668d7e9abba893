/*
 * Derives a pick-up's slot and item name from its object's name and offers the item to the skin
 * controller that touches it. Both parts split at the last underscore: "A_B_C" gives slot text
 * "A_B" and item name "C".
 */
#include "character/skin_item.h"

#include "character/character_skin_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text returns here, so the search for the last character below always finds one.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string SkinItem::ItemName() const {
    const std::string name = Trimmed(gameObject()->name());
    const size_t underscore = name.rfind('_');
    return underscore == std::string::npos ? name : name.substr(underscore + 1);
}

void SkinItem::Awake() {
    DropItem::Awake();
    const std::string& name = gameObject()->name();
    const size_t underscore = name.rfind('_');
    // The slot stays None unless the text before the underscore parses to a defined value.
    itemType_ = CharacterItemType::None;
    if (underscore == std::string::npos) return;
    CharacterItemType type = CharacterItemType::None;
    if (engine::EnumParse(name.substr(0, underscore), type) && engine::EnumIsDefined(type)) itemType_ = type;
}

void SkinItem::TriggerEnterActions(engine::Collider* other) {
    DropItem::TriggerEnterActions(other);
    if (!other) return;
    // The collider may sit on a child of the model, hence the search through its parents.
    if (CharacterSkinController* skin = other->gameObject()->GetComponentInParent<CharacterSkinController>())
        skin->TryAddItemOnLevel(this);
}

}  // namespace game
