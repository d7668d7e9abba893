// TransformatorWorker: the hired feeder of a transformator. It fetches boxes of the machine's input
// type from the zone's shelves (searched first) or unloading bays, walks them to the machine's input
// (which takes them by contact), throws wrong boxes into the nearest trash bin, and waits beside the
// machine while it is full. A fire at its machine calls AskForHelp (it stops, shows the help bubble
// and makes no decisions) and ReturnToWork when it is out.
//
// Decisions run every 0.1 s (WorkerControllerBase). Main thread only.
#pragma once

#include "hangar/worker_controller_base.h"
#include "platform/json/enum_traits.h"

namespace game {

class HangarShelf;
class HangarTransformator;
class UnloadingArea;

class TransformatorWorker : public WorkerControllerBase {
public:
    enum class TransformatorWorkerState : int {
        None = 0,
        ChooseTarget = 1,
        PlaceBoxesInTransformator = 2,
        CollectBoxesType = 3,
        WaitForTransformatorIsEmpty = 5,
        ThrowBoxes = 6,
        ReturnToTransformator = 7,
        AskForHelp = 8,
    };

    engine::Ref<HangarTransformator> transformator;
    engine::Ref<UnloadingArea> nearestArea;
    engine::Ref<HangarShelf> nearestShelf;
    engine::Ref<PileOfBoxes> targetPile;
    TransformatorWorkerState currentWorkerState = TransformatorWorkerState::None;
    TransformatorWorkerState lastWorkerState = TransformatorWorkerState::None;
    engine::Vector3 destinationTarget{0, 0, 0};
    engine::Ref<engine::GameObject> helpPopup;

    void CustomUpdateActions() override;
    void Initialize(UpgradableItem* item) override;
    void FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* trashbins) override;

    // The fire at the machine: stop and ask for help / go back to the remembered state.
    void AskForHelp();
    void ReturnToWork();

    // Runs the current state's entry action.
    void Decide();
    // The feed condition installed when a source is chosen.
    bool FeedCondition(BoxType type) const;

    static void Describe(engine::Fields<TransformatorWorker>& f) { f.Inherit<WorkerControllerBase>(); }

private:
    void ChooseTarget();
    void GoToAreaPile(UnloadingArea* area);
    // Empty stack -> ChooseTarget, boxes -> PlaceBoxesInTransformator.
    void ResumeWithRoom();
    bool CanTransformatorTake() const;
    BoxType InputType() const;
    bool IsAllowedSource(const engine::Component* source) const;
};
ENGINE_ENUM(TransformatorWorker::TransformatorWorkerState, None, ChooseTarget, PlaceBoxesInTransformator,
            CollectBoxesType, WaitForTransformatorIsEmpty, ThrowBoxes, ReturnToTransformator, AskForHelp)

}  // namespace game
