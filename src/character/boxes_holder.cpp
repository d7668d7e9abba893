/*
 * Hands boxes from one holder to another on contact. A trigger contact makes the own holder offer
 * its boxes through TryGiveBoxes; the receiver's TryAddBoxes copies them to its pending list and
 * moves them in by flight or by hand. At take-off a box joins the receiver's lists and the giver
 * is told through OnBoxWasGiven, so ownership changes before landing. Both sides keep the partner
 * in currentInteractionObject until the boxes are gone, the run ends or contact is lost. Targets
 * that could not be served yet are remembered and tried again from Update.
 */
#include "character/boxes_holder.h"

#include <algorithm>
#include <string>

#include "character/box.h"
#include "character/boxes_flight_handler.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/cheat_options.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/on_screen_checker.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

template <typename T>
bool Listed(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(),
                       [item](const engine::Ref<T>& r) { return r.Id() == engine::Ref<T>(item).Id(); });
}

// A box listed twice keeps its second entry, unlike with RemoveAll.
template <typename T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    const engine::ObjectId id = engine::Ref<T>(item).Id();
    auto it = std::find_if(list.begin(), list.end(), [id](const engine::Ref<T>& r) { return r.Id() == id; });
    if (it != list.end()) list.erase(it);
}

template <typename T>
void RemoveAll(std::vector<engine::Ref<T>>& list, const T* item) {
    const engine::ObjectId id = engine::Ref<T>(item).Id();
    std::erase_if(list, [id](const engine::Ref<T>& r) { return r.Id() == id; });
}

int CountLive(const BoxesHolderBase::BoxList& list) {
    return int(std::count_if(list.begin(), list.end(), [](const engine::Ref<Box>& b) { return bool(b); }));
}

std::string InstanceId(const engine::Object& object) { return std::to_string(object.GetInstanceId()); }

// The name of the object above `partner`'s own object, or empty.
std::string ParentName(const engine::Object* partner) {
    const auto* component = dynamic_cast<const engine::Component*>(partner);
    const engine::Transform* parent = component ? component->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->name() : std::string();
}

}  // namespace

// ---- PileInteractionController ----

void PileInteractionController::Initialize(BoxesHolderBase* holder) {
    pile = holder;
    PileCollidableLayer = engine::Layers::NameToLayer("PileCollidable");
}

BoxesHolderBase* PileInteractionController::HolderOf(engine::Collider* other) const {
    if (!other || other->gameObject()->layer() != PileCollidableLayer) return nullptr;
    return other->gameObject()->GetComponentInParent<BoxesHolderBase>();
}

void PileInteractionController::OnTriggerEnter(engine::Collider* other) {
    BoxesHolderBase* holder = HolderOf(other);
    if (BoxesHolderBase* own = pile.Get(); own && holder) own->TryGiveBoxes(holder);
}

void PileInteractionController::OnTriggerExit(engine::Collider* other) {
    BoxesHolderBase* holder = HolderOf(other);
    if (BoxesHolderBase* own = pile.Get(); own && holder) own->OnExitPileTrigger(holder);
}

// ---- BoxesHolderBase ----

int BoxesHolderBase::PendingBoxesCount() const { return CountLive(boxesForAdding); }
int BoxesHolderBase::BoxesInTransitionCount() const { return CountLive(boxesInTransition); }
int BoxesHolderBase::LiveBoxesCount() const { return CountLive(currentBoxes); }

