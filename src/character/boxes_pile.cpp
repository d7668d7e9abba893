/*
 * Runs a stack of boxes that deals with one partner at a time, giver or taker, and queues the
 * others. A taker reserves boxes from the top down and reports each one it removes; a giver's list
 * feeds the flight handler, whose callbacks carry each box through take-off and landing.
 * spawnedBoxes runs from bottom to top and includes boxes still in the air, which flyingBoxes
 * lists as well. currentInteractionObject marks the pile as busy, so it has to be cleared before a
 * queue is served; waiting givers go before waiting takers.
 */
#include "character/boxes_pile.h"

#include <algorithm>
#include <optional>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_flight_handler.h"
#include "character/character_vfx.h"
#include "character/pile_animation_handler.h"
#include "character/pile_force_effect_handler.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/haptics.h"
#include "framework/service_hub.h"
#include "framework/sound_service.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace game {

namespace {

float Now() { return float(engine::Time::realtimeSinceStartup()); }

void Erase(BoxesPile::BoxList& boxes, const Box* box) {
    std::erase_if(boxes, [box](const engine::Ref<Box>& ref) { return ref.Get() == box; });
}

}  // namespace

BoxesPile::BoxesPile() = default;
BoxesPile::~BoxesPile() = default;

// ---- creation, frame and physics steps ----

void BoxesPile::Awake() {
    shouldUseTaptic = gameObject()->GetComponentInParent<PlayerCharacter>(true) != nullptr;
    BoxesFlightHandler* handler = gameObject()->AddComponent<BoxesFlightHandler>();
    // The end of a flight run is one of the moments when waiting partners get their turn.
    handler->OnBoxesEnded.Subscribe(this, &BoxesPile::ServeQueues);
    flightHandler = handler;
    pileVfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    animationHandler = gameObject()->GetComponent<PileAnimationHandler>();
    vfxController = gameObject()->GetComponentInParent<CharacterVfxController>();
    // Never initialised: it has no body, so pushes move nothing.
    if (isPhysicallyExposed) gameObject()->AddComponent<PileForceEffectHandler>();
}

// Ends the constant effect once more than minAddBoxesTime has passed since adding ended. A
// negative timeBoxAddingEnded means no countdown is running.
void BoxesPile::Update() {
    if (isConstantVfxPlaying && timeBoxAddingEnded >= 0 && Now() - timeBoxAddingEnded > minAddBoxesTime) {
        if (CharacterVfxController* vfx = vfxController.Get()) {
            vfx->PlayVfx(false);
            timeBoxAddingEnded = -1;
            isConstantVfxPlaying = false;
        }
    }
}

void BoxesPile::FixedUpdate() {
    // Destroyed boxes must go first, because the loop below dereferences each entry unchecked.
    std::erase_if(spawnedBoxes, [](const engine::Ref<Box>& ref) { return !ref; });
    const PileAnimationHandler* handler = animationHandler.Get();
    engine::Transform* root = spawnPoint.Get();
    if (!handler || !root) return;
    for (size_t i = 0; i < spawnedBoxes.size(); ++i) {
        Box* box = spawnedBoxes[i].Get();
        engine::Transform* t = box->transform();
        const bool flying = std::any_of(flyingBoxes.begin(), flyingBoxes.end(),
                                        [box](const engine::Ref<Box>& ref) { return ref == box; });
        // Stops at the first box in motion, so that box and those above it keep their positions.
        // Settled boxes below are put back at index times height: with a height of 0.5, index 3
        // sits at 1.5.
        if (flying || engine::Tween::IsTweening(t)) break;
        t->SetLocalPosition(engine::Vec3::Up * (float(i) * box->BoxSize().y));
    }
    handler->WobbleStack(spawnedBoxes, flyingBoxes, root->position().y);
}

// ---- takers ----

