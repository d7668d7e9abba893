/*
 * Splits a model swap into a part that runs at once, starting the effect and killing tweens on the
 * character, and a delayed part that exchanges the models. The delayed part instantiates the new
 * template next to the character, moves its first child in, moves the old model out into that
 * instance and runs the character's Init again. The order matters: the drag start and the boxes
 * are read before Init, while the old model's pose is still read after it, as the old model lives
 * until the instance is destroyed.
 */
#include "character/character_skin_switcher.h"

#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

void SetLayerRecursively(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children()) SetLayerRecursively(child, layer);
}

// Null without a level service as well as without an active level; Swap then passes a null camera
// and skips the level settings.
LevelController* ActiveLevel() {
    LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

// The delayed part of the swap (steps after the wait).
void Swap(const engine::Object* sender, PlayerCharacter* character, CharacterType newType,
          const engine::Ref<engine::GameObject>& effect, const std::string& charPath,
          const std::function<void()>& onComplete) {
    // Kept from before the exchange, because Roots() is asked again after Init() for the new
    // model.
    CharacterRoots* oldRoots = character->Roots();
    // An empty path gives an empty template, so it ends in the same error branch as a failed load.
    const engine::Template templ = charPath.empty() ? engine::Template() : engine::Resources::Load(charPath);
    engine::Transform* characterTransform = character->transform();
    const engine::Vector3 rootsPosition = oldRoots ? oldRoots->transform()->position() : characterTransform->position();
    engine::GameObject* instance =
        templ ? engine::Instantiate(templ, rootsPosition, engine::Math::Identity(), characterTransform->parent())
              : nullptr;
    // All conditions are checked before anything is reparented, so a failure leaves the old model
    // in place. A child is required because GetChild(0) is what moves over. onComplete runs here
    // too, so its call does not prove that the type changed.
    if (!instance || instance->transform()->childCount() == 0 || !oldRoots) {
        engine::Log::Error("CharacterSkinSwitcher: no character model at '" + charPath + "'; " +
                           engine::EnumName(character->CharType()) + " kept");
        if (instance) engine::Destroy(instance);
        if (onComplete) onComplete();
        return;
    }

    CharacterCollectingController* oldCollecting = character->Collecting();
    // The collecting controller's pile takes precedence; the character's own pile is the fallback.
    PileOfBoxes* oldPile = oldCollecting && oldCollecting->Pile() ? oldCollecting->Pile() : character->Pile();
    const BoxesHolderBase::BoxList oldBoxes = oldPile ? oldPile->CurrentBoxes() : BoxesHolderBase::BoxList();

    // The instance is only a wrapper: its first child becomes the character's model, then the old
    // model takes its place inside. Destroying the wrapper later removes the old model and any
    // further children of the template.
    instance->transform()->GetChild(0)->SetParent(characterTransform, true);
    const MovementControllerBase* oldMovement = character->Movement();
    const engine::Vector3 dragStart = oldMovement ? oldMovement->DragStartPosition() : engine::Vector3(0);
    engine::Transform* oldModel = oldRoots->transform();
    oldModel->SetParent(instance->transform(), true);

    // Runs after the reparenting. Roots(), Movement() and Pile() are read afresh below, so
    // pointers taken from them earlier stand for the old model only.
    character->Init();
    character->SetCharType(newType);
    LevelController* level = ActiveLevel();
    if (MovementControllerBase* movement = character->Movement())
        movement->Initialize(ServiceHub::InputManager(), level ? level->GameCamera() : nullptr, character, dragStart);

    CharacterRoots* newRoots = character->Roots();
    if (newRoots) newRoots->transform()->SetPositionAndRotation(oldModel->position(), oldModel->rotation());
    PileOfBoxes* newPile = character->Pile();
    if (newPile) newPile->Initialize(LevelType::Hangar);
    // The effect was spawned under the old roots and would be destroyed with them if it stayed
    // there. The ref is empty when no effect was made or it has already ended.
    if (engine::GameObject* vfx = effect.Get(); vfx && newRoots)
        vfx->transform()->SetParent(newRoots->transform(), true);

    if (newPile && !oldBoxes.empty()) {
        BoxesHolderBase::BoxList carried;
        for (const engine::Ref<Box>& box : oldBoxes) {
            if (!box.Get()) continue;
            // Takes the box out of its old parent, so that one hanging under the old model is not
            // destroyed with it.
            box->transform()->SetParent(newPile->BoxesFlightRoot(), true);
            carried.push_back(box);
        }
        newPile->TryAddBoxes(const_cast<engine::Object*>(sender), carried, false, false);
    }

    if (level) {
        if (level->ShouldUseSpecialCharSettings()) character->UpdateSetting(level->CharSettings());
        character->UpdateCollectSettings(level->LevelSettings().levelType, CharacterType::None);
    }

    // The old model outlives this call by 0.05 s; setting the instance to height -10 moves it away
    // from the character for that time.
    engine::Vector3 parked = instance->transform()->position();
    parked.y = -10;
    instance->transform()->SetPosition(parked);
    engine::Destroy(instance, 0.05f);
    engine::Resources::UnloadUnusedAssets();
    if (onComplete) onComplete();
}

}  // namespace

engine::GameObject* CharacterSkinSwitcher::SpawnSkinChangeEffect(PlayerCharacter* character,
                                                                 const engine::Template& vfxPrefab) {
    CharacterRoots* roots = character ? character->Roots() : nullptr;
    if (!vfxPrefab || !roots) return nullptr;
    engine::GameObject* effect =
        engine::Instantiate(vfxPrefab, roots->transform()->position(), engine::Math::Identity(), roots->transform());
    if (!effect) return nullptr;
    SetLayerRecursively(effect->transform(), 0);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    // The returned pointer is valid only until this delayed destruction, so a caller that keeps it
    // needs a Ref, as SwitchCharSkin does.
    engine::Destroy(effect, 2.0f);
    return effect;
}

void CharacterSkinSwitcher::SwitchCharSkin(const engine::Object* sender, PlayerCharacter* character,
                                           CharacterType newType, const engine::Template& vfxPrefab,
                                           const std::string& charPath, std::function<void()> onComplete) {
    // Without a character the call ends here and onComplete never runs.
    if (!character) return;
    const engine::Ref<engine::GameObject> effect = SpawnSkinChangeEffect(character, vfxPrefab);
    engine::Tween::Kill(character->gameObject());
    engine::Tween::Kill(character->transform());

    const engine::Ref<PlayerCharacter> characterRef = character;
    // An empty senderRef looks the same whether no sender was given or the sender was destroyed.
    // This flag tells them apart: only the second case cancels the swap.
    const bool hasSender = sender != nullptr;
    const engine::Ref<engine::Object> senderRef = sender;
    engine::Tween delayed = engine::Tween::DelayedCall(
        SwitchDelay,
        [senderRef, hasSender, characterRef, newType, effect, charPath, onComplete] {
            PlayerCharacter* player = characterRef.Get();
            const engine::Object* liveSender = senderRef.Get();
            if (!player || (hasSender && !liveSender)) return;
            Swap(liveSender, player, newType, effect, charPath, onComplete);
        },
        true);
    if (sender) delayed.SetLink(sender);
}

}  // namespace game
