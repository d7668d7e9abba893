// WorkerUpgrader: the worker steps of an upgradable item, a plain object owned by the item.
//
// The first step hires the worker: an instance of HangarData::GetWorkerByType(workerType) under the
// item's transform, initialised for the item and announced with HangarEvents.RegisterWorkerCreation.
// Every step shows its own objects, raises the level and hands the step's WorkerData to the worker.
// Paid steps go through the money order with the item's placement. The item hears OnWorkerUpgraded
// and turns it into analytics, a popup refresh and its own OnItemUpgraded.
//
// A worker template without a WorkerManager, or a missing template, is logged and hires no worker
// object; the steps still count. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/money.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_type.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class WorkerControllerBase;

class WorkerUpgrader {
public:
    // The parameters of one worker step.
    class WorkerData : public HangarUpgradeData {
    public:
        float speed = 0;
        int maxBoxesCount = 0;

        std::string KindName() const override { return "WorkerData"; }
        static void Describe(engine::Fields<WorkerData>& f) {
            f("speed", &WorkerData::speed)("maxBoxesCount", &WorkerData::maxBoxesCount);
        }
    };

    WorkerUpgrader() = default;
    WorkerUpgrader(const WorkerUpgrader&) = delete;
    WorkerUpgrader& operator=(const WorkerUpgrader&) = delete;

    // (new worker level, forced or automatic)
    engine::Event<int, bool> OnWorkerUpgraded;

    WorkerType workerType = WorkerType::None;
    // The item's worker steps (null until Initialize, or when the item has none).
    std::vector<ItemUpgradeInfo>* workerUpgrades = nullptr;
    int currentUpgradeLevel = 0;
    // The hired worker, or none before the first step.
    engine::Ref<WorkerManager> worker;
    engine::Ref<engine::Transform> workerRoot;
    engine::Ref<UpgradableItem> workerTargetItem;

    // Restores `level` as forced steps, then applies the free (empty-price) steps that follow.
    void Initialize(int level, engine::Transform* workerRoot, std::vector<ItemUpgradeInfo>* upgrades,
                    UpgradableItem* workerTargetItem, WorkerType type);
    void Upgrade(bool isForce, bool isAuto);

    bool IsFullyUpgraded() const { return currentUpgradeLevel >= StepsCount(); }
    int CurrentUpgradeLevel() const { return currentUpgradeLevel; }
    // An empty list when fully upgraded, else the next step's price.
    std::vector<Cost> GetWorkerCosts() const;
    bool CanUpgradeWorker() const;
    // The hired worker's controller, or null before the hire.
    WorkerControllerBase* Controller() const;
    // The hired worker's WorkerManager, or null.
    WorkerManager* Worker() const;
    // `cost` is not used.
    void TrackAnalytics(const std::vector<Cost>& cost, bool isRw, int upgradeLevel) const;

    int StepsCount() const { return workerUpgrades ? int(workerUpgrades->size()) : 0; }
    const ItemUpgradeInfo* Step(int index) const;

private:
    void ApplyUpgrade(bool isForce, bool isAuto);
    void HireWorker();
    void UnblockShelves(const ItemUpgradeInfo& step, bool isForce);
};

// A receptionist's step: adds the money its desk can hold at that level.
class ReceptionWorkerData : public WorkerUpgrader::WorkerData {
public:
    int receptionLimit = 0;

    std::string KindName() const override { return "ReceptionWorkerData"; }
    static void Describe(engine::Fields<ReceptionWorkerData>& f) {
        f.Inherit<WorkerUpgrader::WorkerData>()("receptionLimit", &ReceptionWorkerData::receptionLimit);
    }
};

}  // namespace game
