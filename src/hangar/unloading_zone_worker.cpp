/*
 * Runs a shelf stacker as a small state machine that two methods share. Decide() carries out the
 * entry action of the current state and passes through the two choice states until it reaches one
 * that walks or waits. CustomUpdateActions() then watches the walk or the box transfer on later
 * ticks, switches the state and calls Decide() again. Both work on targetShelf, targetPile and
 * destinationTarget. Initialize() binds the bay and the stack rules, and FillZoneInfo() picks the
 * first shelf and starts the machine, so it needs the bay to be bound first.
 */
#include "hangar/unloading_zone_worker.h"

#include <algorithm>

#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/pile_of_boxes.h"
#include "hangar/hangar_shelf.h"
#include "hangar/unloading_area.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

using State = UnloadingZoneWorker::UnloadingWorkerState;

// The back of the list counts as the top. A missing pile, an empty one and a dead box reference
// all give None.
BoxType TopBoxOf(const PileOfBoxes* pile) {
    if (!pile || pile->CurrentBoxes().empty()) return BoxType::None;
    const Box* box = pile->CurrentBoxes().back().Get();
    return box ? box->BoxType() : BoxType::None;
}

bool IsEmpty(const PileOfBoxes* pile) { return !pile || pile->CurrentBoxesCount() == 0; }

}  // namespace

void UnloadingZoneWorker::Initialize(UpgradableItem* item) {
    WorkerControllerBase::Initialize(item);
    targetArea = dynamic_cast<UnloadingArea*>(item);
    UnloadingArea* area = targetArea.Get();
    PileOfBoxes* stack = Stack();
    // StackerCondition() compares box types with this limiter, so the limiter is what ties the
    // stack to the bay's box type.
    if (area && stack) stack->SetTypeLimiter(area->InputBoxType());
    if (area)
        if (engine::Transform* point = area->WorkerTargetPoint()) {
            transform()->SetPosition(point->position());
            if (engine::NavMeshAgent* walker = agent.Get()) walker->Warp(point->position());
        }
    // The lambda holds a raw this, so it may be called only while the worker exists.
    canAddBoxCondition = [this](BoxType type) { return StackerCondition(type); };
    UpdateCondition();
    if (stack) {
        stack->SetBoxHolderType(BoxHolderType::ShelfWorker);
        stack->UpdateAddGiveTypes({BoxHolderType::Pile}, {BoxHolderType::Shelf});
    }
}

// The result is negative when the shelf holds more than its target: target 10 with 12 boxes gives
// -2. Callers therefore compare with <= or < and do not test for zero.
int UnloadingZoneWorker::ShelfMissing() const {
    const HangarShelf* shelf = targetShelf.Get();
    return shelf ? shelf->TargetBoxesCount() - shelf->CurrentBoxes() : 0;
}

bool UnloadingZoneWorker::CanShelfTake() const {
    const HangarShelf* shelf = targetShelf.Get();
    return shelf && shelf->CanAddBoxes();
}

// Boxes already carried count against the shelf's gap. With a maximum of 4 and a shelf missing 3,
// a worker carrying 2 may take another (2 < 4 and 2 < 3), but one carrying 3 may not.
bool UnloadingZoneWorker::StackerCondition(BoxType type) const {
    const int count = StackCount();
    if (count >= data.maxBoxesCount) return false;
    const PileOfBoxes* stack = Stack();
    if (!stack || type != stack->TypeLimiter()) return false;
    if (!targetShelf) return false;
    return count < ShelfMissing();
}

// Without custom targets the shelf's own capacity decides. With custom targets and an empty list,
// no shelf is allowed.
bool UnloadingZoneWorker::IsAllowedShelf(const HangarShelf* shelf) const {
    if (!shelf) return false;
    const UnloadingArea* area = targetArea.Get();
    if (area && area->CustomTargets()) {
        const auto& targets = area->PossibleBoxTargets();
        if (std::none_of(targets.begin(), targets.end(), [&](const auto& allowed) { return allowed.Get() == shelf; }))
            return false;
    }
    return shelf->CanAddBoxes();
}

HangarShelf* UnloadingZoneWorker::NearestAllowedShelf() const {
    std::vector<HangarShelf*> shelves;
    for (UpgradableItem* item : UnlockedItems(UpgradeItemType::Shelf))
        if (auto* shelf = dynamic_cast<HangarShelf*>(item)) shelves.push_back(shelf);
    return FindNearest<HangarShelf>(shelves, [this](HangarShelf* shelf) { return IsAllowedShelf(shelf); });
}

void UnloadingZoneWorker::FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* bins) {
    WorkerControllerBase::FillZoneInfo(openedItems, bins);
    // Waiting at the bay is the default. The state changes only when an allowed shelf is found,
    // since collecting without one has no destination.
    currentWorkerState = State::ReturnToWaitPoint;
    if (!UnlockedItems(UpgradeItemType::Shelf).empty())
        if (HangarShelf* shelf = NearestAllowedShelf()) {
            targetShelf = shelf;
            currentWorkerState = State::ChooseTargetToCollect;
        }
    Guarded([this] { Decide(); });
}

