/*
 * Counts the player's colliders in the trigger, lends an extinguisher during the stay and adds up
 * the time until the fire is out. The first contact starts a model swap whose completion equips
 * the item, and the last contact leaving runs Exit, which undoes both. Update calls Finish when
 * the time is reached. Two flags keep this single: playerHeld_ lets the player be restored once
 * per entry, and finished_ shuts the zone for good.
 */
#include "facilities/fire_zone.h"

#include "character/character_services.h"
#include "character/character_skin_switcher.h"
#include "character/characters_data.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

namespace {

// Looked up afresh at each use, as no step of the chain is certain to exist; a gap gives null.
PlayerCharacter* LivePlayer() {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->PlayerCharacter() : nullptr;
}

std::string CharacterPath(CharacterType type) {
    const auto& source = CharacterProgressService::CharactersDataSource();
    const CharactersData* data = source ? source() : nullptr;
    return data ? data->GetCharacterPathByType(type) : std::string();
}

bool IsPlayerCollider(const engine::Collider* other) {
    // The search goes up the parents, so colliders on child objects of the player count too.
    return other && other->gameObject()->GetComponentInParent<PlayerCharacter>() != nullptr;
}

}  // namespace

void FireZone::OnTriggerEnter(engine::Collider* other) {
    if (finished_ || !IsPlayerCollider(other)) return;
    // Each collider adds one, but only the first goes on to equip. Body and pile entering give 1,
    // then 2; leaving gives 1, then 0, and only that 0 ends the stay.
    playerContacts_ += 1;
    if (isInZone) return;
    isInZone = true;
    playerHeld_ = true;
    PlayerCharacter* player = LivePlayer();
    if (!player) return;
    if (PileOfBoxes* pile = player->Pile()) pile->Reset();
    // The swap may complete after the zone is destroyed, so the callback checks a Ref instead of
    // using this.
    const engine::Ref<FireZone> self(this);
    CharacterSkinSwitcher::SwitchCharSkin(this, player, CharacterType::Character, engine::Template{},
                                          CharacterPath(CharacterType::Character), [self] {
                                              if (FireZone* zone = self.Get()) zone->EquipExtinguisher();
                                          });
}

void FireZone::EquipExtinguisher() {
    // The player may have stepped out while the model was being swapped.
    if (!isInZone) return;
    PlayerCharacter* player = LivePlayer();
    if (!player || !Extinguisher) return;
    const CharacterRoots* roots = player->Roots();
    // Roots are read after the swap has completed; without them the item is created with no parent
    // and still handed to Equip.
    engine::GameObject* item = engine::Instantiate(Extinguisher, roots ? roots->ExtinguisherRoot() : nullptr);
    player->Equip(item);
}

void FireZone::Update() {
    if (!isInZone) return;
    // The sum is not reset on leaving: stays of 4 and 6 seconds put out a fire of 10.
    timeInZone += engine::Time::deltaTime();
    if (timeInZone >= timeToStopFire) Finish();
}

void FireZone::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayerCollider(other)) return;
    // The player has several colliders (body, pile): out once the last of them has left.
    playerContacts_ = playerContacts_ > 0 ? playerContacts_ - 1 : 0;
    if (playerContacts_ == 0 && isInZone) Exit();
}

void FireZone::Exit() {
    // Cleared first, so a swap still under way finds the player gone and equips nothing.
    isInZone = false;
    // Only a player who came in carries the extinguisher and wears the plain model.
    if (!playerHeld_) return;
    playerHeld_ = false;
    PlayerCharacter* player = LivePlayer();
    if (!player) return;
    player->Unequip();
    CharacterProgressService* progress = ServiceHub::Progress();
    // Without a progress service the player keeps the plain Character model.
    const CharacterType type = progress ? progress->CurrentSkin() : CharacterType::Character;
    CharacterSkinSwitcher::SwitchCharSkin(this, player, type, engine::Template{}, CharacterPath(type));
}

void FireZone::Finish() {
    if (finished_) return;
    // Set before anything else, so repeated calls return at once and later entries are ignored.
    finished_ = true;
    if (engine::ParticleSystem* effect = vfx.Get()) effect->Stop();
    if (engine::Collider* collider = col.Get()) collider->SetEnabled(false);
    // An exit event arriving after the collider is disabled now finds no stay to end.
    isInZone = false;
    Exit();
    // Raised last, when the player has already been released and Finish has no more work on the
    // zone.
    OnFireComplete.Raise(this);
}

}  // namespace game
