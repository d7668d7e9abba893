#include "character/character_skin_controller.h"

#include "character/skin_item.h"
#include "platform/scene/transform.h"

namespace game {

void CharacterSkinController::Initialize() {}
bool CharacterSkinController::TryAddItemOnLevel(SkinItem*) { return false; }
bool CharacterSkinController::TryAddItem(SkinItem*) { return false; }
bool CharacterSkinController::TryAddItem(const std::string&) { return false; }
void CharacterSkinController::ClearItemRoot(CharacterItemType) {}
void CharacterSkinController::RefreshItems() {}
engine::Transform* CharacterSkinController::RootFor(CharacterItemType type) const {
    auto it = itemsRoots.find(type);
    return it == itemsRoots.end() ? nullptr : it->second.Get();
}

}  // namespace game
