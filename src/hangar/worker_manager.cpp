/*
 * Picks the decision controller that fits a hired worker's item and passes the item, step data and
 * zone collections on to it. Initialize must come first: it settles which controller the later
 * calls reach and leaves every level's models hidden, which Upgrade builds on.
 */
#include "hangar/worker_manager.h"

#include "hangar/reception_worker.h"
#include "hangar/transformator_worker.h"
#include "hangar/unloading_zone_worker.h"
#include "hangar/upgradable_item.h"
#include "platform/core/log.h"

namespace game {

void WorkerManager::Initialize(UpgradableItem* item) {
    item_ = item;
    // For other kinds the result is null, so the controller already set on the template stays in
    // use.
    if (WorkerControllerBase* added = AddControllerFor(item)) controller = added;
    if (WorkerControllerBase* own = controller.Get()) own->Initialize(item);
    else engine::Log::Error("Worker " + gameObject()->GetName() + " has no controller");
    for (const ListHolder& level : upgradeRoots)
        for (const engine::Ref<engine::GameObject>& model : level.list)
            if (engine::GameObject* object = model.Get()) object->SetActive(false);
}

WorkerControllerBase* WorkerManager::AddControllerFor(UpgradableItem* item) {
    if (!item) return nullptr;
    switch (item->ItemType()) {
        case UpgradeItemType::Reception:
            return gameObject()->AddComponent<ReceptionWorker>();
        case UpgradeItemType::Transformator:
            return gameObject()->AddComponent<TransformatorWorker>();
        case UpgradeItemType::UnloadingArea:
            return gameObject()->AddComponent<UnloadingZoneWorker>();
        default:
            return nullptr;
    }
}

void WorkerManager::Upgrade(const WorkerUpgrader::WorkerData* data, int upgradeLevel) {
    if (data)
        if (WorkerControllerBase* own = controller.Get()) own->UpdateSettings(*data);
    // Levels count from 1 and entries from 0. With three entries and upgradeLevel 2, entry 0 is
    // hidden, entry 1 is shown and entry 2 is not touched, still hidden since Initialize.
    for (int i = 0; i < upgradeLevel && i < int(upgradeRoots.size()); ++i)
        for (const engine::Ref<engine::GameObject>& model : upgradeRoots[i].list)
            if (engine::GameObject* object = model.Get()) object->SetActive(upgradeLevel == i + 1);
}

void WorkerManager::SetZoneInfo(const WorkerControllerBase::ItemsByType* openedItems,
                                const WorkerControllerBase::TrashbinList* trashbins) {
    if (WorkerControllerBase* own = controller.Get()) own->FillZoneInfo(openedItems, trashbins);
}

}  // namespace game