bool BoxesHolderBase::Contains(const std::vector<game::BoxHolderType>& types, game::BoxHolderType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

void BoxesHolderBase::Awake() {
    BoxesFlightHandler* handler = gameObject()->AddComponent<BoxesFlightHandler>();
    handler->OnBoxesEnded.Subscribe(this, &BoxesHolderBase::OnBoxesEnded);
    flightHandler = handler;

    PileInteractionController* contacts = interactionHandler.Get();
    if (!contacts) {
        contacts = gameObject()->AddComponent<PileInteractionController>();
        interactionHandler = contacts;
    }
    contacts->Initialize(this);

    // Replaces a condition assigned before this step. The lambda holds a plain pointer to this
    // holder, so a copy of it must not be used after the holder is gone.
    AddBoxCondition = [this](game::BoxType type) { return DefaultAddBoxCondition(type); };

    // A level type that is already set skips the call below, so the on-screen check then depends
    // on a separate Initialize call.
    if (levelType != LevelType::None) return;
    const LevelService* levels = ServiceHub::LevelService();
    if (const LevelController* level = levels ? levels->ActiveLevelController() : nullptr)
        Initialize(level->LevelSettings().levelType);
}

void BoxesHolderBase::OnDestroy() {
    if (BoxesFlightHandler* handler = flightHandler.Get())
        handler->OnBoxesEnded.Unsubscribe(this, &BoxesHolderBase::OnBoxesEnded);
    if (IsItemOnScreenChecker* checker = onScreenChecker.Get())
        checker->OnInsideCameraStateChanged.Unsubscribe(this,
                                                        &BoxesHolderBase::OnScreenChecker_OnInsideCameraStateChanged);
}

// The type limiter comes first; without one the first live box fixes the kind, and a holder with
// no live box takes any kind.
bool BoxesHolderBase::DefaultAddBoxCondition(game::BoxType type) const {
    if (typeLimiter != game::BoxType::None) return type == typeLimiter;
    for (const engine::Ref<Box>& owned : currentBoxes)
        if (const Box* box = owned.Get()) return type == box->BoxType();
    return true;
}

void BoxesHolderBase::Initialize(LevelType type) {
    levelType = type;
    if (!checkOnScreen) return;
    IsItemOnScreenChecker* checker = onScreenChecker.Get();
    if (!checker) {
        checker = gameObject()->AddComponent<IsItemOnScreenChecker>();
        onScreenChecker = checker;
        // Subscribed together with creating the checker, so a second Initialize does not subscribe
        // twice.
        checker->OnInsideCameraStateChanged.Subscribe(this,
                                                      &BoxesHolderBase::OnScreenChecker_OnInsideCameraStateChanged);
    }
    checker->Initialize(1);
    checker->CheckState();
}

void BoxesHolderBase::OnScreenChecker_OnInsideCameraStateChanged(bool isInside) {
    // The handler receives this setting when a run starts, so a change applies from the next run
    // on.
    ShouldUseTween = isInside ? true : !CheatOptions::UseTweenOptimisation;
}

void BoxesHolderBase::Update() {
    LogGoneBoxes();
    // A box destroyed in the air never reports its landing, so its entry has to be dropped here.
    std::erase_if(boxesInTransition, [](const engine::Ref<Box>& b) { return !b; });
    if (shouldManualyAddBoxes && !boxesForAdding.empty()) AddBoxesManualy();
    RetryTargets();
}

void BoxesHolderBase::LogGoneBoxes() const {
    for (const engine::Ref<Box>& box : currentBoxes)
        if (!box) engine::Log::Info(InstanceId(*this) + " What the fuck in: " + gameObject()->name());
}

void BoxesHolderBase::RetryTargets() {
    if (IsBusy() || LiveBoxesCount() == 0) return;
    engine::RemoveDead(possibleTargetsForBoxes);
    // TryGiveBoxes can add to and remove from the target list, so the loop runs over a copy.
    const std::vector<engine::Ref<BoxesHolderBase>> targets = possibleTargetsForBoxes;
    for (const engine::Ref<BoxesHolderBase>& target : targets) {
        BoxesHolderBase* holder = target.Get();
        if (holder && TryGiveBoxes(holder)) break;
    }
}

void BoxesHolderBase::UpdateAddGiveTypes(const std::vector<game::BoxHolderType>& canAddTypes,
                                         const std::vector<game::BoxHolderType>& canGiveTypes) {
    canAddFromTypes = canAddTypes;
    canGiveToTypes = canGiveTypes;
}

void BoxesHolderBase::ClearInteraction() {
    currentInteractionObject.Reset();
    currentGeneralInteractionObject.Reset();
}

// Returns true when the receiver accepted the offer, which does not mean that a box has moved. If
// this holder cannot give now but may give to that type, the pile is remembered for RetryTargets.
bool BoxesHolderBase::TryGiveBoxes(BoxesHolderBase* pile) {
    if (!pile) return false;
    const game::BoxHolderType type = pile->BoxHolderType();
    const bool mayGive = GiveCondition && GiveCondition();
    const bool permitted = Contains(canGiveToTypes, type);
    const bool listed = Listed(possibleTargetsForBoxes, pile);

    if (!IsBusy() && LiveBoxesCount() > 0 && mayGive && permitted) {
        if (!boxesForAdding.empty()) engine::Log::Info("Adding boxes while having pending boxes");
        if (!listed) possibleTargetsForBoxes.emplace_back(pile);
        // The giver's own pending list tracks what is still on offer: OnBoxWasGiven shortens it
        // box by box and closes the contact when no live one is left.
        boxesForAdding.insert(boxesForAdding.end(), currentBoxes.begin(), currentBoxes.end());
        // Set before the call below, in which the first box may already take off and OnBoxWasGiven
        // reads the partner.
        currentInteractionObject = pile;
        currentGeneralInteractionObject = pile;
        LastHolderType = type;

        const BoxList offered = currentBoxes;
        if (pile->TryAddBoxes(this, offered, true, false)) {
            if (Contains(typesToForget, type)) RemoveAll(possibleTargetsForBoxes, pile);
            return true;
        }
        // A refusal undoes the offer, but the pile stays in the target list and is tried again.
        boxesForAdding.clear();
        ClearInteraction();
        LastHolderType = game::BoxHolderType::None;
        return false;
    }

    // A type to forget is not listed again while it is the current partner; otherwise repeated
    // contact would bring back a target already removed above.
    if (mayGive && permitted && !listed && !(Contains(typesToForget, type) && currentInteractionObject == pile))
        possibleTargetsForBoxes.emplace_back(pile);
    return false;
}

// Accepts the offer as a whole; kinds are tested later, box by box, when a flight asks for the
// next one. A pile that is not a holder skips the type check and gets no giver callbacks. With
// immediate adding, or when the run ends at once, the work is finished before this returns.
bool BoxesHolderBase::TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate) {
    BoxesHolderBase* sender = dynamic_cast<BoxesHolderBase*>(pile);
    if (IsBusy()) return false;
    if (sender && !Contains(canAddFromTypes, sender->BoxHolderType())) return false;

    // The giver's list changes while its boxes fly: work on a copy.
    const BoxList offered = allBoxes;
    if (!boxesForAdding.empty()) engine::Log::Info("Adding boxes while having pending boxes");
    for (const engine::Ref<Box>& box : offered)
        if (Listed(currentBoxes, box.Get()) && box) engine::Log::Info("Alarm on adding");

    currentInteractionObject = sender;
    currentGeneralInteractionObject = pile;
    if (sender) LastHolderType = sender->BoxHolderType();

    boxesForAdding.insert(boxesForAdding.end(), offered.begin(), offered.end());
    currentAddingBoxIndex = int(boxesForAdding.size()) - 1;

    if (sender && Listed(possibleTargetsForBoxes, sender) && Contains(typesToForget, sender->BoxHolderType()))
        RemoveAll(possibleTargetsForBoxes, sender);

    if (useAnimation) {
        InitFlightHandler();
    } else {
        shouldManualyAddBoxes = true;
        if (isImmediate) AddBoxesManualy();
    }
    return true;
}

