/*
 * Swaps each incoming box for a painted one where it lands and passes that on to an output pile.
 * The lists follow the box: boxesInTransition during the flight, currentBoxes for the painted box
 * until the delay runs out, pendingBoxes if no pile takes it. The delayed send and the per-frame
 * retry share currentPile, so a pile that takes a box refused elsewhere becomes the first choice
 * for later boxes.
 */
#include "levels/repainter.h"

#include <algorithm>
#include <limits>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace game {
namespace {

void RemoveRef(BoxesHolderBase::BoxList& list, const Box* box) {
    std::erase_if(list, [box](const engine::Ref<Box>& b) { return b == box; });
}
bool Listed(const BoxesHolderBase::BoxList& list, const Box* box) {
    return std::any_of(list.begin(), list.end(), [box](const engine::Ref<Box>& b) { return b == box; });
}

// Null while the level service, the active level or its player is missing.
const engine::Transform* PlayerTransform() {
    const LevelService* levels = ServiceHub::LevelService();
    const LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    const PlayerCharacter* player = level ? level->PlayerCharacter() : nullptr;
    return player ? player->transform() : nullptr;
}

// A pile takes a painted box when it accepts the offer and the box's kind: a pile of another kind
// would accept the offer and then leave the box behind, listed nowhere.
bool Offer(Repainter& repainter, PileOfBoxes* pile, Box* box) {
    if (!pile || !box || !pile->AddBoxCondition || !pile->AddBoxCondition(box->BoxType())) return false;
    return pile->TryAddBoxes(repainter.gameObject(), {engine::Ref<Box>(box)}, true, false);
}

}  // namespace

void Repainter::Awake() {
    BoxesHolderBase::Awake();
    // Refuses boxes that already have the output type, as there is nothing to repaint.
    AddBoxCondition = [this](BoxType type) { return type != outputType; };
}

void Repainter::Initialize(LevelType type) {
    BoxesHolderBase::Initialize(type);
    // An effect found by an earlier call is kept, so a repeated Initialize spawns no second one.
    if (blobSystem || !vfx) return;
    engine::GameObject* effect = engine::Instantiate(vfx, vfxRoot.Get() ? vfxRoot.Get() : transform());
    blobSystem = effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

void Repainter::OnBoxStartedFlight(Box* box) {
    if (!box) return;
    if (engine::ParticleSystem* blob = blobSystem.Get(); blob && !blob->isPlaying()) blob->Play();
    RemoveRef(boxesForAdding, box);
    // The check keeps the box from being listed twice if its start is reported again.
    if (!Listed(boxesInTransition, box)) boxesInTransition.emplace_back(box);
    if (BoxesHolderBase* giver = currentInteractionObject.Get()) giver->OnBoxWasGiven(box);
}

void Repainter::OnBoxFlightEnded(Box* box) {
    // The base class handles the landing while the incoming box still exists; the box may be
    // destroyed below.
    BoxesHolderBase::OnBoxFlightEnded(box);
    if (!box) return;
    DataHub* hub = DataHub::instance.Get();
    BoxesData* boxes = hub ? hub->BoxesData<BoxesData>() : nullptr;
    const engine::Template templ = boxes ? boxes->GetBoxByType(outputType) : engine::Template();
    engine::GameObject* painted = templ ? engine::Instantiate(templ, BoxesFlightRoot()) : nullptr;
    Box* paintedBox = painted ? painted->GetComponent<Box>() : nullptr;
    if (!paintedBox) {
        // Without a template the landed box is kept as it is and sent on.
        engine::Log::Error("Repainter: no box template for " + engine::EnumName(outputType));
        if (painted) engine::Destroy(painted);
        paintedBox = box;
    } else {
        // The pose has to be copied before the landed box is destroyed.
        painted->transform()->SetPositionAndRotation(box->transform()->position(), box->transform()->rotation());
        paintedBox->SetBoxType(outputType);
        if (engine::ParticleSystem* appear = paintedBox->AppearVfx()) appear->Stop();
        engine::Destroy(box->gameObject());
    }
    currentBoxes.emplace_back(paintedBox);
    engine::Ref<Box> sent = paintedBox;
    engine::Ref<Repainter> self = this;
    // Both objects may be gone when the delay ends, so the call holds references and checks them
    // instead of using raw pointers.
    engine::Tween::DelayedCall(boxSpawnDelay, [self, sent] {
        Repainter* repainter = self.Get();
        Box* live = sent.Get();
        if (!repainter || !live) return;
        if (!repainter->SendBox(live)) repainter->pendingBoxes.emplace_back(live);
    }).SetLink(paintedBox->gameObject());
}

// Example: with a minimum of 2 and piles at 1.5, 4 and 6 from the player, the pile at 4 is chosen.
// If no pile lies beyond the minimum, currentPile stays as it was.
void Repainter::ChoosePreferredPile() {
    const engine::Transform* player = PlayerTransform();
    if (!player) return;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<PileOfBoxes>& ref : boxesSpawnPoints) {
        PileOfBoxes* pile = ref.Get();
        if (!pile) continue;
        const float distance = engine::Math::Distance(pile->transform()->position(), player->position());
        if (distance <= minDistanceToCharacter || distance >= best) continue;
        best = distance;
        currentPile = pile;
    }
}

