// ReceptionWorker: the hired receptionist of a reception desk. It reads the open order of the
// customer at its desk, fetches boxes of an ordered type from the output piles of the zone's
// transformators, brings them to its place at the desk (its stack hands them to the customer by
// contact), throws unwanted boxes into the nearest trash bin, and asks for help with a bubble while
// its desk is full of uncollected money.
//
// While enabled it hears HangarEvents.OnClientApproachedReception and its stack's count changes.
// Decisions run every 0.1 s (WorkerControllerBase). Main thread only.
#pragma once

#include <map>

#include "hangar/worker_controller_base.h"
#include "platform/json/enum_traits.h"

namespace game {

class HangarReception;
class HangarTransformator;

class ReceptionWorker : public WorkerControllerBase {
public:
    enum class ReceptionWorkerState : int {
        None = 0,
        ChooseTarget = 1,
        ThrowBoxes = 2,
        CollectBoxesType = 3,
        GiveOrderToClient = 4,
        WaitForNewCustomer = 5,
        AskForHelp = 6,
        ReturnToReception = 7,
    };
    using Order = std::map<BoxType, int>;

    Order storedOrder;
    Order currentOrder;
    engine::Ref<HangarReception> reception;
    engine::Ref<HangarTransformator> currentTargetTransformator;
    engine::Ref<PileOfBoxes> targetPile;
    ReceptionWorkerState currentWorkerState = ReceptionWorkerState::None;
    engine::Vector3 destinationTarget{0, 0, 0};
    int previousBoxesAmount = 0;
    engine::Ref<engine::GameObject> helpPopup;

    void OnEnable() override;
    void OnDisable() override;

    void CustomUpdateActions() override;
    void Initialize(UpgradableItem* item) override;
    void FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* trashbins) override;

    // Runs the current state's entry action.
    void Decide();
    // The collect condition installed when a transformator is chosen.
    bool CollectCondition(BoxType type) const;

    void Events_OnClientApproachedReception(HangarReception* desk);
    void Pile_OnBoxesCountUpdated(int amount);

    static void Describe(engine::Fields<ReceptionWorker>& f) { f.Inherit<WorkerControllerBase>(); }

private:
    void ChooseTarget();
    void GoToPile(HangarTransformator* transformator);
    void TakeOrderFromDesk();
    void HideHelp();
    bool IsOrdered(BoxType type) const { return storedOrder.count(type) > 0; }
    int Wanted(BoxType type) const;
    void Subscribe();
    void Unsubscribe();

    engine::Ref<PileOfBoxes> subscribedPile_;
    bool subscribedToEvents_ = false;
};
ENGINE_ENUM(ReceptionWorker::ReceptionWorkerState, None, ChooseTarget, ThrowBoxes, CollectBoxesType, GiveOrderToClient,
            WaitForNewCustomer, AskForHelp, ReturnToReception)

}  // namespace game
