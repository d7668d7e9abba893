/*
 * A small state machine drives the worker: Decide performs the action of entering a state,
 * CustomUpdateActions checks on later ticks whether that state is finished, and the two event
 * handlers can change the state in between. storedOrder is what the desk's customer still wants,
 * and the first box of the stack stands for the whole load when a step asks what is carried. A
 * changed state is followed by Decide wherever a new walk or popup has to start.
 */
#include "hangar/reception_worker.h"

#include "character/animation_controller.h"
#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/pile_of_boxes.h"
#include "character/utilizer.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

using State = ReceptionWorker::ReceptionWorkerState;

BoxType FirstBoxOf(const PileOfBoxes* pile) {
    if (!pile || pile->CurrentBoxes().empty()) return BoxType::None;
    const Box* box = pile->CurrentBoxes().front().Get();
    return box ? box->BoxType() : BoxType::None;
}

bool IsEmpty(const PileOfBoxes* pile) { return !pile || pile->CurrentBoxesCount() == 0; }

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

void ReceptionWorker::OnEnable() { Subscribe(); }

void ReceptionWorker::OnDisable() { Unsubscribe(); }

// Each half has its own guard, so the method can be called again, as OnEnable and Initialize do,
// and picks up whichever source was not there before.
void ReceptionWorker::Subscribe() {
    if (!subscribedToEvents_)
        if (HangarEvents* hub = Hub()) {
            hub->OnClientApproachedReception.Subscribe(this, &ReceptionWorker::Events_OnClientApproachedReception);
            subscribedToEvents_ = true;
        }
    if (!subscribedPile_)
        if (PileOfBoxes* stack = Stack()) {
            stack->OnBoxesCountUpdated.Subscribe(this, &ReceptionWorker::Pile_OnBoxesCountUpdated);
            // The stack is remembered so that Unsubscribe detaches from this very object, whatever
            // Stack() returns by then.
            subscribedPile_ = stack;
        }
}

void ReceptionWorker::Unsubscribe() {
    if (subscribedToEvents_)
        if (HangarEvents* hub = Hub())
            hub->OnClientApproachedReception.Unsubscribe(this, &ReceptionWorker::Events_OnClientApproachedReception);
    subscribedToEvents_ = false;
    if (PileOfBoxes* stack = subscribedPile_.Get())
        stack->OnBoxesCountUpdated.Unsubscribe(this, &ReceptionWorker::Pile_OnBoxesCountUpdated);
    subscribedPile_.Reset();
}

void ReceptionWorker::Initialize(UpgradableItem* item) {
    WorkerControllerBase::Initialize(item);
    // An item of another type leaves reception null; the worker then has no desk and its order
    // stays empty.
    reception = dynamic_cast<HangarReception*>(item);
    if (HangarReception* desk = reception.Get())
        if (engine::Transform* point = desk->WorkerTargetPoint()) {
            transform()->SetPosition(point->position());
            if (engine::NavMeshAgent* walker = agent.Get()) walker->Warp(point->position());
        }
    // The stack may have been found only now (a controller added to a built worker).
    Subscribe();
}

void ReceptionWorker::FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* bins) {
    WorkerControllerBase::FillZoneInfo(openedItems, bins);
    currentOrder.clear();
    TakeOrderFromDesk();
    // A worker already in some other state keeps it and just gets the refreshed order; the start
    // below is for the None state with something to deliver.
    if (storedOrder.empty() || currentWorkerState != State::None) return;
    currentWorkerState = StackCount() > 0 && IsOrdered(FirstBoxType()) ? State::GiveOrderToClient : State::ChooseTarget;
    Guarded([this] { Decide(); });
}

void ReceptionWorker::TakeOrderFromDesk() {
    // The order is rebuilt from nothing, so with no desk or no customer order it ends up empty.
    // Lines of one type add up: 2 and 3 become 5.
    storedOrder.clear();
    const HangarReception* desk = reception.Get();
    if (!desk || !desk->CurrentOrder()) return;
    // Lines already delivered (count 0) are no longer wanted.
    for (const HangarCustomer::CustomerOrder& line : *desk->CurrentOrder())
        if (line.count > 0) storedOrder[line.itemType] += line.count;
}

