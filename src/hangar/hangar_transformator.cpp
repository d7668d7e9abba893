/*
 * Turns input boxes into output boxes one at a time, with Update choosing the next action from a
 * few shared fields. isTransferingBox marks the flight to the belt, boxInProcess with a positive
 * currentProcessingTime marks the belt run, and boxesAwaitList holds what no pile took. StartBox
 * hands a box to the flight handler, whose callbacks move it on to the belt state, and FinishBox
 * ends the run. CustomUpgradeActions supplies currentData and the pile capacities that the checks
 * read. The count handlers, hooked up in Initialize ahead of the restore, save the counts and
 * refresh the labels.
 */
#include "hangar/hangar_transformator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_flight_handler.h"
#include "framework/cheat_options.h"
#include "framework/on_screen_checker.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/particle_system.h"
#include "platform/time/time.h"

namespace game {

namespace {

constexpr const char* kOldInputPrefix = "SavedInputBoxesCount_";
constexpr const char* kOldOutputPrefix = "SavedOutputBoxesCount_";

// Ceil(total / piles) each in list order, the rest to the last ones.
template <typename Piles, typename Map>
void SplitCapacity(const Piles& piles, int total, Map& out) {
    out.clear();
    if (piles.empty()) return;
    // A total of 10 over 4 piles gives a share of 3 and capacities 3, 3, 3, 1; a total of 5 gives
    // a share of 2 and capacities 2, 2, 1, 0.
    const int share = int(std::ceil(double(total) / double(piles.size())));
    int given = 0;
    for (const auto& pile : piles) {
        const int capacity = std::max(0, std::min(share, total - given));
        out[pile.Get()] = capacity;
        given += capacity;
    }
}

void StopAppearEffect(Box* box) {
    if (engine::ParticleSystem* vfx = box ? box->AppearVfx() : nullptr) vfx->Stop();
}

}  // namespace

HangarTransformator::HangarTransformator() : SpeedHash(int(std::hash<std::string>{}(SpeedProperty))) {}
HangarTransformator::~HangarTransformator() = default;

// ---- queries ----

int HangarTransformator::InputBoxesCount() const { return input ? input->CurrentBoxesCount() : 0; }

int HangarTransformator::NeededBoxesCount() const {
    // Goes below zero when the input holds more than the step's capacity, so callers should not
    // take it for an unsigned amount.
    return (currentData ? currentData->inputZoneCapacity : 0) - InputBoxesCount();
}

bool HangarTransformator::CanAddBoxes() const {
    return currentData && InputBoxesCount() < currentData->inputZoneCapacity;
}

int HangarTransformator::OutputBoxesCount() const {
    int total = 0;
    for (const auto& pile : boxesSpawnPoints)
        if (pile) total += pile->CurrentBoxesCount();
    return total;
}

int HangarTransformator::PileCapacity(const PileOfBoxes* pile) const {
    const int* capacity = capacityByPile.Find(pile);
    return capacity ? *capacity : 0;
}

PileOfBoxes* HangarTransformator::FirstFreePile() const {
    for (const auto& pile : boxesSpawnPoints)
        if (pile && pile->CurrentBoxesCount() < PileCapacity(pile.Get())) return pile.Get();
    return nullptr;
}

PileOfBoxes* HangarTransformator::GetNearestNotEmptyPilePosition(const engine::Vector3& startPosition) const {
    return NearestNonEmptyPile(boxesSpawnPoints, startPosition);
}

// ---- creation ----

void HangarTransformator::Awake() {
    // The add condition installed by Initialize compares against this limiter, so it has to be set
    // before boxes are offered.
    if (input) input->SetTypeLimiter(inputBoxType);
    // Markers and labels stay hidden until a counter refresh, which needs step data, decides which
    // of them to show.
    for (engine::GameObject* marker : {inputFullRoot.Get(), outputFullRoot.Get()})
        if (marker) marker->SetActive(false);
    for (engine::Text* label : {inputBoxesText.Get(), outputBoxesText.Get()})
        if (label && label->transform()->parent()) label->transform()->parent()->gameObject()->SetActive(false);

    flightHandler = gameObject()->AddComponent<BoxesFlightHandler>();

    if (inputAnimationAppearRoot && boxOutputAppearRoot) {
        const engine::Vector3 entry = inputAnimationAppearRoot->position();
        // With the exit 8 units from the entry and the middle point 2 units away, the factor is
        // 0.25. Without a middle point it stays 0, and the box changes type on its first belt
        // move.
        animationPathLength = glm::distance(entry, boxOutputAppearRoot->position());
        if (animationPathLength > 0 && animationMiddlePoint)
            pathFactorForTransformation = glm::distance(entry, animationMiddlePoint->position()) / animationPathLength;
    }

    if (BoxesData* data = BoxesData::Active(); data && itemIndicationRoot) {
        const engine::Template icon = data->GetUIBoxByType(outputBoxType);
        if (icon) engine::Instantiate(icon, itemIndicationRoot.Get());
    }
}

void HangarTransformator::OnDestroy() {
    // Undoes the subscriptions made in Initialize: the handlers are bound to this object and must
    // not be called after it is gone.
    if (input) input->OnBoxesCountUpdated.Unsubscribe(this, &HangarTransformator::Input_OnBoxesCountUpdated);
    for (const auto& pile : boxesSpawnPoints)
        if (pile) pile->OnBoxesCountUpdated.Unsubscribe(this, &HangarTransformator::Pile_OnBoxesCountUpdated);
    if (onScreenChecker)
        onScreenChecker->OnInsideCameraStateChanged.Unsubscribe(
            this, &HangarTransformator::OnScreenChecker_OnInsideCameraStateChanged);
}

// ---- set-up ----

void HangarTransformator::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
    // MoveOldKeys and RestoreBoxes build their keys from prefsId, so it has to be set before
    // either runs.
    prefsId = gameObject()->name() + "_" + std::to_string(int(HangarId()));
    MoveOldKeys();

