/*
 * Runs a stack of boxes as receiver and as giver. A receiving run starts in InitFlightHandler,
 * passes through OnBoxStartedFlight and OnBoxFlightEnded for its boxes and closes with
 * OnBoxesEnded. A giving run opens in OnBoxWasGiven and closes there with the last pending box, or
 * early in OnBoxesStoppedAdding or OnExitPileTrigger. PileSetupHelper fills and measures the same
 * list the pile owns. CheckBoxes is the shared step after a change of the stack, and
 * RespawnableBoxesPile overrides it to start its refill timer.
 */
#include "character/pile_of_boxes.h"

#include <algorithm>
#include <optional>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_flight_handler.h"
#include "character/character_vfx.h"
#include "character/pile_animation_handler.h"
#include "character/pile_force_effect_handler.h"
#include "framework/data_hub.h"
#include "framework/haptics.h"
#include "framework/service_hub.h"
#include "framework/sound_service.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace game {

namespace {

float Now() { return float(engine::Time::realtimeSinceStartup()); }

// Null while there is no DataHub instance, so callers test the result.
BoxesData* ActiveBoxesData() { return DataHub::instance ? DataHub::instance->BoxesData() : nullptr; }

}  // namespace

// Defined here and not in the class, where PileSetupHelper is only declared: the unique_ptr needs
// the complete type to delete it.
PileOfBoxes::PileOfBoxes() = default;
PileOfBoxes::~PileOfBoxes() = default;

// ---- creation and per-frame steps ----

void PileOfBoxes::Awake() {
    BoxesHolderBase::Awake();
    // Must come before the force handler is initialised below, which may switch the runtime flag
    // on; copying the field later would undo that.
    shouldUseTriggerBoxes_ = shouldUseTriggerBoxes;
    isPlayer = BelongsToPlayerCharacter(this);
    animationHandler = gameObject()->GetComponent<PileAnimationHandler>();
    // The helper copies the bunches and the maximum, so later changes to those fields do not reach
    // it. The box list is held by reference and stays shared.
    setupHelper =
        std::make_unique<PileSetupHelper>(predefinedBoxesTypes, pileCollider.Get(), currentBoxes, maxItemsCount, this);
    pileVfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* vfx = pileVfx.Get()) {
        // Remembers where the effect's holder belongs, because ParkPileVfx overwrites its parent,
        // position and scale.
        if (engine::Transform* holder = vfx->transform()->parent()) {
            pileVfxHome_ = holder->parent();
            pileVfxHomePosition_ = holder->localPosition();
            pileVfxHomeRotation_ = holder->localRotation();
            pileVfxHomeScale_ = holder->localScale();
        }
    }
    FindVfxController();
    if (isPhysicallyExposed) gameObject()->AddComponent<PileForceEffectHandler>()->Initialize(this);
}

void PileOfBoxes::Update() {
    BoxesHolderBase::Update();
    // Keeps the collecting effect on for a while after a run. With the default 0.8, a run ending
    // at 10.0 stops it at the first update from 10.8 on; a new run sets the time to -1 and so
    // cancels the stop.
    if (timeBoxAddingEnded >= 0 && Now() - timeBoxAddingEnded >= minAddBoxesTimeVfx && HasVfxController()) {
        PlayCollectingVfx(false);
        timeBoxAddingEnded = -1;
    }
}

void PileOfBoxes::FixedUpdate() { WobbleBoxes(); }

void PileOfBoxes::WobbleBoxes() {
    if (const PileAnimationHandler* handler = animationHandler.Get())
        handler->WobbleStack(currentBoxes, boxesInTransition, transform()->position().y);
}

// ---- receiving run ----