bool Repainter::OfferToOthers(Box* box) {
    for (const engine::Ref<PileOfBoxes>& ref : boxesSpawnPoints) {
        PileOfBoxes* pile = ref.Get();
        if (!pile || ref == currentPile) continue;
        if (Offer(*this, pile, box)) {
            // Later boxes go to this pile first, since the preferred one has just refused.
            currentPile = pile;
            return true;
        }
    }
    return false;
}

bool Repainter::SendBox(Box* box) {
    if (!currentPile) ChoosePreferredPile();
    // The box leaves currentBoxes before the offer, so on false the caller must list it in
    // pendingBoxes, or this holder loses track of it.
    RemoveRef(currentBoxes, box);
    if (Offer(*this, currentPile.Get(), box)) return true;
    return OfferToOthers(box);
}

void Repainter::Update() {
    BoxesHolderBase::Update();
    RemoveDead(pendingBoxes);
    for (const engine::Ref<Box>& ref : pendingBoxes) {
        Box* box = ref.Get();
        if (!box) continue;
        if (Offer(*this, currentPile.Get(), box)) {
            tempBoxes.push_back(ref);
            continue;
        }
        if (OfferToOthers(box)) {
            tempBoxes.push_back(ref);
            // currentPile has just changed; the remaining boxes wait for the next frame and are
            // then offered to the new pile first.
            break;
        }
    }
    // Placed boxes are removed only after the loop, because erasing from pendingBoxes inside it
    // would invalidate the iteration.
    for (const engine::Ref<Box>& placed : tempBoxes) RemoveRef(pendingBoxes, placed.Get());
    tempBoxes.clear();
}

void Repainter::StopBlob() {
    if (engine::ParticleSystem* blob = blobSystem.Get()) blob->Stop();
}

void Repainter::OnExitPileTrigger(BoxesHolderBase* pile) {
    BoxesHolderBase::OnExitPileTrigger(pile);
    StopBlob();
}

void Repainter::OnBoxesEnded() {
    BoxesHolderBase::OnBoxesEnded();
    StopBlob();
}

void Repainter::OnBoxWasGiven(Box* box) {
    if (!box) return;
    RemoveRef(currentBoxes, box);
    RemoveRef(boxesForAdding, box);
    if (Listed(boxesInTransition, box)) {
        // The flight is stopped first; otherwise its tween would keep moving a box that has been
        // given away.
        engine::Tween::Kill(box->transform());
        RemoveRef(boxesInTransition, box);
    }
    ClearInteraction();
}

}  // namespace game
