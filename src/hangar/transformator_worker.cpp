/*
 * Drives the worker as a state machine in two halves: Decide performs the action a state starts
 * with, and CustomUpdateActions checks on each decision step whether that state is finished.
 * Whoever changes currentWorkerState must call Decide afterwards if the new state has an entry
 * action; WaitForTransformatorIsEmpty has none, so it is set alone. ChooseTarget picks a source,
 * starts the walk and installs the condition that limits the stack. The state, nearestShelf,
 * nearestArea and targetPile carry that choice from one step to the next.
 */
#include "hangar/transformator_worker.h"

#include <algorithm>

#include "character/animation_controller.h"
#include "character/box.h"
#include "character/pile_of_boxes.h"
#include "character/utilizer.h"
#include "hangar/hangar_shelf.h"
#include "hangar/hangar_transformator.h"
#include "hangar/unloading_area.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

using State = TransformatorWorker::TransformatorWorkerState;

// The last element of the pile is its top. A null pile, an empty pile and a top box that no longer
// exists all give None.
BoxType TopBoxOf(const PileOfBoxes* pile) {
    if (!pile || pile->CurrentBoxes().empty()) return BoxType::None;
    const Box* box = pile->CurrentBoxes().back().Get();
    return box ? box->BoxType() : BoxType::None;
}

// Keeps the list order and drops items of another type, null ones included. The pointers are
// borrowed, so the result is for immediate use.
template <typename T>
std::vector<T*> ItemsOf(const std::vector<UpgradableItem*>& items) {
    std::vector<T*> out;
    for (UpgradableItem* item : items)
        if (auto* typed = dynamic_cast<T*>(item)) out.push_back(typed);
    return out;
}

}  // namespace

void TransformatorWorker::Initialize(UpgradableItem* item) {
    WorkerControllerBase::Initialize(item);
    // An item of another kind leaves the reference null, and the methods below check for that.
    transformator = dynamic_cast<HangarTransformator*>(item);
    if (HangarTransformator* machine = transformator.Get())
        if (engine::Transform* point = machine->WorkerTargetPoint()) {
            // Both the transform and the agent are moved, so that the agent's own position agrees
            // with the place beside the machine.
            transform()->SetPosition(point->position());
            if (engine::NavMeshAgent* walker = agent.Get()) walker->Warp(point->position());
        }
}

void TransformatorWorker::FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* bins) {
    WorkerControllerBase::FillZoneInfo(openedItems, bins);
    // The base call has stored the zone's items by now, which the search started by Decide needs.
    // Without a machine CanTransformatorTake is false, so the worker starts out waiting.
    currentWorkerState = CanTransformatorTake() ? State::ChooseTarget : State::WaitForTransformatorIsEmpty;
    Guarded([this] { Decide(); });
}

bool TransformatorWorker::CanTransformatorTake() const {
    const HangarTransformator* machine = transformator.Get();
    return machine && machine->CanAddBoxes();
}

BoxType TransformatorWorker::InputType() const {
    const HangarTransformator* machine = transformator.Get();
    return machine ? machine->InputBoxType() : BoxType::None;
}

// Stops the stack at the smaller of the worker's limit and the machine's need. With maxBoxesCount
// 5 and NeededBoxesCount 3, boxes are accepted at counts 0, 1 and 2 and refused at 3. The first
// box is accepted without asking the machine's need.
bool TransformatorWorker::FeedCondition(BoxType type) const {
    const int count = StackCount();
    if (count >= data.maxBoxesCount) return false;
    if (type != InputType()) return false;
    if (count == 0) return true;
    const HangarTransformator* machine = transformator.Get();
    return machine && count < machine->NeededBoxesCount();
}

// Without a custom list every source is allowed; with one, only the listed objects are, so an
// empty custom list allows none.
bool TransformatorWorker::IsAllowedSource(const engine::Component* source) const {
    const HangarTransformator* machine = transformator.Get();
    if (!machine || !machine->CustomSoures()) return true;
    const auto& sources = machine->PossibleBoxSources();
    return std::any_of(sources.begin(), sources.end(), [&](const auto& allowed) { return allowed.Get() == source; });
}

