// UnloadingZoneWorker: the hired shelf stacker of an unloading bay. It carries boxes of the bay's
// type from the bay's piles to the zone's shelves that still have room (and that the bay may serve),
// and waits at its bay when no shelf can take anything. Its stack takes from piles only and gives
// to shelves only (holder role ShelfWorker).
//
// Decisions run every 0.1 s (WorkerControllerBase). Main thread only.
#pragma once

#include "hangar/worker_controller_base.h"
#include "platform/json/enum_traits.h"

namespace game {

class HangarShelf;
class UnloadingArea;

class UnloadingZoneWorker : public WorkerControllerBase {
public:
    enum class UnloadingWorkerState : int {
        None = 0,
        ChooseTargetToCollect = 1,
        ChooseTargetToGive = 2,
        ReturnToWaitPoint = 3,
        CollectingBoxes = 4,
        GiveBoxesToShelf = 5,
    };

    engine::Ref<UnloadingArea> targetArea;
    engine::Ref<PileOfBoxes> targetPile;
    engine::Ref<HangarShelf> targetShelf;
    UnloadingWorkerState currentWorkerState = UnloadingWorkerState::None;
    engine::Vector3 destinationTarget{0, 0, 0};

    void CustomUpdateActions() override;
    void Initialize(UpgradableItem* item) override;
    void FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* trashbins) override;

    // Runs the current state's entry action.
    void Decide();
    // The stacker condition.
    bool StackerCondition(BoxType type) const;
    // The bay may serve the shelf and the shelf can take boxes.
    bool IsAllowedShelf(const HangarShelf* shelf) const;

    static void Describe(engine::Fields<UnloadingZoneWorker>& f) { f.Inherit<WorkerControllerBase>(); }

private:
    HangarShelf* NearestAllowedShelf() const;
    // What the target shelf still misses (0 without one).
    int ShelfMissing() const;
    bool CanShelfTake() const;
};
ENGINE_ENUM(UnloadingZoneWorker::UnloadingWorkerState, None, ChooseTargetToCollect, ChooseTargetToGive,
            ReturnToWaitPoint, CollectingBoxes, GiveBoxesToShelf)

}  // namespace game
