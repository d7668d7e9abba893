#include "character/player_character.h"

namespace game {

CharacterCollectingController* PlayerCharacter::Collecting() const { return collectingRef_ ? collecting_ : nullptr; }
PileOfBoxes* PlayerCharacter::Pile() const { return pileRef_ ? pile_ : nullptr; }
CharacterSkinController* PlayerCharacter::Skin() const { return skinRef_ ? skin_ : nullptr; }

void PlayerCharacter::Init() {
    movement_ = gameObject()->GetComponentInChildren<MovementControllerBase>();
    roots_ = gameObject()->GetComponentInChildren<CharacterRoots>();
}

void PlayerCharacter::UpdateCollectSettings(LevelType, CharacterType) {}
void PlayerCharacter::UpdateSetting(const SpecialCharacterSettings&) {}
void PlayerCharacter::Equip(engine::GameObject*) {}
void PlayerCharacter::Unequip() {}

}  // namespace game