void TransformatorWorker::AskForHelp() {
    // A second alarm keeps the state to go back to.
    if (currentWorkerState == State::AskForHelp) return;
    // ReturnToWork restores this state: a worker alarmed in ThrowBoxes goes back to ThrowBoxes.
    lastWorkerState = currentWorkerState;
    currentWorkerState = State::AskForHelp;
    Guarded([this] { Decide(); });
}

void TransformatorWorker::ReturnToWork() {
    // Without a running alarm lastWorkerState may be stale, so nothing is restored.
    if (currentWorkerState != State::AskForHelp) return;
    if (const AnimationController* driver = animationController.Get())
        SetCustomAnimationState(driver->NeedHelpBool, false);
    if (engine::GameObject* popup = helpPopup.Get()) engine::Destroy(popup);
    helpPopup.Reset();
    // The state is restored before Decide, which acts on currentWorkerState; the other way round
    // it would show the help bubble again.
    currentWorkerState = lastWorkerState;
    Guarded([this] { Decide(); });
}

void TransformatorWorker::Decide() {
    HangarTransformator* machine = transformator.Get();
    switch (currentWorkerState) {
        case State::ChooseTarget:
            ChooseTarget();
            break;
        case State::PlaceBoxesInTransformator:
            if (machine && machine->InputAreaRoot()) WalkTo(destinationTarget, machine->InputAreaRoot()->position());
            break;
        case State::ThrowBoxes:
            WalkToTrashbin(destinationTarget, machine);
            break;
        case State::ReturnToTransformator:
            if (machine) WalkTo(destinationTarget, PlaceAt(*machine, machine->WorkerTargetPoint()));
            break;
        case State::AskForHelp:
            ShowNeedHelp(helpPopup);
            break;
        // These states have no entry action: collecting starts its walk inside ChooseTarget, and
        // waiting ends in CustomUpdateActions.
        case State::None:
        case State::CollectBoxesType:
        case State::WaitForTransformatorIsEmpty:
            break;
    }
}

// Each path through here leaves the ChooseTarget state, for ThrowBoxes, PlaceBoxesInTransformator,
// CollectBoxesType or ReturnToTransformator. The nested Decide calls therefore end after one more
// level.
void TransformatorWorker::ChooseTarget() {
    const BoxType input = InputType();
    if (StackCount() > 0) {
        // The first box stands for the whole stack.
        if (FirstBoxType() != input) {
            currentWorkerState = State::ThrowBoxes;
            Decide();
            return;
        }
        // With the right boxes in hand, a missing condition or one that refuses another box means
        // the load is complete. If it still accepts one, the search below tops up the stack.
        if (!canAddBoxCondition || !canAddBoxCondition(input)) {
            currentWorkerState = State::PlaceBoxesInTransformator;
            Decide();
            return;
        }
    }
    // The condition reads the stack and the machine at every call, so a change in the machine's
    // need counts at once, even halfway through collecting.
    const auto feed = [this](BoxType type) { return FeedCondition(type); };
    HangarShelf* shelf = FindNearest<HangarShelf>(
        ItemsOf<HangarShelf>(UnlockedItems(UpgradeItemType::Shelf)), [&](HangarShelf* candidate) {
            return candidate->CurrentBoxes() > 0 && candidate->TypeLimiter() == input && IsAllowedSource(candidate);
        });
    if (shelf && shelf->gameObject()->activeInHierarchy()) {
        nearestShelf = shelf;
        // Forgetting the bay makes a later choice of the same bay count as new, which installs the
        // condition again. Clearing the pile leaves the shelf as the single source.
        nearestArea.Reset();
        targetPile.Reset();
        if (engine::Transform* point = shelf->TargetGivePoint()) WalkTo(destinationTarget, point->position());
        else WalkTo(destinationTarget, shelf->transform()->position());
        currentWorkerState = State::CollectBoxesType;
        canAddBoxCondition = feed;
        UpdateCondition();
        return;
    }
    UnloadingArea* area = FindNearest<UnloadingArea>(
        ItemsOf<UnloadingArea>(UnlockedItems(UpgradeItemType::UnloadingArea)), [&](UnloadingArea* candidate) {
            return candidate->CurrentBoxesCount() > 0 && candidate->InputBoxType() == input &&
                   IsAllowedSource(candidate);
        });
    if (!area) {
        // With no source the worker walks back. On arrival, if the machine has room,
        // ResumeWithRoom starts a new search or delivers what is in hand.
        currentWorkerState = State::ReturnToTransformator;
        Decide();
        return;
    }
    nearestShelf.Reset();
    // For the bay already in use only the pile and the walk are renewed; its condition was
    // installed when it was first chosen.
    if (area == nearestArea.Get()) {
        GoToAreaPile(area);
        return;
    }
    nearestArea = area;
    GoToAreaPile(area);
    canAddBoxCondition = feed;
    UpdateCondition();
}