int ReceptionWorker::Wanted(BoxType type) const {
    auto it = storedOrder.find(type);
    return it == storedOrder.end() ? 0 : it->second;
}

bool ReceptionWorker::CollectCondition(BoxType type) const {
    const int count = StackCount();
    if (count >= data.maxBoxesCount) return false;
    // Empty hands may take an ordered type. Once boxes are held, the answer depends on the first
    // box's type and not on the argument: with 3 wanted and room left it is yes at 2 boxes and no
    // at 3.
    if (count == 0) return IsOrdered(type);
    const BoxType first = FirstBoxType();
    return IsOrdered(first) && count < Wanted(first);
}

void ReceptionWorker::Decide() {
    HangarReception* desk = reception.Get();
    switch (currentWorkerState) {
        case State::ChooseTarget:
            ChooseTarget();
            break;
        case State::ThrowBoxes:
            WalkToTrashbin(destinationTarget, desk);
            break;
        case State::GiveOrderToClient:
        case State::ReturnToReception:
            if (desk) WalkTo(destinationTarget, PlaceAt(*desk, desk->WorkerTargetPoint()));
            break;
        case State::AskForHelp:
            ShowNeedHelp(helpPopup);
            break;
        case State::None:
        case State::CollectBoxesType:
        case State::WaitForNewCustomer:
            break;
    }
}

// Setting a state and calling Decide again does not loop, because the states chosen here do not
// lead back to ChooseTarget within Decide.
void ReceptionWorker::ChooseTarget() {
    HangarTransformator* current = currentTargetTransformator.Get();
    const bool currentHasOutput = current && current->OutputBoxesCount() > 0;
    if (StackCount() > 0) {
        const BoxType first = FirstBoxType();
        if (!IsOrdered(first)) {
            currentWorkerState = State::ThrowBoxes;
            Decide();
            return;
        }
        // With 4 wanted and 2 held, the worker goes on collecting while the current transformator
        // has output, and otherwise delivers the 2 first.
        if (!currentHasOutput || StackCount() >= Wanted(first)) {
            currentWorkerState = State::GiveOrderToClient;
            Decide();
            return;
        }
    }
    if (currentHasOutput && IsOrdered(current->OutputBoxType())) {
        GoToPile(current);
        return;
    }
    std::vector<HangarTransformator*> transformators;
    for (UpgradableItem* item : UnlockedItems(UpgradeItemType::Transformator))
        if (auto* machine = dynamic_cast<HangarTransformator*>(item)) transformators.push_back(machine);
    HangarTransformator* found = FindNearest<HangarTransformator>(transformators, [this](HangarTransformator* machine) {
        return machine->OutputBoxesCount() > 0 && IsOrdered(machine->OutputBoxType());
    });
    if (found) {
        currentTargetTransformator = found;
        GoToPile(found);
        // The condition reads storedOrder when it is called, so a later change of the order counts
        // without installing it again.
        canAddBoxCondition = [this](BoxType type) { return CollectCondition(type); };
        UpdateCondition();
        return;
    }
    // Nothing can be fetched now. Arriving at the desk leads back to ChooseTarget, so the worker
    // keeps looking for new output this way.
    currentWorkerState = State::ReturnToReception;
    Decide();
}

void ReceptionWorker::GoToPile(HangarTransformator* transformator) {
    targetPile = transformator->GetNearestNotEmptyPilePosition(AgentPosition());
    // If no pile was found the state is still set, and the next tick treats the null pile as empty
    // and chooses again.
    if (const PileOfBoxes* pile = targetPile.Get()) WalkTo(destinationTarget, pile->transform()->position());
    currentWorkerState = State::CollectBoxesType;
}

