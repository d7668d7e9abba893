// WorkerManager: the root component of a worker template. The worker steps of the hiring item
// (WorkerUpgrader) initialise it once after instantiating the template and hand it every step's data;
// it adds the decision controller that fits the item's kind and shows the models of the current level.
//
// Reception -> ReceptionWorker, Transformator -> TransformatorWorker, UnloadingArea ->
// UnloadingZoneWorker; any other kind keeps the controller the template carries. A worker is never
// removed: it lives until the hangar scene goes. Main thread only.
#pragma once

#include <vector>

#include "hangar/worker_controller_base.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

class UpgradableItem;

class WorkerManager : public engine::Component {
public:
    // The model objects shown at one worker level.
    struct ListHolder {
        std::vector<engine::Ref<engine::GameObject>> list;

        static void Describe(engine::Fields<ListHolder>& f) { f("list", &ListHolder::list); }
    };

    // One entry per worker level, in order.
    std::vector<ListHolder> upgradeRoots;
    engine::Ref<WorkerControllerBase> controller;

    UpgradableItem* Item() const { return item_.Get(); }
    void SetItem(UpgradableItem* item) { item_ = item; }
    WorkerControllerBase* Controller() const { return controller.Get(); }

    // Adds the controller for the item's kind, initialises it and hides every level's models.
    void Initialize(UpgradableItem* item);
    // Applies a step's data (none keeps the previous settings) and shows only `upgradeLevel`'s models.
    void Upgrade(const WorkerUpgrader::WorkerData* data, int upgradeLevel);
    // Hands the zone's collections to the controller.
    void SetZoneInfo(const WorkerControllerBase::ItemsByType* openedItems,
                     const WorkerControllerBase::TrashbinList* trashbins);

    static void Describe(engine::Fields<WorkerManager>& f) {
        f("upgradeRoots", &WorkerManager::upgradeRoots)("controller", &WorkerManager::controller);
    }

private:
    WorkerControllerBase* AddControllerFor(UpgradableItem* item);

    engine::Ref<UpgradableItem> item_;
};

}  // namespace game