bool BelongsToPlayerCharacter(const engine::Component* component) {
    return component && component->gameObject()->GetComponentInParent<PlayerCharacter>(true) != nullptr;
}

bool BoxesHolderBase::UsesHangarDelay() const {
    const BoxesHolderBase* partner = currentInteractionObject.Get();
    // It is the partner that must belong to the player character, so this has to run after
    // currentInteractionObject is set.
    return levelType == LevelType::Hangar && partner && BelongsToPlayerCharacter(partner);
}

void BoxesHolderBase::InitFlightHandler() {
    BoxesFlightHandler* handler = flightHandler.Get();
    if (!handler) {
        // Not created yet (or its handler is gone): nothing can fly, so the run ends at once.
        OnBoxesEnded();
        return;
    }
    const engine::Ref<BoxesHolderBase> self(this);
    handler->Initialize(
        [self]() -> Box* {
            BoxesHolderBase* holder = self.Get();
            return holder ? holder->GetNewBox() : nullptr;
        },
        [self](Box* box) {
            BoxesHolderBase* holder = self.Get();
            return holder ? holder->GetBoxLocalPosition(box) : engine::Vector3{0, 0, 0};
        },
        [self](Box* box) {
            if (BoxesHolderBase* holder = self.Get()) holder->OnBoxStartedFlight(box);
        },
        boxesFlightRoot.Get(),
        [self](Box* box) {
            if (BoxesHolderBase* holder = self.Get()) holder->OnBoxFlightEnded(box);
        },
        shouldUseYCurve, engine::Ease::Linear, false,
        overrideBoxesFlightTime ? std::optional<float>(boxFlightTime) : std::nullopt, UsesHangarDelay(),
        ShouldUseTween);
}

// Outside a hangar just the last live entry counts, and a refusal ends the run; in a hangar
// refused boxes are skipped. With pending kinds A, B, A and only A accepted, the first case flies
// the last A and stops at B, while the second goes on to the first A.
Box* BoxesHolderBase::GetNewBox() {
    if (levelType != LevelType::Hangar) {
        while (!boxesForAdding.empty() && !boxesForAdding.back()) boxesForAdding.pop_back();
        if (boxesForAdding.empty()) return nullptr;
        Box* box = boxesForAdding.back().Get();
        return Accepts(box->BoxType()) ? box : nullptr;
    }
    return SearchNewBoxDownward();
}