    if (input) {
        // Reads currentData at call time, so a new step's capacity counts without installing the
        // condition again.
        input->AddBoxCondition = [this](BoxType type) {
            return currentData && InputBoxesCount() < currentData->inputZoneCapacity && type == input->TypeLimiter();
        };
        input->OnBoxesCountUpdated.Subscribe(this, &HangarTransformator::Input_OnBoxesCountUpdated);
    }
    for (const auto& pile : boxesSpawnPoints)
        if (pile) pile->OnBoxesCountUpdated.Subscribe(this, &HangarTransformator::Pile_OnBoxesCountUpdated);

    // Runs after the subscriptions, so that boxes put back also refresh the counters.
    RestoreBoxes();

    IsItemOnScreenChecker* checker = gameObject()->AddComponent<IsItemOnScreenChecker>();
    onScreenChecker = checker;
    checker->Initialize(1);
    checker->OnInsideCameraStateChanged.Subscribe(this,
                                                  &HangarTransformator::OnScreenChecker_OnInsideCameraStateChanged);
    checker->CheckState();
    UpdateTweenState();
}

void HangarTransformator::MoveOldKeys() const {
    if (HangarId() != HangarType::Hangar) return;
    const std::string& name = gameObject()->name();
    const std::pair<std::string, std::string> moves[] = {{kOldInputPrefix + name, InputPrefsKey()},
                                                         {kOldOutputPrefix + name, OutputPrefsKey()}};
    for (const auto& [oldKey, newKey] : moves) {
        const int value = engine::PlayerPrefs::GetInt(oldKey, 0);
        // A missing key reads as 0 too. Copying it would overwrite the count under the new key at
        // each start.
        if (value == 0) continue;
        engine::PlayerPrefs::SetInt(newKey, value);
        engine::PlayerPrefs::DeleteKey(oldKey);
    }
}