void PileOfBoxes::InitFlightHandler() {
    // currentBoxesCount counts the boxes of this run still to land, not the boxes in the stack;
    // OnBoxFlightEnded takes it down by one per landing.
    startBoxesCount = currentBoxesCount = PendingBoxesCount();
    if (HasVfxController()) {
        PlayCollectingVfx(true);
        timeBoxAddingEnded = -1;
    }
    // With no handler to fly the boxes, the run is closed at once, which also schedules the end of
    // the effect started above.
    BoxesFlightHandler* handler = flightHandler.Get();
    if (!handler) {
        OnBoxesEnded();
        return;
    }
    const BoxesData* data = ActiveBoxesData();
    const bool hangarDelay = (levelType == LevelType::Hangar && isPlayer) || UsesHangarDelay();
    // The callbacks hold a Ref instead of `this`: if the pile is destroyed during a flight they
    // return null or zero, or do nothing.
    const engine::Ref<PileOfBoxes> self(this);
    handler->Initialize(
        [self]() -> Box* {
            PileOfBoxes* pile = self.Get();
            return pile ? pile->GetNewBox() : nullptr;
        },
        [self](Box* box) {
            PileOfBoxes* pile = self.Get();
            return pile ? pile->GetBoxLocalPosition(box) : engine::Vector3(0);
        },
        [self](Box* box) {
            if (PileOfBoxes* pile = self.Get()) pile->OnBoxStartedFlight(box);
        },
        BoxesFlightRoot(),
        [self](Box* box) {
            if (PileOfBoxes* pile = self.Get()) pile->OnBoxFlightEnded(box);
        },
        shouldUseYCurve, data ? data->FlightXZCurve() : engine::Ease::Linear, false,
        overrideBoxesFlightTime ? std::optional<float>(boxFlightTime) : std::nullopt, hangarDelay, ShouldUseTween);
}

engine::Vector3 PileOfBoxes::GetBoxLocalPosition(Box* box) {
    (void)box;
    const Box* last = LastLiveBox(currentBoxes);
    if (!last) return engine::Vector3(0);
    // Assumes boxes of equal height, taking the last live one as the measure: a count of 4 at
    // height 0.5 gives 2.0.
    return engine::Vec3::Up * (last->BoxSize().y * float(CurrentBoxesCount()));
}

void PileOfBoxes::OnBoxStartedFlight(Box* box) {
    BoxesHolderBase::OnBoxStartedFlight(box);
    if (ShouldUseTriggerBoxes() && box)
        if (engine::BoxCollider* collider = box->Collider()) collider->isTrigger = true;
    // Count and collider are refreshed at take-off; OnBoxFlightEnded does not call CheckBoxes
    // itself.
    CheckBoxes();
}

