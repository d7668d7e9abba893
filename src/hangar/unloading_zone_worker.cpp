#include "hangar/unloading_zone_worker.h"

namespace game {

void UnloadingZoneWorker::CustomUpdateActions() { WorkerControllerBase::CustomUpdateActions(); }
void UnloadingZoneWorker::Initialize(UpgradableItem* item) { WorkerControllerBase::Initialize(item); }
void UnloadingZoneWorker::FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* bins) {
    WorkerControllerBase::FillZoneInfo(openedItems, bins);
}
void UnloadingZoneWorker::Decide() {}
bool UnloadingZoneWorker::StackerCondition(BoxType) const { return false; }
bool UnloadingZoneWorker::IsAllowedShelf(const HangarShelf*) const { return false; }

}  // namespace game