void HangarTransformator::RestoreBoxes() {
    // Read both before any box lands: each landing rewrites the saved counts.
    const int inputCount = engine::PlayerPrefs::GetInt(InputPrefsKey(), 0);
    const int outputCount = engine::PlayerPrefs::GetInt(OutputPrefsKey(), 0);
    RestoreInput(inputCount);
    RestoreOutput(outputCount);
}

Box* HangarTransformator::SpawnBox(BoxType type, engine::Transform* parent) const {
    BoxesData* data = BoxesData::Active();
    const engine::Template templ = data ? data->GetBoxByType(type) : engine::Template();
    // Callers have to expect null: there may be no template for the type, or the template may
    // carry no Box, in which case the new object is destroyed again.
    if (!templ) return nullptr;
    engine::GameObject* go = engine::Instantiate(templ, parent);
    Box* box = go ? go->GetComponent<Box>() : nullptr;
    if (!box) {
        if (go) engine::Destroy(go);
        return nullptr;
    }
    box->SetBoxType(type);
    // Restored boxes and those swapped in on the belt both come through here, and neither should
    // play the appear effect.
    StopAppearEffect(box);
    return box;
}

void HangarTransformator::RestoreInput(int count) {
    // A damaged count never makes more boxes than the input area takes.
    count = std::min(count, currentData ? currentData->inputZoneCapacity : 0);
    // Without a step the limit above is 0, so nothing is restored; a negative saved count ends
    // here as well.
    if (!input || count <= 0) return;
    engine::Transform* root = input->BoxesFlightRoot();
    BoxList boxes;
    for (int i = 0; i < count; ++i) {
        Box* box = SpawnBox(inputBoxType, root);
        if (!box) break;
        box->transform()->SetPosition(input->transform()->position());
        boxes.emplace_back(box);
    }
    if (!boxes.empty()) input->TryAddBoxes(this, boxes, false, false);
}

void HangarTransformator::RestoreOutput(int count) {
    // Only what the piles can hold is created, so no restored box is left lying outside a pile.
    int room = 0;
    for (const auto& pile : boxesSpawnPoints) room += PileCapacity(pile.Get());
    count = std::min(count, room);
    BoxList boxes;
    for (int i = 0; i < count; ++i) {
        Box* box = SpawnBox(outputBoxType, nullptr);
        if (!box) break;
        box->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
        boxes.emplace_back(box);
    }
    // Piles fill up in list order: 4 boxes over capacities 3 and 3 become 3 and 1. Each share is
    // cut from the end of the vector, so erasing it shifts no other box.
    for (const auto& ref : boxesSpawnPoints) {
        if (boxes.empty()) break;
        PileOfBoxes* pile = ref.Get();
        if (!pile) continue;
        const int take = std::min(PileCapacity(pile), int(boxes.size()));
        if (take <= 0) continue;
        BoxList share(boxes.end() - take, boxes.end());
        boxes.erase(boxes.end() - take, boxes.end());
        for (const auto& b : share) {
            engine::Transform* t = b->transform();
            t->SetParent(pile->BoxesFlightRoot(), true);
            t->SetPosition(pile->transform()->position());
            t->SetRotation(engine::Quaternion(1, 0, 0, 0));
        }
        pile->TryAddBoxes(this, share, false, true);
    }
}

void HangarTransformator::OnScreenChecker_OnInsideCameraStateChanged(bool) { UpdateTweenState(); }

void HangarTransformator::UpdateTweenState() {
    // Tweens are dropped only when the machine is outside the camera and the optimisation is
    // switched on. With no checker it counts as visible.
    const bool outside = onScreenChecker && onScreenChecker->IsOutsideOfCamera();
    shouldUseTween = !outside || !CheatOptions::UseTweenOptimisation;
}

// ---- steps ----

bool HangarTransformator::IsDataValid() const { return currentData && currentData->processingTime > 0; }