Box* BoxesHolderBase::SearchNewBoxDownward() {
    // Take-offs shorten the list between calls, so the index is pulled back into range. With three
    // entries it starts at 2, returns that box and steps to 1, which is the new last entry after
    // the take-off. A refused entry is passed once and not tested again in this run.
    currentAddingBoxIndex = std::min(currentAddingBoxIndex, int(boxesForAdding.size()) - 1);
    while (currentAddingBoxIndex >= 0) {
        Box* box = boxesForAdding[size_t(currentAddingBoxIndex)].Get();
        --currentAddingBoxIndex;
        if (box && Accepts(box->BoxType())) return box;
    }
    return nullptr;
}

engine::Vector3 BoxesHolderBase::GetBoxLocalPosition(Box* box) {
    (void)box;
    return {0, 0, 0};
}

// Runs when a box leaves for this holder, or from AddBoxesManualy. The box is owned from here on,
// so the counts include boxes still in the air.
void BoxesHolderBase::OnBoxStartedFlight(Box* box) {
    if (!box) return;
    const bool owned = Listed(currentBoxes, box);
    if (owned)
        engine::Log::Info(InstanceId(*this) + "Adding same box: " + ParentName(currentGeneralInteractionObject.Get()));

    RemoveFirst(boxesForAdding, box);
    if (!owned) currentBoxes.emplace_back(box);
    if (!Listed(boxesInTransition, box)) boxesInTransition.emplace_back(box);

    // The giver drops the box after the receiver has listed it, so for a moment it is in both
    // lists.
    if (BoxesHolderBase* giver = currentInteractionObject.Get()) giver->OnBoxWasGiven(box);
    OnBoxesCountUpdated.Raise(CurrentBoxesCount());
}

void BoxesHolderBase::OnBoxWasGiven(Box* box) {
    if (!box) return;
    RemoveAll(currentBoxes, box);
    RemoveAll(boxesForAdding, box);
    // The transfer event needs the partner, so it has to come before ClearInteraction below.
    if (const BoxesHolderBase* receiver = currentInteractionObject.Get()) {
        if (const EventsService* events = ServiceHub::EventsService())
            events->TransferBox(BoxHolderType(), receiver->BoxHolderType());
    }
    if (Listed(boxesInTransition, box)) {
        // Taken while still flying in: its flight to this holder ends here.
        engine::Tween::Kill(box->transform());
        // With tweens off the landing is a scheduled call, which killing tweens does not reach.
        if (Scheduler* scheduler = Scheduler::Instance()) scheduler->UnscheduleAllMethodsOnTarget(box);
        RemoveAll(boxesInTransition, box);
    }
    // Destroyed entries do not count, so the contact closes with the last live box, possibly
    // before the receiver's run has ended.
    if (PendingBoxesCount() == 0) {
        boxesForAdding.clear();
        ClearInteraction();
    }
    OnBoxesCountUpdated.Raise(CurrentBoxesCount());
}

void BoxesHolderBase::OnBoxFlightEnded(Box* box) { RemoveAll(boxesInTransition, box); }

// Ends the run on the receiving side. The giver is told first, since ClearInteraction drops the
// reference to it.
void BoxesHolderBase::OnBoxesEnded() {
    boxesForAdding.clear();
    currentAddingBoxIndex = -1;
    if (BoxesHolderBase* giver = currentInteractionObject.Get()) giver->OnBoxesStoppedAdding(this);
    ClearInteraction();
}

void BoxesHolderBase::OnBoxesStoppedAdding(BoxesHolderBase* holder) {
    // The giver may have closed this contact already and begun one with another holder, which must
    // not be cleared.
    if (!holder || currentInteractionObject != holder) return;
    boxesForAdding.clear();
    ClearInteraction();
}

// Takes the pending boxes last first, passing through the same take-off and landing steps as a
// flight but without its per-box kind test, and then ends the run itself.
void BoxesHolderBase::AddBoxesManualy() {
    while (!boxesForAdding.empty()) {
        // Kept to make sure that the list shrinks on every pass; otherwise the loop would not end.
        const size_t before = boxesForAdding.size();
        Box* box = boxesForAdding.back().Get();
        if (!box) {
            boxesForAdding.pop_back();
            continue;
        }
        box->transform()->SetParent(boxesFlightRoot.Get(), true);
        // Asked for before the box joins currentBoxes, as in a flight, so an override that counts
        // the owned boxes sees the same state either way.
        if (setManualLocalPosition) box->transform()->SetLocalPosition(GetBoxLocalPosition(box));
        OnBoxStartedFlight(box);
        OnBoxFlightEnded(box);
        if (boxesForAdding.size() >= before) boxesForAdding.pop_back();  // an override kept it pending
    }
    OnBoxesEnded();
    shouldManualyAddBoxes = false;
}