// The recursion ends because the choice states cannot bounce between each other: collecting falls
// back to giving only without a shelf, and giving returns to collecting only with one.
void UnloadingZoneWorker::Decide() {
    switch (currentWorkerState) {
        case State::ChooseTargetToCollect: {
            if (!targetShelf) {
                currentWorkerState = State::ChooseTargetToGive;
                Decide();
                return;
            }
            // The load already covers the gap, for example 3 missing and 3 carried, so the worker
            // delivers before fetching more.
            if (ShelfMissing() - StackCount() <= 0) {
                currentWorkerState = State::GiveBoxesToShelf;
                Decide();
                return;
            }
            // A pile that still has boxes is kept, and no new nearest pile is searched for.
            if (!IsEmpty(targetPile.Get())) {
                currentWorkerState = State::CollectingBoxes;
                Decide();
                return;
            }
            UnloadingArea* area = targetArea.Get();
            if (area && area->CurrentBoxesCount() > 0) {
                targetPile = area->GetNearestNotEmptyPilePosition(AgentPosition());
                // The state is set even if no pile came back. The next update sees a null pile as
                // empty and chooses again.
                currentWorkerState = State::CollectingBoxes;
                if (const PileOfBoxes* pile = targetPile.Get())
                    WalkTo(destinationTarget, pile->transform()->position());
                return;
            }
            // The bay has run dry. Boxes still on the stack stay there, and on arrival at the wait
            // point ChooseTargetToGive sends the worker to the shelf with them.
            currentWorkerState = State::ReturnToWaitPoint;
            Decide();
            return;
        }
        case State::ChooseTargetToGive: {
            const HangarShelf* shelf = targetShelf.Get();
            // The current shelf is kept until it is lost or has reached its target. A search
            // without a result clears targetShelf, which leads to the wait point below.
            if ((!shelf || shelf->CurrentBoxes() >= shelf->TargetBoxesCount()) &&
                !UnlockedItems(UpgradeItemType::Shelf).empty())
                targetShelf = NearestAllowedShelf();
            if (!targetShelf) {
                currentWorkerState = State::ReturnToWaitPoint;
                Decide();
                return;
            }
            currentWorkerState = StackCount() == 0 ? State::ChooseTargetToCollect : State::GiveBoxesToShelf;
            Decide();
            return;
        }
        case State::ReturnToWaitPoint:
            if (const UnloadingArea* area = targetArea.Get())
                WalkTo(destinationTarget, PlaceAt(*area, area->WorkerTargetPoint()));
            return;
        case State::CollectingBoxes:
            if (const PileOfBoxes* pile = targetPile.Get()) WalkTo(destinationTarget, pile->transform()->position());
            return;
        case State::GiveBoxesToShelf:
            if (const HangarShelf* shelf = targetShelf.Get())
                WalkTo(destinationTarget, PlaceAt(*shelf, shelf->TargetGivePoint()));
            return;
        case State::None:
            return;
    }
}

void UnloadingZoneWorker::CustomUpdateActions() {
    if (currentWorkerState != State::ChooseTargetToCollect && currentWorkerState != State::ChooseTargetToGive)
        WorkerControllerBase::CustomUpdateActions();
    switch (currentWorkerState) {
        case State::ReturnToWaitPoint:
            if (HasArrived(destinationTarget)) {
                // If there is still no work, Decide() puts the state back to waiting, so a worker
                // standing at the bay asks again on later updates.
                currentWorkerState = State::ChooseTargetToGive;
                Decide();
                if (const UnloadingArea* area = targetArea.Get())
                    if (const engine::Transform* point = area->WorkerTargetPoint()) TurnPartlyToward(point->forward());
            }
            break;
        case State::GiveBoxesToShelf:
            if (StackCount() > 0) {
                // The shelf can fill up while boxes remain on the stack, so another shelf is
                // looked for.
                if (!CanShelfTake()) {
                    currentWorkerState = State::ChooseTargetToGive;
                    Decide();
                }
            } else {
                currentWorkerState = CanShelfTake() ? State::ChooseTargetToCollect : State::ReturnToWaitPoint;
                Decide();
            }
            break;
        case State::CollectingBoxes: {
            const PileOfBoxes* pile = targetPile.Get();
            if (IsEmpty(pile)) {
                currentWorkerState = State::ChooseTargetToCollect;
            } else if (!CanShelfTake()) {
                currentWorkerState = State::ChooseTargetToGive;
            } else if (StackerCondition(TopBoxOf(pile))) {
                // Loading is still in progress. Leaving here skips Decide(), so the walk is not
                // ordered again on this tick.
                break;
            } else {
                currentWorkerState = State::GiveBoxesToShelf;
            }
            Decide();
            break;
        }
        case State::ChooseTargetToCollect:
        case State::ChooseTargetToGive:
        case State::None:
            break;
    }
}

}  // namespace game