void HangarTransformator::CustomUpgradeActions(bool, bool) {
    capacityByPile.clear();
    // Levels count from 1, so level 1 reads entry 0. upgradeLevel must be at least 1 and no more
    // than the number of entries.
    const ItemUpgradeInfo& step = upgradeInfos[size_t(upgradeLevel - 1)];
    const TransformatorData* data = step.DataAs<TransformatorData>();
    if (!data) {
        engine::Log::Error("No transformator data on step " + std::to_string(upgradeLevel) + " of " +
                           gameObject()->name());
        return;
    }
    currentData = *data;
    // A bad time is logged but the data stays in use for capacities. IsDataValid then keeps new
    // boxes from starting and the belt speed from being worked out.
    if (currentData->processingTime <= 0)
        engine::Log::Error("Transformator " + gameObject()->name() + " has no positive processing time");
    if (boxesSpawnPoints.empty()) engine::Log::Error("Transformator " + gameObject()->name() + " has no piles");

    SplitOutputCapacity();
    for (const auto& ref : boxesSpawnPoints) {
        PileOfBoxes* pile = ref.Get();
        if (!pile) continue;
        const engine::Ref<PileOfBoxes> self(pile);
        // Looks the capacity up on each call; a pile the map does not hold has capacity 0 and so
        // refuses.
        pile->AddBoxCondition = [this, self](BoxType) {
            const PileOfBoxes* p = self.Get();
            return p && p->CurrentBoxesCount() < PileCapacity(p);
        };
    }

    for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Inactive children are searched too. When several renderers have the speed property, each
        // is updated in turn and tapeRenderer ends up as the last one.
        const auto& materials = renderer->sharedMaterials();
        const bool hasSpeed = std::any_of(materials.begin(), materials.end(),
                                          [](const auto& m) { return m && m->HasFloat(SpeedProperty); });
        if (!hasSpeed) continue;
        tapeRenderer = renderer;
        UpdateBelt();
    }

    if (IsUnlocked()) {
        RefreshInputCounter();
        RefreshOutputCounter();
    }
}

void HangarTransformator::SplitOutputCapacity() {
    SplitCapacity(boxesSpawnPoints, currentData->outputZoneCapacity, capacityByPile);
}

void HangarTransformator::UpdateBelt() {
    engine::MeshRenderer* renderer = tapeRenderer.Get();
    if (!renderer || !IsDataValid()) return;
    // Speed is inverse to the time of one box: 2 s gives 0.5 * -60 = -30, and 3 s gives -20.
    block.SetFloat(SpeedProperty, (1 / currentData->processingTime) * SpeedEquivalent);
    renderer->SetPropertyBlock(block);
}

UpgradableItem::StatsList HangarTransformator::GetUpgradeStats() {
    StatsList stats{{engine::EnumName(UpgradeItemStats::SPEED), "+20%"}};
    if (!IsUnlocked() || IsFullyUpgraded() || upgradeLevel <= 0) return stats;
    // As levels count from 1, index upgradeLevel is the next step and the one before it is the
    // present step. The IsFullyUpgraded test above has to come first, as the last level has no
    // next entry. Input capacities of 4 and then 6 show as "+2".
    const auto* next = upgradeInfos[size_t(upgradeLevel)].DataAs<TransformatorData>();
    const auto* current = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<TransformatorData>();
    if (next && current)
        stats.push_back({engine::EnumName(UpgradeItemStats::STORAGE),
                         "+" + std::to_string(next->inputZoneCapacity - current->inputZoneCapacity)});
    return stats;
}

// ---- counters ----

void HangarTransformator::RefreshCounter(engine::Text* label, engine::GameObject* fullRoot, int count, int capacity,
                                         bool unlocked) {
    // At 3 of 5 the text reads "3/5" and its parent is on; at 5 of 5 the parent goes off and the
    // full marker comes on. Only the text depends on unlocked, the two switches do not.
    if (unlocked && label) label->SetText(std::to_string(count) + "/" + std::to_string(capacity));
    if (fullRoot) fullRoot->SetActive(count == capacity);
    if (label && label->transform()->parent()) label->transform()->parent()->gameObject()->SetActive(count < capacity);
}