void BoxesHolderBase::OnExitPileTrigger(BoxesHolderBase* pile) {
    if (!pile) return;
    if (currentInteractionObject == pile) {
        // Stopping raises no end event, so the lines below do the clean-up on this side. Boxes
        // already in the air still land.
        if (BoxesFlightHandler* handler = flightHandler.Get()) handler->StopBoxesFlight();
        boxesForAdding.clear();
        ClearInteraction();
        currentAddingBoxIndex = -1;
    }
    // Done for a pile that was not the current partner too, so RetryTargets stops offering to it.
    RemoveAll(possibleTargetsForBoxes, pile);
}

// ---- CharacterCollectingController ----

BoxesHolderBase* CharacterCollectingController::PileHolder() const { return characterPile.Get(); }

PileOfBoxes* CharacterCollectingController::Pile() const { return characterPile.Get(); }

// Returns a copy, empty when there is no pile, so test it before calling.
BoxesHolderBase::AddCondition CharacterCollectingController::AddBoxCondition() const {
    const BoxesHolderBase* pile = PileHolder();
    return pile ? pile->AddBoxCondition : BoxesHolderBase::AddCondition();
}

void CharacterCollectingController::Describe(engine::Fields<CharacterCollectingController>& f) {
    f("characterPile", &CharacterCollectingController::characterPile);
}

void CharacterCollectingController::Awake() {
    PileOfBoxes* pile = characterPile.Get();
    if (pile) {
        // The field too: the stack copies it into the property in its own creation step, which may
        // come after this one.
        pile->shouldUseTriggerBoxes = true;
        pile->SetShouldUseTriggerBoxes(true);
    }
    engine::CapsuleCollider* body = gameObject()->GetComponentInChildren<engine::CapsuleCollider>(true);
    capsule = body;
    if (body && pile && pile->PileCollider()) engine::Physics::IgnoreCollision(body, pile->PileCollider());
}

void CharacterCollectingController::OnEnable() {
    BoxesHolderBase* pile = PileHolder();
    if (!pile) return;
    pile->OnBoxesCountUpdated.Subscribe(this, &CharacterCollectingController::Pile_OnBoxesCountUpdated);
    // Remembered so that OnDisable unsubscribes from this pile even if characterPile has changed
    // since.
    subscribedPile_ = pile;
}

void CharacterCollectingController::OnDisable() {
    if (BoxesHolderBase* pile = subscribedPile_.Get())
        pile->OnBoxesCountUpdated.Unsubscribe(this, &CharacterCollectingController::Pile_OnBoxesCountUpdated);
    subscribedPile_.Reset();
}

void CharacterCollectingController::Pile_OnBoxesCountUpdated(int count) {
    // An equal count raises no event, even if the kind has changed.
    if (count == lastBoxesCount) return;
    game::BoxType type = game::BoxType::None;
    // The first live box gives the kind; an empty or missing pile reports None.
    if (const BoxesHolderBase* pile = PileHolder()) {
        for (const engine::Ref<Box>& owned : pile->CurrentBoxes()) {
            if (const Box* box = owned.Get()) {
                type = box->BoxType();
                break;
            }
        }
    }
    const int previous = lastBoxesCount;
    // Stored before the event, so a listener that changes the pile is compared with the new count.
    lastBoxesCount = count;
    if (const EventsService* events = ServiceHub::EventsService())
        events->UpdateBoxesCount(this, previous, count, type);
}

void CharacterCollectingController::UpdateSettings(const SpecialCharacterSettings& settings) {
    engine::CapsuleCollider* body = capsule.Get();
    if (!body) return;
    body->height = settings.colliderHeight;
    if (settings.shouldOverrideWidth) body->radius = settings.colliderWidth;
    // The centre sits at 0.4 of the height, so a height of 2 puts it at 0.8; x and z stay as they
    // are.
    body->center = {body->center.x, 0.4f * settings.colliderHeight, body->center.z};
}

void CharacterCollectingController::UpdateAddBoxCondition(BoxesHolderBase::AddCondition condition) {
    if (BoxesHolderBase* pile = PileHolder()) pile->AddBoxCondition = std::move(condition);
}

}  // namespace game