void BoxesPile::TryGetBoxes(game::BoxHolderType holderType, engine::Object* sender,
                            std::function<void(const BoxList&)> boxesGiveAction, KindCondition condition) {
    BoxGetInfo info;
    info.interactiveObject = sender;
    info.type = holderType;
    // The request can outlive both sides in the queue, so it holds references that turn null
    // instead of raw pointers.
    const engine::Ref<BoxesPile> self(this);
    const engine::Ref<engine::Object> senderRef(sender);
    info.boxesGive = [self, holderType, senderRef, boxesGiveAction, condition] {
        BoxesPile* pile = self.Get();
        engine::Object* asking = senderRef.Get();
        return pile && asking && pile->ReserveFor(holderType, asking, boxesGiveAction, condition);
    };
    // Queued even when the attempt below succeeds. The entry stays until ApplyReservedBoxes
    // removes it, so the taker is offered boxes again whenever the queue is served.
    getInfos.push_back(std::move(info));
    ReserveFor(holderType, sender, boxesGiveAction, condition);
}

// Succeeds only when the pile is free, has boxes and is not blocked for another sender. Reserved
// boxes stay in spawnedBoxes until OnBoxDesposed reports them one by one.
bool BoxesPile::ReserveFor(game::BoxHolderType holderType, engine::Object* sender,
                           const std::function<void(const BoxList&)>& boxesGiveAction, const KindCondition& condition) {
    if (currentInteractionObject || spawnedBoxes.empty()) return false;
    if (BlockingSender && BlockingSender.Get() != sender) return false;
    reservedBoxes.clear();
    for (auto it = spawnedBoxes.rbegin(); it != spawnedBoxes.rend(); ++it) {
        Box* box = it->Get();
        if (!box) continue;
        // Only an unbroken run from the top can be taken. With kinds B, A, A from bottom to top, a
        // taker of A gets two boxes; with A, A, B it gets none.
        if (condition && !condition(box->BoxType())) break;
        reservedBoxes.emplace_back(box);
    }
    if (reservedBoxes.empty()) return false;
    // Marked busy before the callback, so a nested request finds the pile taken.
    currentInteractionObject = sender;
    if (holderType != game::BoxHolderType::Pile) lastSource = holderType;
    // The callback receives reservedBoxes itself, and OnBoxDesposed erases from that list, so a
    // callback that removes boxes while iterating must work on a copy.
    if (boxesGiveAction) boxesGiveAction(reservedBoxes);
    return true;
}

void BoxesPile::OnBoxDesposed(Box* box) {
    PlayBoxPulse();
    Erase(spawnedBoxes, box);
    Erase(flyingBoxes, box);
    Erase(reservedBoxes, box);
    if (box) engine::Tween::Kill(box->transform());
    // The landing effect may be parented under this box and has to return to the pile before the
    // box goes its own way.
    ReclaimPileVfx(box);
    if (reservedBoxes.empty()) EndHandOver();
    CheckBoxes();
}

void BoxesPile::ApplyReservedBoxes(engine::Object* sender) {
    const auto request = std::find_if(getInfos.begin(), getInfos.end(),
                                      [sender](const BoxGetInfo& info) { return info.interactiveObject == sender; });
    // Removed before EndHandOver, which serves the queues and would otherwise offer boxes to the
    // same taker again.
    if (request != getInfos.end()) getInfos.erase(request);
    if (sender && currentInteractionObject.Get() == sender) {
        reservedBoxes.clear();
        EndHandOver();
        CheckBoxes();
    }
}

// Frees the pile, plays the effect that matches the last taker's type and clears lastSource so it
// plays once, then lets the next partner in.
void BoxesPile::EndHandOver() {
    currentInteractionObject.Reset();
    currentDisposeAction = nullptr;
    CharacterVfxController* vfx = vfxController.Get();
    if (lastSource == game::BoxHolderType::Car) {
        if (vfx) vfx->PlayCarVfx();
        lastSource = game::BoxHolderType::None;
    } else if (lastSource == game::BoxHolderType::Utilizer) {
        if (vfx) vfx->PlayUtilizerVfx();
        lastSource = game::BoxHolderType::None;
    }
    ServeQueues();
}