void HangarTransformator::RefreshInputCounter() {
    // Without a step there is no capacity to compare with: a locked machine shows nothing.
    if (!currentData) return;
    RefreshCounter(inputBoxesText.Get(), inputFullRoot.Get(), InputBoxesCount(), currentData->inputZoneCapacity,
                   IsUnlocked());
}

void HangarTransformator::RefreshOutputCounter() {
    if (!currentData) return;
    RefreshCounter(outputBoxesText.Get(), outputFullRoot.Get(), OutputBoxesCount(), currentData->outputZoneCapacity,
                   IsUnlocked());
}

void HangarTransformator::Input_OnBoxesCountUpdated(int amount) {
    // amount is stored as it comes, as the whole input count and not as a change to it.
    engine::PlayerPrefs::SetInt(InputPrefsKey(), amount);
    RefreshInputCounter();
}

void HangarTransformator::Pile_OnBoxesCountUpdated(int) {
    // One key covers all the piles, so the sum is taken anew and the argument of the event is
    // ignored.
    engine::PlayerPrefs::SetInt(OutputPrefsKey(), OutputBoxesCount());
    RefreshOutputCounter();
}

// ---- the belt cycle ----

void HangarTransformator::Update() {
    // Room freed since the last frame goes to finished boxes before a new one is started.
    OfferAwaitingBoxes();
    if (!currentData) return;
    if (isTransferingBox && !flyingBox_) isTransferingBox = false;  // the box was destroyed in the air

    // If the box on the belt is destroyed, boxInProcess reads as empty, this branch is skipped and
    // the machine is free to start another box.
    if (currentProcessingTime > 0 && boxInProcess && !isTransferingBox) {
        currentProcessingTime -= engine::Time::deltaTime();
        // Also runs on the frame that uses up the time, so the box reaches the exit and changes
        // type even when a long frame jumps past the middle point.
        MoveBoxOnBelt();
        if (currentProcessingTime > 0) return;
        FinishBox();
        // Starting here, in the frame that finished the last box, avoids an idle frame between two
        // boxes.
        if (CanStartBox()) StartBox();
        return;
    }
    if (CanStartBox() && !isTransferingBox) StartBox();
}

bool HangarTransformator::OfferToPile(PileOfBoxes* pile, Box* box) {
    if (!pile || !box || pile->CurrentBoxesCount() >= PileCapacity(pile)) return false;
    return pile->TryAddBoxes(this, {engine::Ref<Box>(box)}, true, false);
}

void HangarTransformator::OfferAwaitingBoxes() {
    if (boxesAwaitList.empty()) return;
    // Refused boxes are gathered in their old order and swapped in afterwards, so the list is not
    // changed while it is walked. Destroyed boxes are simply not copied.
    tempBoxes.clear();
    for (const auto& ref : boxesAwaitList) {
        Box* box = ref.Get();
        if (!box) continue;  // destroyed while waiting
        bool accepted = false;
        for (const auto& pile : boxesSpawnPoints)
            if ((accepted = OfferToPile(pile.Get(), box))) break;
        if (!accepted) tempBoxes.push_back(ref);
    }
    boxesAwaitList.swap(tempBoxes);
    tempBoxes.clear();
}

bool HangarTransformator::CanStartBox() const {
    // Waiting boxes count as output: with a capacity of 6, 5 boxes in the piles and 1 waiting hold
    // the next one back.
    return currentData && OutputBoxesCount() + int(boxesAwaitList.size()) < currentData->outputZoneCapacity &&
           InputBoxesCount() > 0 && IsDataValid();
}