void ReceptionWorker::CustomUpdateActions() {
    if (currentWorkerState != State::ChooseTarget && currentWorkerState != State::WaitForNewCustomer &&
        currentWorkerState != State::AskForHelp)
        WorkerControllerBase::CustomUpdateActions();
    // Deliveries shrink the desk's order, so it is read again on each tick. Once it is empty it
    // stays so until a client approaches or FillZoneInfo runs.
    if (!storedOrder.empty()) TakeOrderFromDesk();
    const HangarReception* desk = reception.Get();
    switch (currentWorkerState) {
        case State::None:
        case State::WaitForNewCustomer:
            if (desk && desk->IsMaxCapacityReached()) {
                currentWorkerState = State::AskForHelp;
                Decide();
            }
            break;
        case State::ThrowBoxes:
            if (StackCount() == 0) {
                currentWorkerState = State::ReturnToReception;
                Decide();
            }
            break;
        case State::CollectBoxesType: {
            const PileOfBoxes* pile = targetPile.Get();
            const HangarTransformator* machine = currentTargetTransformator.Get();
            if (IsEmpty(pile) || !machine) {
                currentWorkerState = State::ChooseTarget;
                Decide();
                break;
            }
            const bool outputOrdered = IsOrdered(machine->OutputBoxType());
            const BoxType offered = FirstBoxOf(pile);
            // The worker stays at the pile while the machine's output is ordered, the load has
            // room and the offered box matches what is held.
            if (outputOrdered && CollectCondition(offered) && (StackCount() == 0 || FirstBoxType() == offered)) break;
            currentWorkerState = outputOrdered ? State::GiveOrderToClient : State::ThrowBoxes;
            Decide();
            break;
        }
        case State::GiveOrderToClient:
            // With 5 wanted and 3 brought, 2 remain once the stack is empty and another trip
            // begins. Boxes left over when the order is complete stay on the stack until the next
            // customer's order decides about them.
            if (StackCount() == 0) {
                if (storedOrder.empty()) {
                    currentWorkerState = State::WaitForNewCustomer;
                } else {
                    currentWorkerState = State::ChooseTarget;
                    Decide();
                }
            } else if (!storedOrder.empty() && !IsOrdered(FirstBoxType())) {
                currentWorkerState = State::ThrowBoxes;
                Decide();
            }
            break;
        case State::ReturnToReception:
            if (HasArrived(destinationTarget)) {
                currentWorkerState = State::ChooseTarget;
                Decide();
            }
            break;
        case State::ChooseTarget:
        case State::AskForHelp:
            break;
    }
}

void ReceptionWorker::Pile_OnBoxesCountUpdated(int amount) {
    Guarded([&] {
        const int previous = previousBoxesAmount;
        // The amount is stored before the early return, so a falling count lowers the mark against
        // which the next rise is measured.
        previousBoxesAmount = amount;
        if (amount <= previous) return;
        const HangarTransformator* machine = currentTargetTransformator.Get();
        if (!machine) return;
        const BoxType type = machine->OutputBoxType();
        currentOrder[type] = amount;
        // A type no longer ordered counts as satisfied: the next decision throws the boxes away.
        const bool satisfied = !IsOrdered(type) || amount >= Wanted(type);
        // A worker already delivering is left alone, which avoids starting the same walk again.
        if (satisfied && currentWorkerState != State::GiveOrderToClient) {
            currentWorkerState = State::GiveOrderToClient;
            Decide();
        }
    });
}

void ReceptionWorker::Events_OnClientApproachedReception(HangarReception* desk) {
    // The event carries the desk it is about, and approaches at other desks are ignored.
    if (!desk || desk != reception.Get()) return;
    Guarded([this] {
        TakeOrderFromDesk();
        // The help has to be hidden before the state that tells of it is overwritten.
        if (currentWorkerState == State::AskForHelp) HideHelp();
        currentWorkerState =
            StackCount() > 0 && IsOrdered(FirstBoxType()) ? State::GiveOrderToClient : State::ChooseTarget;
        Decide();
    });
}

void ReceptionWorker::HideHelp() {
    if (const AnimationController* driver = animationController.Get())
        SetCustomAnimationState(driver->NeedHelpBool, false);
    if (engine::GameObject* popup = helpPopup.Get()) engine::Destroy(popup);
    helpPopup.Reset();
}

}  // namespace game