// ---- givers ----

void BoxesPile::AddBoxes(std::shared_ptr<BoxList> newBoxes, BoxAction boxDesposeAction,
                         engine::Object* interactionObject, game::BoxHolderType type) {
    if (CharacterVfxController* vfx = vfxController.Get(); vfx && !isConstantVfxPlaying) {
        vfx->PlayVfx(true);
        isConstantVfxPlaying = true;
        timeBoxAddingEnded = -1;
    }
    const Box* first = newBoxes && !newBoxes->empty() ? newBoxes->front().Get() : nullptr;
    const Box* top = LastLiveBox(spawnedBoxes);
    // A run starts only on a free, unblocked pile whose add condition accepts the kind of the
    // first live entry, and that kind must match the top box. Anything else waits in addInfos.
    const bool canStart = !currentInteractionObject && (!BlockingSender || BlockingSender.Get() == interactionObject) &&
                          first && AddBoxesCondition && AddBoxesCondition(first->BoxType()) &&
                          (!top || top->BoxType() == first->BoxType());
    if (canStart) {
        StartRun(std::move(newBoxes), std::move(boxDesposeAction), interactionObject);
        return;
    }
    BoxAddInfo info;
    info.interactiveObject = interactionObject;
    info.type = type;
    info.disposeAction = std::move(boxDesposeAction);
    info.boxes = std::move(newBoxes);
    addInfos.push_back(std::move(info));
}

void BoxesPile::StartRun(std::shared_ptr<BoxList> newBoxes, BoxAction boxDesposeAction,
                         engine::Object* interactionObject) {
    tempBoxes = std::move(newBoxes);
    currentDisposeAction = std::move(boxDesposeAction);
    currentInteractionObject = interactionObject;
    // Both counters start at the list size; boxesToLand_ falls with each landing while
    // startBoxesCount stays as the reference for the squash.
    startBoxesCount = boxesToLand_ = int(tempBoxes->size());
    BoxesFlightHandler* handler = flightHandler.Get();
    if (!handler) return;
    const BoxesData* data = BoxesData::Active();
    const engine::Ref<BoxesPile> self(this);
    handler->Initialize(
        [self]() -> Box* {
            BoxesPile* pile = self.Get();
            return pile ? pile->NextBox() : nullptr;
        },
        [self](Box*) {
            const BoxesPile* pile = self.Get();
            return pile ? pile->LandingPosition() : engine::Vector3(0);
        },
        [self](Box* box) {
            if (BoxesPile* pile = self.Get()) pile->OnTakeOff(box);
        },
        spawnPoint.Get(),
        [self](Box* box) {
            if (BoxesPile* pile = self.Get()) pile->OnLanding(box);
        },
        false, data ? data->FlightXZCurve() : engine::Ease::Linear, false, std::nullopt, false, true);
}

// Drops destroyed boxes from the front and returns the first live one, which stays in the list
// until OnTakeOff erases it. When nothing is left the giver is released, although earlier boxes
// may still be in the air.
Box* BoxesPile::NextBox() {
    if (tempBoxes) {
        while (!tempBoxes->empty() && !tempBoxes->front()) tempBoxes->erase(tempBoxes->begin());
        if (!tempBoxes->empty()) return tempBoxes->front().Get();
    }
    ForgetGiver();
    return nullptr;
}

engine::Vector3 BoxesPile::LandingPosition() const {
    const Box* top = LastLiveBox(spawnedBoxes);
    if (!top) return engine::Vector3(0);
    // Boxes in flight are already counted, so the next one aims above them: three boxes of height
    // 0.5 give a height of 1.5.
    return engine::Vec3::Up * (top->BoxSize().y * float(spawnedBoxes.size()));
}