void HangarTransformator::StartBox() {
    Box* box = input ? input->GetBox() : nullptr;
    if (!box && input) {
        // Boxes handed over without a placement stand in no column: take the newest one.
        box = LastLiveBox(input->CurrentBoxes());
        input->RemoveBox(box);
    }
    BoxesFlightHandler* handler = flightHandler.Get();
    if (!box || !handler) return;
    boxesForAdding.assign(1, engine::Ref<Box>(box));

    const engine::Ref<HangarTransformator> self(this);
    // The callbacks pass the box along: the first offers what is in boxesForAdding, the third
    // takes it out and marks the flight, and the last puts it on the belt. Each that needs the
    // machine reaches it through a Ref, so a flight that outlives it changes nothing.
    handler->Initialize(
        [self]() -> Box* {
            HangarTransformator* machine = self.Get();
            return machine ? FirstLiveBox(machine->boxesForAdding) : nullptr;
        },
        [](Box*) {
            return engine::Vector3{0, 0, 0};
        },
        [self](Box* flying) {
            HangarTransformator* machine = self.Get();
            if (!machine) return;
            std::erase(machine->boxesForAdding, engine::Ref<Box>(flying));
            machine->isTransferingBox = true;
            // Has to be set along with isTransferingBox: Update takes the flag with an empty
            // flyingBox_ to mean that the box was lost in the air, and clears it.
            machine->flyingBox_ = flying;
            if (BoxesFlightHandler* h = machine->flightHandler.Get()) h->StopBoxesFlight();
        },
        inputAnimationAppearRoot.Get(),
        [self](Box* landed) {
            HangarTransformator* machine = self.Get();
            if (!machine) return;
            machine->boxInProcess = landed;
            machine->isTransferingBox = false;
            machine->flyingBox_.Reset();
            // The time is read on landing, so a step gained during the flight already applies to
            // this box.
            machine->currentProcessingTime = machine->currentData ? machine->currentData->processingTime : -1;
        },
        true, engine::Ease::Linear, false, std::nullopt, false, shouldUseTween);
}

void HangarTransformator::MoveBoxOnBelt() {
    Box* box = boxInProcess.Get();
    if (!box || !inputAnimationAppearRoot || !boxOutputAppearRoot) return;
    // With 1 s left of 4, p is 0.75, which on a path of 8 puts the box 6 units from the entry. The
    // clamp matters when a new step changes the time in mid-run: 3 s left of a new 2 s would give
    // -0.5.
    const float p = std::clamp(1 - currentProcessingTime / currentData->processingTime, 0.0f, 1.0f);
    const engine::Vector3 entry = inputAnimationAppearRoot->position();
    const engine::Vector3 toExit = boxOutputAppearRoot->position() - entry;
    // Normalizing a zero vector gives no usable direction, so with entry and exit at one spot the
    // box stays at the entry.
    const engine::Vector3 direction = glm::length(toExit) > 0 ? glm::normalize(toExit) : engine::Vector3{0, 0, 0};
    box->transform()->SetPosition(entry + direction * p * animationPathLength);

    // After the swap the box is of the output type, so this test stops a second swap. That relies
    // on the input and output types being different.
    if (p < pathFactorForTransformation || box->BoxType() != inputBoxType) return;
    engine::Transform* old = box->transform();
    Box* replacement = SpawnBox(outputBoxType, old->parent());
    // The old box stays on the belt when no replacement can be made, and the swap is tried again
    // on the next move.
    if (!replacement) return;
    replacement->transform()->SetPositionAndRotation(old->position(), old->rotation());
    boxInProcess = replacement;
    engine::Destroy(box->gameObject());
}

void HangarTransformator::FinishBox() {
    currentProcessingTime = -1;
    Box* box = boxInProcess.Get();
    boxInProcess.Reset();
    if (!box) return;
    // Listed as waiting before it is offered, so a refusal needs no further handling:
    // OfferAwaitingBoxes tries all the piles on the next Update, while only the first free one is
    // tried here.
    boxesAwaitList.emplace_back(box);
    if (OfferToPile(FirstFreePile(), box)) std::erase(boxesAwaitList, engine::Ref<Box>(box));
}

}  // namespace game
