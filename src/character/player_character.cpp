/*
 * Finds the character's parts below its root and passes settings and equipment state on to them.
 * Set-up either runs at once or waits for Start, but in both cases LinkParts has filled the part
 * references before SetUpWhenCreated's caller goes on. Later calls reach the parts through the
 * accessors and skip the ones that are absent. Equip and Unequip work as a pair around
 * defaultAddBoxCondition, which keeps the collector's rule while an item is held.
 */
#include "character/player_character.h"

#include "character/active_parts.h"
#include "character/animation_controller.h"
#include "character/boxes_holder.h"
#include "character/character_physics_simulator.h"
#include "character/character_skin_controller.h"
#include "character/characters_data.h"
#include "character/pile_of_boxes.h"
#include "framework/data_hub.h"

namespace game {

// The raw pointer is returned only while the weak reference beside it still resolves, so callers
// get null once the part is destroyed.
CharacterCollectingController* PlayerCharacter::Collecting() const { return collectingRef_ ? collecting_ : nullptr; }
PileOfBoxes* PlayerCharacter::Pile() const { return pileRef_ ? pile_ : nullptr; }
CharacterSkinController* PlayerCharacter::Skin() const { return skinRef_ ? skin_ : nullptr; }

// Pointer and reference must change together. The conversion to the component base needs the
// complete class, which the header only forward-declares.
void PlayerCharacter::SetCollecting(CharacterCollectingController* collecting) {
    collecting_ = collecting;
    collectingRef_ = collecting;
}

void PlayerCharacter::SetPile(PileOfBoxes* pile) {
    pile_ = pile;
    pileRef_ = pile;
}

void PlayerCharacter::SetSkin(CharacterSkinController* skin) {
    skin_ = skin;
    skinRef_ = skin;
}

void PlayerCharacter::Init() {
    LinkParts();
    if (CharacterSkinController* skin = Skin()) skin->Initialize();
}

// An empty function is ignored. A direct run first drops any set-up still waiting, so Start won't
// run an older one afterwards.
void PlayerCharacter::SetUpWhenCreated(std::function<void()> setUp) {
    if (!setUp) return;
    if (gameObject()->activeInHierarchy()) {
        pendingSetUp_ = nullptr;
        setUp();
        return;
    }
    LinkParts();
    pendingSetUp_ = std::move(setUp);
}

void PlayerCharacter::Start() {
    if (!pendingSetUp_) return;
    // The function is moved out and the member cleared before the call, so the set-up runs once
    // and may itself queue another without losing it.
    const std::function<void()> setUp = std::move(pendingSetUp_);
    pendingSetUp_ = nullptr;
    setUp();
}

void PlayerCharacter::LinkParts() {
    const engine::GameObject* root = gameObject();
    SetMovement(ActivePartBelow<MovementControllerBase>(root));
    SetCollecting(ActivePartBelow<CharacterCollectingController>(root));
    SetRoots(ActivePartBelow<CharacterRoots>(root));
    SetPile(ActivePartBelow<PileOfBoxes>(root));
    SetSkin(ActivePartBelow<CharacterSkinController>(root));
}

void PlayerCharacter::UpdateCollectSettings(LevelType level, CharacterType charType) {
    // None stands for the character's own type.
    const CharacterType lookedUp = charType == CharacterType::None ? CharType() : charType;
    const DataHub* hub = DataHub::instance.Get();
    const CharactersData* data = hub ? hub->Characters() : nullptr;
    const CharactersData::CharacterInfo* info = data ? data->GetInfoByType(lookedUp) : nullptr;
    if (!info) return;
    const WorkerData& stats = info->characterData;
    if (MovementControllerBase* movement = Movement()) movement->SetSpeed(stats.speed);
    // Speed has been applied by now on every level type; the carrying limit below is for the
    // hangar alone.
    if (level != LevelType::Hangar) return;
    CharacterCollectingController* collecting = Collecting();
    if (!collecting) return;
    collecting->MaxBoxesCount = stats.maxBoxesCount;
    const engine::Ref<PileOfBoxes> stack = collecting->Pile() ? collecting->Pile() : Pile();
    const int maxBoxesCount = stats.maxBoxesCount;
    // The rule runs later, on each box, so it captures a weak pile reference and a copy of the
    // limit. With a limit of 5, a pile of 4 still accepts a box and a pile of 5 refuses. A pile
    // whose limiter is None takes any type.
    collecting->UpdateAddBoxCondition([stack, maxBoxesCount](BoxType type) {
        const PileOfBoxes* pile = stack.Get();
        if (!pile || pile->CurrentBoxesCount() >= maxBoxesCount) return false;
        return pile->TypeLimiter() == BoxType::None || pile->TypeLimiter() == type;
    });
}

void PlayerCharacter::UpdateSetting(const SpecialCharacterSettings& settings) {
    if (CharacterCollectingController* collecting = Collecting()) collecting->UpdateSettings(settings);
    if (auto* simulator = gameObject()->GetComponentInChildren<CharacterPhysicsSimulator>())
        simulator->UpdateParameters(settings);
}

void PlayerCharacter::Equip(engine::GameObject* obj) {
    // Unequipping first puts the saved rule back. Otherwise the refusing rule set below would be
    // saved as the default and the character could not collect again.
    if (equipItem) Unequip();
    equipItem = obj;
    if (obj) {
        const CharacterRoots* roots = Roots();
        obj->transform()->SetParent(roots ? roots->ExtinguisherRoot() : nullptr);
        obj->transform()->SetLocalPosition(engine::Vec3::Zero);
    }
    if (PileOfBoxes* pile = Pile()) pile->Reset();
    if (CharacterCollectingController* collecting = Collecting()) {
        defaultAddBoxCondition = collecting->AddBoxCondition();
        collecting->UpdateAddBoxCondition([](BoxType) { return false; });
    }
    if (auto* animation = gameObject()->GetComponentInChildren<AnimationController>())
        animation->SetCustomBool(animation->BoxesMovementBool, true);
}

// Does nothing when no item is held, so the collector's rule is restored only after an Equip that
// supplied an object.
void PlayerCharacter::Unequip() {
    engine::GameObject* held = equipItem.Get();
    if (!held) return;
    engine::Destroy(held);
    equipItem.Reset();
    if (CharacterCollectingController* collecting = Collecting())
        collecting->UpdateAddBoxCondition(defaultAddBoxCondition);
    if (auto* animation = gameObject()->GetComponentInChildren<AnimationController>())
        animation->SetCustomBool(animation->BoxesMovementBool, false);
}

}  // namespace game