void BoxesPile::OnTakeOff(Box* box) {
    if (!box) return;
    // The box changes lists before the giver's callback runs, so the callback already sees it as
    // part of this pile.
    if (tempBoxes) Erase(*tempBoxes, box);
    flyingBoxes.emplace_back(box);
    spawnedBoxes.emplace_back(box);
    if (ShouldUseTriggerBoxes)
        if (engine::BoxCollider* collider = box->Collider()) collider->isTrigger = true;
    if (currentDisposeAction) {
        const BoxAction dispose = currentDisposeAction;  // the callback may stop this run
        dispose(box);
    }
    CheckBoxes();
    // Asked again now that the box is counted, so a condition that depends on the count can end
    // the run here.
    if (!AddBoxesCondition || !AddBoxesCondition(box->BoxType())) StopAddingBoxes(currentInteractionObject.Get());
}

void BoxesPile::OnLanding(Box* box) {
    engine::Transform* root = spawnPoint.Get();
    if (root) engine::Tween::Kill(root);
    boxesToLand_ -= 1;
    // True for the first landing of a run: with 4 boxes, boxesToLand_ is now 3 and 4 - 3 is 1. The
    // effect then moves onto that box.
    if (box && startBoxesCount - boxesToLand_ == 1) {
        if (engine::ParticleSystem* vfx = pileVfx.Get()) {
            engine::Transform* holder = vfx->transform()->parent();
            if (holder && holder != transform() && holder->IsChildOf(transform()) &&
                !box->transform()->IsChildOf(holder)) {
                holder->SetParent(box->transform());
                holder->SetLocalPosition(engine::Vector3(0));
                pileVfxBox_ = box;
            }
            vfx->Play();
        }
    }
    if (root) {
        // The squash grows as the run proceeds. After the first of 4 landings f is 0.75, giving a
        // width of 1.0375 and a height of 0.98; after the last, f is 0, giving 1.15 and 0.92.
        const float f = startBoxesCount > 0 ? float(boxesToLand_) / float(startBoxesCount) : 0.0f;
        const float wide = engine::Math::Lerp(1.15f, 1.0f, f);
        engine::DOScale(root, {wide, engine::Math::Lerp(0.92f, 1.0f, f), wide}, 0.1f).SetLink(gameObject());
    }
    PlayBoxPulse();
    Erase(flyingBoxes, box);
    std::erase_if(flyingBoxes, [](const engine::Ref<Box>& ref) { return !ref; });

    const bool nothingToFly = !tempBoxes || tempBoxes->empty();
    // Takers are served only when no box is pending or in the air and no giver waits.
    if (nothingToFly && flyingBoxes.empty() && boxesToLand_ <= 0 && !IsAddRequestWaiting()) {
        RestoreScale();
        startBoxesCount = 0;
        ServeGetRequests();
        if (isConstantVfxPlaying && timeBoxAddingEnded < 0) timeBoxAddingEnded = Now();
    }
}

// A queued request of the sender is dropped first; only a sender without one ends the running
// hand-over.
void BoxesPile::StopAddingBoxes(engine::Object* sender) {
    const auto request = std::find_if(addInfos.begin(), addInfos.end(),
                                      [sender](const BoxAddInfo& info) { return info.interactiveObject == sender; });
    if (request != addInfos.end()) {
        addInfos.erase(request);
    } else if (sender && currentInteractionObject.Get() == sender) {
        // The pile must be free here, or the next giver or taker would be turned away.
        ForgetGiver();
        if (!IsAddRequestWaiting()) {
            ServeGetRequests();
            if (BoxesFlightHandler* handler = flightHandler.Get()) handler->StopBoxesFlight();
            RestoreScale();
        } else {
            StartNextAddRequest();
        }
    }
    if (vfxController && isConstantVfxPlaying && !currentInteractionObject && timeBoxAddingEnded < 0)
        timeBoxAddingEnded = Now();
}