void PileOfBoxes::OnBoxFlightEnded(Box* box) {
    BoxesHolderBase::OnBoxFlightEnded(box);
    engine::Transform* root = BoxesFlightRoot();
    // Ends the squash of the previous landing so that two scale tweens do not work on the root at
    // once.
    if (root) engine::Tween::Kill(root);
    currentBoxesCount -= 1;

    // True for the first landing of a run only, for example 5 started and 4 left.
    if (box && startBoxesCount - currentBoxesCount == 1) ParkPileVfx(box);

    if (root && ShouldUseTween) {
        // f is the share of the run still to land, so the squash deepens as the run goes on. In a
        // run of 4 the first landing gives f = 0.75, width 1.0375 and height 0.98; the last gives
        // f = 0, width 1.15 and height 0.92.
        const float f = startBoxesCount > 0 ? float(currentBoxesCount) / float(startBoxesCount) : 0.0f;
        const float wide = engine::Math::Lerp(1.15f, 1.0f, f);
        engine::DOScale(root, {wide, engine::Math::Lerp(0.92f, 1.0f, f), wide}, 0.1f).SetLink(gameObject());
    }
    if (isPlayer) PlayBoxPulse(true);

    if (PendingBoxesCount() == 0 && BoxesInTransitionCount() == 0 && currentBoxesCount <= 0) {
        // The 0.1 delay lets the last squash finish before the root springs back to full size. The
        // scale test also restores a root left flattened after ShouldUseTween was switched off.
        if (root && (ShouldUseTween || engine::Tween::IsTweening(root) || root->localScale().y < 1))
            engine::DOScale(root, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetDelay(0.1f).SetLink(gameObject());
        startBoxesCount = 0;
    }
}

void PileOfBoxes::OnBoxesEnded() {
    BoxesHolderBase::OnBoxesEnded();
    // Only notes the time; Update turns the effect off later.
    if (HasVfxController()) timeBoxAddingEnded = Now();
}

// ---- giving run ----

void PileOfBoxes::OnBoxWasGiven(Box* box) {
    // The first box of a giving run stores the stack's count. Zero means that no giving run is
    // open.
    if (onGivingStartBoxesCount == 0) onGivingStartBoxesCount = CurrentBoxesCount();
    // Read before the base call below, which may change it; the end of the run is then tested with
    // a fresh count.
    const int pending = PendingBoxesCount();
    if (const BoxesHolderBase* partner = currentInteractionObject.Get()) {
        if (levelType != LevelType::Hangar && HasVfxController() && pending == 1) PlayGivingVfx(partner);
        // Fewer than two pending means this is the run's last box, so the transfer is reported
        // here.
        if (pending < 2) TrackUtilizeEvent();
    }
    BoxesHolderBase::OnBoxWasGiven(box);
    if (PendingBoxesCount() == 0) onGivingStartBoxesCount = 0;
    // The landing effect has to leave the box now, or it would travel away with it.
    ReclaimPileVfx(box);
    if (isPlayer) PlayBoxPulse(false);
    CheckBoxes();
}

void PileOfBoxes::OnBoxesStoppedAdding(BoxesHolderBase* holder) {
    if (holder && holder == currentInteractionObject.Get()) {
        // A start count that is still set means the run was cut short, before OnBoxWasGiven could
        // close it.
        if (levelType != LevelType::Hangar && HasVfxController() && onGivingStartBoxesCount != 0) PlayGivingVfx(holder);
        // An unchanged count means no box left the stack, so there is nothing to report.
        if (onGivingStartBoxesCount != 0 && onGivingStartBoxesCount != CurrentBoxesCount()) TrackUtilizeEvent();
        onGivingStartBoxesCount = 0;
    }
    BoxesHolderBase::OnBoxesStoppedAdding(holder);
}

// The partner is compared, reported and given its effect before the base call, since all of this
// depends on currentInteractionObject.
void PileOfBoxes::OnExitPileTrigger(BoxesHolderBase* pile) {
    const bool isPartner = pile && pile == currentInteractionObject.Get();
    bool runStarted = false;
    if (isPartner) {
        if (onGivingStartBoxesCount != 0 && onGivingStartBoxesCount != CurrentBoxesCount()) TrackUtilizeEvent();
        // Saved before the counter is cleared, because the choice of effect below still needs it.
        runStarted = onGivingStartBoxesCount != 0;
        onGivingStartBoxesCount = 0;
    }
    if (isPartner && HasVfxController()) {
        const game::BoxHolderType type = pile->BoxHolderType();
        // Leaving a pile or shelf only schedules the stop of the collecting effect. Other partners
        // get the giving effect, outside the hangar and only if a run was open.
        if (type == game::BoxHolderType::Pile || type == game::BoxHolderType::Shelf) timeBoxAddingEnded = Now();
        else if (levelType != LevelType::Hangar && runStarted) PlayGivingVfx(pile);
    }
    BoxesHolderBase::OnExitPileTrigger(pile);
}

void PileOfBoxes::TrackUtilizeEvent() {
    if (levelType != LevelType::Hangar) return;
    const BoxesHolderBase* partner = currentInteractionObject.Get();
    // A partner that no longer exists is reported as None.
    const game::BoxHolderType partnerType = partner ? partner->BoxHolderType() : game::BoxHolderType::None;
    // This event is limited to the player's stack at a Utilizer, while the transfer report below
    // covers every pile in the hangar.
    if (isPlayer && partnerType == game::BoxHolderType::Utilizer) engine::Vantro::trackEvent("utilize");
    if (const EventsService* events = ServiceHub::EventsService())
        events->StopBoxesTransfer(BoxHolderType(), partnerType);
}

// ---- stack upkeep ----

void PileOfBoxes::SpawnBoxes(const std::vector<game::BoxType>& possibleTypes) {
    if (setupHelper) setupHelper->SpawnBoxes(BoxesRoot(), possibleTypes, ShouldUseTriggerBoxes());
    CheckBoxes();
}

void PileOfBoxes::CheckBoxes() {
    // Raised on each call, even if the count is unchanged, and before the colliders are fitted, so
    // listeners still see the old collider size.
    OnBoxesCountUpdated.Raise(CurrentBoxesCount());
    engine::BoxCollider* collider = pileCollider.Get();
    if (!collider) return;
    if (FirstLiveBox(currentBoxes)) {
        if (setupHelper) setupHelper->CheckBoxesCollider();
        return;
    }
    // An empty stack only recentres the colliders; they keep their last size.
    collider->center = engine::Vector3(0);
    if (engine::BoxCollider* additional = AdditionalCollider()) additional->center = engine::Vector3(0);
}

void PileOfBoxes::Reset() {
    for (auto it = currentBoxes.rbegin(); it != currentBoxes.rend(); ++it) {
        Box* box = it->Get();
        if (!box) continue;
        // Detached first, or the effect would be destroyed together with the box it hangs under.
        ReclaimPileVfx(box);
        engine::Destroy(box->gameObject());
    }
    currentBoxes.clear();
    // On a RespawnableBoxesPile this also starts the refill countdown.
    CheckBoxes();
}

void PileOfBoxes::RemoveBox(Box* box) {
    std::erase_if(currentBoxes, [box](const engine::Ref<Box>& ref) { return ref.Get() == box; });
    ReclaimPileVfx(box);
    CheckBoxes();
}

// ---- effects ----

void PileOfBoxes::PlayBoxPulse(bool landed) const {
    // Without haptic data only the pulse is skipped; the sound still plays.
    if (const TapticData* taptic = DataHub::instance ? DataHub::instance->TapticData() : nullptr)
        Taptic::Use(taptic->TypeTapticBoxUp(), taptic->DelayReuseTapticBoxUp());
    if (SoundService* sound = ServiceHub::Sound()) sound->Play(landed ? SoundType::BoxAdd2 : SoundType::BoxAdd);
}

void PileOfBoxes::ParkPileVfx(Box* box) {
    engine::ParticleSystem* vfx = pileVfx.Get();
    if (!vfx) return;
    engine::Transform* holder = vfx->transform()->parent();
    // Only an effect on its own holder object below the pile moves; the pile itself never does.
    if (holder && holder != transform() && holder->IsChildOf(transform()) && !box->transform()->IsChildOf(holder)) {
        holder->SetParent(box->transform());
        holder->SetLocalPosition(engine::Vector3(0));
        holder->SetLocalScale(engine::Vector3(1));
        pileVfxBox_ = box;
    }
    // Played even if the holder could not be moved; it then shows wherever it is.
    vfx->Play();
}

void PileOfBoxes::ReclaimPileVfx(const Box* box) {
    // Does nothing unless the effect was parked under this very box, so callers can pass any box
    // that leaves.
    if (!box || pileVfxBox_.Get() != box) return;
    pileVfxBox_.Reset();
    engine::ParticleSystem* vfx = pileVfx.Get();
    engine::Transform* holder = vfx ? vfx->transform()->parent() : nullptr;
    // A holder that no longer hangs under the box is left where it is.
    if (!holder || !holder->IsChildOf(box->transform())) return;
    engine::Transform* home = pileVfxHome_.Get();
    // Falls back to the pile when the original parent is gone. The local pose is then set
    // explicitly, as parking changed it.
    holder->SetParent(home ? home : transform(), false);
    holder->SetLocalPosition(pileVfxHomePosition_);
    holder->SetLocalRotation(pileVfxHomeRotation_);
    holder->SetLocalScale(pileVfxHomeScale_);
}

void PileOfBoxes::FindVfxController() { vfxController = gameObject()->GetComponentInParent<CharacterVfxController>(); }

bool PileOfBoxes::HasVfxController() const { return bool(vfxController); }

void PileOfBoxes::PlayCollectingVfx(bool play) const {
    if (CharacterVfxController* vfx = vfxController.Get()) vfx->PlayVfx(play);
}

void PileOfBoxes::PlayGivingVfx(const BoxesHolderBase* partner) const {
    CharacterVfxController* vfx = vfxController.Get();
    if (!vfx || !partner) return;
    if (partner->BoxHolderType() == game::BoxHolderType::Utilizer) vfx->PlayUtilizerVfx();
    else vfx->PlayCarVfx();
}

// ---- PileSetupHelper ----

PileSetupHelper::PileSetupHelper(std::vector<PileOfBoxes::BoxesBunchInfo> predefinedBoxesTypes,
                                 engine::BoxCollider* pileCollider, BoxesHolderBase::BoxList& spawnedBoxes,
                                 int maxItemsCount, PileOfBoxes* pile)
    : pileCollider(pileCollider),
      spawnedBoxes(spawnedBoxes),
      predefinedBoxesTypes(std::move(predefinedBoxesTypes)),
      maxItemsCount(maxItemsCount),
      pile(pile),
      minColliderHeight(pileCollider ? pileCollider->size.y : 0.0f) {}

// Puts one box on top of the stack and adds it to the pile's owned list at once. A false result
// leaves that list unchanged.
bool PileSetupHelper::SpawnBox(engine::Transform* spawnPoint, game::BoxType type, bool areTrigger) {
    BoxesData* data = ActiveBoxesData();
    const engine::Template templ = data ? data->GetBoxByType(type) : engine::Template();
    if (!templ) return false;
    Box* box = engine::InstantiateAs<Box>(templ, spawnPoint);
    if (!box) return false;
    // Looked up before the new box is added; afterwards the last box would be the new one itself.
    const Box* last = LastLiveBox(spawnedBoxes);
    box->transform()->SetLocalPosition(last ? last->transform()->localPosition() + engine::Vec3::Up * last->BoxSize().y
                                            : engine::Vector3(0));
    if (engine::BoxCollider* collider = box->Collider()) collider->isTrigger = areTrigger;
    box->SetBoxType(type);
    spawnedBoxes.emplace_back(box);
    return true;
}

// Draws evenly among the entries that differ from the previous kind: {Default, Blue} after Blue
// always gives Default. A kind listed twice is twice as likely. If nothing else is left, the
// previous kind repeats.
game::BoxType PileSetupHelper::DrawRunKind(const std::vector<game::BoxType>& kinds, game::BoxType previous) {
    std::vector<game::BoxType> remaining;
    for (game::BoxType kind : kinds)
        if (kind != previous) remaining.push_back(kind);
    if (remaining.empty()) return previous;
    std::uniform_int_distribution<size_t> pick(0, remaining.size() - 1);
    return remaining[pick(random)];
}

void PileSetupHelper::SpawnBoxes(engine::Transform* spawnPoint, const std::vector<game::BoxType>& possibleTypes,
                                 bool areTrigger) {
    // Predefined bunches take precedence and ignore both possibleTypes and maxItemsCount.
    if (!predefinedBoxesTypes.empty()) {
        for (const PileOfBoxes::BoxesBunchInfo& bunch : predefinedBoxesTypes)
            for (int i = 0; i < bunch.count; ++i) SpawnBox(spawnPoint, bunch.boxType, areTrigger);
        return;
    }
    // Kinds without a template would spawn nothing and never fill the stack.
    std::vector<game::BoxType> kinds;
    BoxesData* data = ActiveBoxesData();
    for (game::BoxType kind : possibleTypes)
        if (data && data->GetBoxByType(kind)) kinds.push_back(kind);
    if (kinds.empty()) return;

    std::uniform_int_distribution<int> runLength(2, 3);
    game::BoxType previous = game::BoxType::None;
    // Ends when the list reaches the maximum. A failed spawn returns straight away, as the list
    // would not grow and the loop might not end.
    while (int(spawnedBoxes.size()) < maxItemsCount) {
        const int length = runLength(random);
        const game::BoxType kind = DrawRunKind(kinds, previous);
        // The last run is cut to fit: with a maximum of 5 and lengths 3 and 3, the second run
        // places only 2 boxes.
        for (int i = 0; i < length && int(spawnedBoxes.size()) < maxItemsCount; ++i)
            if (!SpawnBox(spawnPoint, kind, areTrigger)) return;
        previous = kind;
    }
}

void PileSetupHelper::CheckBoxesCollider() {
    engine::BoxCollider* collider = pileCollider.Get();
    const Box* first = FirstLiveBox(spawnedBoxes);
    if (!collider || !first) return;
    const engine::Vector3 size = first->BoxSize();
    // Four boxes of height 0.5 with an authored height of 1.5 give 2.0, while a single box gives
    // 1.5. The centre at half the height keeps the bottom at the pile's origin.
    const float height = std::max(size.y * float(spawnedBoxes.size()), minColliderHeight);
    const engine::Vector3 center{0, height / 2, 0};
    const engine::Vector3 span{size.x, height, size.z};
    collider->center = center;
    collider->size = span;
    // The second collider, present when the force handler built the body, gets the same span.
    if (engine::BoxCollider* additional = pile ? pile->AdditionalCollider() : nullptr) {
        additional->center = center;
        additional->size = span;
    }
}

// ---- RespawnableBoxesPile ----

RespawnableBoxesPile::RespawnableBoxesPile() : hardcodedTypes{game::BoxType::Default, game::BoxType::Blue} {}

void RespawnableBoxesPile::OnEnable() {
    PileOfBoxes::OnEnable();
    if (!IsMarkedForRespawn()) return;
    SpawnBoxes(hardcodedTypes);
    SetIsMarkedForRespawn(false);
    // Stops a countdown that was still running, so the stack is not filled a second time.
    currentRespawnTimer = -1;
}

void RespawnableBoxesPile::Start() {
    PileOfBoxes::Start();
    // Only an empty pile is filled, so a stack already spawned in OnEnable is not doubled.
    if (CurrentBoxesCount() == 0) SpawnBoxes(hardcodedTypes);
}

void RespawnableBoxesPile::Update() {
    if (currentRespawnTimer > 0) {
        currentRespawnTimer -= engine::Time::deltaTime();
        if (currentRespawnTimer <= 0) {
            // Cleared before spawning, because SpawnBoxes ends in CheckBoxes, which sets the timer
            // again if the pile is still empty. Clearing it afterwards would lose that retry.
            currentRespawnTimer = -1;
            SpawnBoxes(hardcodedTypes);
        }
    }
    PileOfBoxes::Update();
}

void RespawnableBoxesPile::CheckBoxes() {
    PileOfBoxes::CheckBoxes();
    // Every call on an empty pile starts the countdown afresh, whether the last box was given,
    // removed or destroyed by Reset.
    if (CurrentBoxesCount() == 0 && areRespawnable) {
        const BoxesData* data = ActiveBoxesData();
        // Zero, also used when there is no data, never counts down, since Update requires a value
        // above zero.
        currentRespawnTimer = data ? data->RespawnTime() : 0.0f;
    }
}

PileOfBoxes* NearestNonEmptyPile(const std::vector<engine::Ref<PileOfBoxes>>& piles, const engine::Vector3& from) {
    PileOfBoxes* nearest = nullptr;
    float best = 0;
    for (const auto& ref : piles) {
        PileOfBoxes* pile = ref.Get();
        if (!pile || pile->CurrentBoxesCount() <= 0) continue;
        const float distance = engine::Math::Distance(pile->transform()->position(), from);
        // The null test accepts the first candidate, so the initial 0 in `best` is never compared.
        if (!nearest || distance < best) {
            nearest = pile;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace game
