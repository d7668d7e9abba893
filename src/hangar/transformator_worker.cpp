#include "hangar/transformator_worker.h"

namespace game {

void TransformatorWorker::CustomUpdateActions() { WorkerControllerBase::CustomUpdateActions(); }
void TransformatorWorker::Initialize(UpgradableItem* item) { WorkerControllerBase::Initialize(item); }
void TransformatorWorker::FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* bins) {
    WorkerControllerBase::FillZoneInfo(openedItems, bins);
}
void TransformatorWorker::AskForHelp() {}
void TransformatorWorker::ReturnToWork() {}
void TransformatorWorker::Decide() {}
bool TransformatorWorker::FeedCondition(BoxType) const { return false; }

}  // namespace game