void BoxesPile::ForgetGiver() {
    tempBoxes.reset();
    currentDisposeAction = nullptr;
    currentInteractionObject.Reset();
}

// ---- queues ----

bool BoxesPile::IsAddRequestWaiting() const {
    return std::any_of(addInfos.begin(), addInfos.end(),
                       [](const BoxAddInfo& info) { return bool(info.interactiveObject); });
}

void BoxesPile::ServeQueues() {
    if (IsAddRequestWaiting()) StartNextAddRequest();
    else ServeGetRequests();
}

// Takes the oldest request with a live giver. If it still cannot start, AddBoxes puts it at the
// back, so the others get their turn.
void BoxesPile::StartNextAddRequest() {
    std::erase_if(addInfos, [](const BoxAddInfo& info) { return !info.interactiveObject; });
    if (addInfos.empty()) return;
    BoxAddInfo info = std::move(addInfos.front());
    addInfos.erase(addInfos.begin());
    AddBoxes(std::move(info.boxes), std::move(info.disposeAction), info.interactiveObject.Get(), info.type);
}

void BoxesPile::ServeGetRequests() {
    std::erase_if(getInfos, [](const BoxGetInfo& info) { return !info.interactiveObject; });
    const std::vector<BoxGetInfo> requests = getInfos;  // a callback may queue or drop requests
    // Stops at the first taker that gets boxes, since the pile is then busy.
    for (const BoxGetInfo& request : requests)
        if (request.boxesGive && request.boxesGive()) return;
}

// ---- stack upkeep ----

void BoxesPile::Reset() {
    for (auto it = spawnedBoxes.rbegin(); it != spawnedBoxes.rend(); ++it) {
        Box* box = it->Get();
        if (!box) continue;
        // Moved back first, because destroying the box would destroy the effect parented under it.
        ReclaimPileVfx(box);
        engine::Destroy(box->gameObject());
    }
    spawnedBoxes.clear();
    CheckBoxes();
}

void BoxesPile::SpawnBoxes(const std::vector<game::BoxType>& possibleTypes) {
    if (setupHelper) setupHelper->SpawnBoxes(spawnPoint.Get(), possibleTypes, ShouldUseTriggerBoxes);
    CheckBoxes();
}

// Reports the count to subscribers, then fits the collider; call it after each change of
// spawnedBoxes.
void BoxesPile::CheckBoxes() {
    OnBoxesCountUpdated.Raise(int(spawnedBoxes.size()));
    if (!spawnedBoxes.empty()) {
        if (setupHelper) setupHelper->CheckBoxesCollider();
        return;
    }
    if (engine::BoxCollider* collider = pileCollider.Get()) collider->center = engine::Vector3(0);
}

// ---- effects ----

void BoxesPile::RestoreScale() {
    // The 0.1 delay lets the last landing squash, which also lasts 0.1, finish before the stack
    // springs back.
    if (engine::Transform* root = spawnPoint.Get())
        engine::DOScale(root, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetDelay(0.1f).SetLink(gameObject());
}

void BoxesPile::PlayBoxPulse() const {
    if (!shouldUseTaptic) return;
    if (const TapticData* taptic = DataHub::instance ? DataHub::instance->TapticData() : nullptr)
        Taptic::Use(taptic->TypeTapticBoxUp(), taptic->DelayReuseTapticBoxUp());
    if (SoundService* sound = ServiceHub::Sound()) sound->Play(SoundType::BoxAdd2);
}

// Does nothing unless this box carries the effect.
void BoxesPile::ReclaimPileVfx(const Box* box) {
    if (!box || pileVfxBox_.Get() != box) return;
    pileVfxBox_.Reset();
    engine::ParticleSystem* vfx = pileVfx.Get();
    engine::Transform* holder = vfx ? vfx->transform()->parent() : nullptr;
    if (holder && holder->IsChildOf(box->transform())) holder->SetParent(transform());
}

}  // namespace game