void TransformatorWorker::GoToAreaPile(UnloadingArea* area) {
    // The nearest pile can change as piles run empty, so it is looked up on each visit. If none is
    // found no walk starts, and the next step sees an empty source and chooses again.
    targetPile = area->GetNearestNotEmptyPilePosition(AgentPosition());
    if (const PileOfBoxes* pile = targetPile.Get()) WalkTo(destinationTarget, pile->transform()->position());
    currentWorkerState = State::CollectBoxesType;
}

void TransformatorWorker::ResumeWithRoom() {
    // The box type is not checked here: the next step in PlaceBoxesInTransformator sends a wrong
    // load on to ThrowBoxes.
    currentWorkerState = StackCount() == 0 ? State::ChooseTarget : State::PlaceBoxesInTransformator;
    Decide();
}

void TransformatorWorker::CustomUpdateActions() {
    if (currentWorkerState != State::ChooseTarget && currentWorkerState != State::WaitForTransformatorIsEmpty &&
        currentWorkerState != State::AskForHelp)
        WorkerControllerBase::CustomUpdateActions();
    // Read once after the base step, so all the checks of this step use the same answer.
    const bool canTake = CanTransformatorTake();
    switch (currentWorkerState) {
        case State::PlaceBoxesInTransformator:
            // The machine takes the boxes itself, so this state only watches the stack: an empty
            // one means the delivery is done.
            if (StackCount() > 0) {
                if (!canTake) {
                    currentWorkerState = State::WaitForTransformatorIsEmpty;
                } else if (FirstBoxType() != InputType()) {
                    currentWorkerState = State::ThrowBoxes;
                    Decide();
                }
            } else if (canTake) {
                currentWorkerState = State::ChooseTarget;
                Decide();
            } else {
                currentWorkerState = State::WaitForTransformatorIsEmpty;
            }
            break;
        case State::CollectBoxesType: {
            const HangarShelf* shelf = nearestShelf.Get();
            const PileOfBoxes* pile = targetPile.Get();
            // A set shelf takes precedence over the pile. A pile that is null or no longer exists
            // counts as empty.
            const bool sourceEmpty = shelf ? shelf->CurrentBoxes() == 0 : !pile || pile->CurrentBoxesCount() == 0;
            if (sourceEmpty) {
                currentWorkerState = State::ChooseTarget;
                Decide();
            } else if (canTake) {
                // The stack accepts no more of what this source offers, so the load is delivered
                // even though the source still has boxes.
                if (!StackTakes(shelf ? shelf->TypeLimiter() : TopBoxOf(pile))) {
                    currentWorkerState = State::PlaceBoxesInTransformator;
                    Decide();
                }
            } else {
                // The machine filled up during the trip. Boxes already in hand are kept and
                // delivered once there is room.
                currentWorkerState = State::ReturnToTransformator;
                Decide();
            }
            break;
        }
        case State::WaitForTransformatorIsEmpty:
            if (canTake) ResumeWithRoom();
            break;
        case State::ThrowBoxes:
            // The state lasts until the whole stack is gone, so the next search starts with empty
            // hands.
            if (StackCount() == 0) {
                currentWorkerState = canTake ? State::ChooseTarget : State::ReturnToTransformator;
                Decide();
            }
            break;
        case State::ReturnToTransformator:
            if (!HasArrived(destinationTarget)) break;
            if (canTake) {
                ResumeWithRoom();
            } else {
                currentWorkerState = State::WaitForTransformatorIsEmpty;
                // Waiting starts beside the machine, so the worker is turned from its standing
                // point toward the input.
                if (const HangarTransformator* machine = transformator.Get())
                    if (const engine::Transform* input = machine->InputAreaRoot())
                        TurnPartlyToward(input->position() - transform()->position());
            }
            break;
        case State::ChooseTarget:
        case State::AskForHelp:
        case State::None:
            break;
    }
}

}  // namespace game
