/*
 * Moves the player in two steps. OnActivate takes control away, drops copies of the carried boxes
 * and hides the player at once; a one-shot timer then plays the exit's effect, starts the arrival
 * jump and shows the player again. Control comes back only in the jump's own callback, so the two
 * TurhSelfControlling calls belong together. Both callbacks look their objects up again, since
 * these may have gone during the wait.
 */
#include "levels/teleport_item.h"

#include <algorithm>
#include <vector>

#include "character/box.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/time_service.h"
#include "levels/falling_clone.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"

namespace game {

namespace {

// Hides or shows the player's disappearing roots and renderers and its pile.
void SetPlayerShown(PlayerCharacter& player, bool shown) {
    // Roots and pile are each optional, and null entries in the lists are skipped.
    if (CharacterRoots* roots = player.Roots()) {
        for (const auto& root : roots->RootsForDisappear())
            if (engine::Transform* t = root.Get()) t->gameObject()->SetActive(shown);
        for (const auto& renderer : roots->RenderersForDisappear())
            if (engine::MeshRenderer* r = renderer.Get()) r->SetEnabled(shown);
    }
    if (PileOfBoxes* pile = player.Pile()) pile->gameObject()->SetActive(shown);
}

}  // namespace

void TeleportItem::Describe(engine::Fields<TeleportItem>& f) {
    f.Inherit<InteractiveItem>()("MaxBoxesCount", &TeleportItem::MaxBoxesCount)(
        "targetPoint", &TeleportItem::targetPoint)("spawnPoint", &TeleportItem::spawnPoint)(
        "jumpYCurve", &TeleportItem::jumpYCurve)("jumpDuration", &TeleportItem::jumpDuration)(
        "spawnOnActivated", &TeleportItem::spawnOnActivated)("linkedItem", &TeleportItem::linkedItem);
}

engine::Vector3 TeleportItem::SpawnPoint() const {
    return spawnPoint ? spawnPoint->position() : transform()->position();
}

engine::Vector3 TeleportItem::JumpPoint() const {
    return targetPoint ? targetPoint->position() : transform()->position();
}

float TeleportItem::ArrivalDelay(bool hasPile, int copies) const {
    if (!hasPile) return 0;
    // With 10 copies of 25 the share is 0.4 and the wait 0.1 + 0.5 * 0.4 = 0.3 s. A limit of zero
    // or less gives share 0, which avoids the division and leaves the 0.1 s minimum.
    const float share = MaxBoxesCount > 0 ? float(copies) / float(MaxBoxesCount) : 0.0f;
    return MIN_FALLING_CULLDOWN + (FALLING_CULLDOWN - MIN_FALLING_CULLDOWN) * share;
}

void TeleportItem::OnActivate() {
    TeleportItem* exit = linkedItem.Get();
    if (!exit) {
        engine::Log::Error("TeleportItem '" + GetName() + "' has no linked exit; the player stays");
        return;
    }
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    PlayerCharacter* player = level ? level->PlayerCharacter() : nullptr;
    MovementControllerBase* movement = player ? player->Movement() : nullptr;
    // Nothing has been changed up to here, so a failed lookup leaves the player visible and in
    // control.
    if (!player || !movement) return;
    movement->TurhSelfControlling(false);

    PileOfBoxes* pile = player->Pile();
    int copies = 0;
    if (pile) {
        for (Box* box : pile->gameObject()->GetComponentsInChildren<Box>()) {
            // The limit counts copies made, not boxes visited: a box whose Create fails does not
            // use up a place.
            if (copies >= MaxBoxesCount) break;
            FallingClone* clone = FallingClone::Create(box->gameObject(), level->transform(), DESTROY_FALLING_CLONES_Y,
                                                       FallingClonesLifetime, transform()->position());
            if (!clone) continue;
            for (engine::ParticleSystem* particles :
                 clone->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
                particles->gameObject()->SetActive(false);
            ++copies;
        }
    }
    const float delay = ArrivalDelay(pile != nullptr, copies);
    // Hiding comes after the copies are made from the pile's boxes, because this call also
    // switches the pile off.
    SetPlayerShown(*player, false);

    // The timer callback captures these references and copies by value and uses no member of this
    // teleport, so it does not depend on this item still existing when it runs.
    const engine::Ref<PlayerCharacter> playerRef = player;
    const engine::Ref<MovementControllerBase> movementRef = movement;
    const engine::Ref<TeleportItem> exitRef = exit;
    const engine::AnimationCurve curve = jumpYCurve;
    const float duration = jumpDuration;
    TimerComponent::CreateAutonom(level->transform(), delay, [=] {
        TeleportItem* arrival = exitRef.Get();
        MovementControllerBase* mover = movementRef.Get();
        if (arrival) arrival->ShowActivationEffect();
        if (mover) {
            // If the exit is gone by now, the jump starts and ends where the player stands; it is
            // still started, because its callback is what gives control back.
            const engine::Vector3 from = arrival ? arrival->SpawnPoint() : mover->transform()->position();
            const engine::Vector3 to = arrival ? arrival->JumpPoint() : from;
            mover->MoveImmediatelyWithJump(from, to, duration, curve, [movementRef] {
                if (MovementControllerBase* m = movementRef.Get()) {
                    m->TurhSelfControlling(true);
                    m->SetCanMove(true);
                }
            });
        }
        // The player is shown once the jump has been started, not when it ends.
        if (PlayerCharacter* p = playerRef.Get()) SetPlayerShown(*p, true);
    });
    ShowActivationEffect();
}

void TeleportItem::ShowActivationEffect() {
    engine::GameObject* effect = spawnOnActivated.Get();
    if (!effect) return;
    // The copy goes under the original's parent with the same local pose, so it appears exactly
    // where the original is placed. It is switched on explicitly because the original may be kept
    // inactive.
    engine::Transform* from = effect->transform();
    engine::GameObject* copy = engine::Instantiate(effect, from->parent());
    if (!copy) return;
    copy->transform()->SetLocalPosition(from->localPosition());
    copy->transform()->SetLocalRotation(from->localRotation());
    copy->transform()->SetLocalScale(from->localScale());
    copy->SetActive(true);
}

}  // namespace game
