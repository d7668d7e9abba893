#include "hangar/worker_upgrader.h"

namespace game {

WorkerUpgrader::Hooks& WorkerUpgrader::hooks() {
    static Hooks hooks;
    return hooks;
}

void WorkerUpgrader::Initialize(int, engine::Transform*, std::vector<ItemUpgradeInfo>*, UpgradableItem*, WorkerType) {}
void WorkerUpgrader::Upgrade(bool, bool) {}
std::vector<Cost> WorkerUpgrader::GetWorkerCosts() const { return {}; }
bool WorkerUpgrader::CanUpgradeWorker() const { return false; }
WorkerControllerBase* WorkerUpgrader::Controller() const { return nullptr; }
WorkerManager* WorkerUpgrader::Worker() const { return nullptr; }
void WorkerUpgrader::TrackAnalytics(const std::vector<Cost>&, bool, int) const {}
const ItemUpgradeInfo* WorkerUpgrader::Step(int index) const {
    if (!workerUpgrades || index < 0 || index >= StepsCount()) return nullptr;
    return &(*workerUpgrades)[size_t(index)];
}
void WorkerUpgrader::ApplyUpgrade(bool, bool) {}
void WorkerUpgrader::HireWorker() {}
void WorkerUpgrader::UnblockShelves(const ItemUpgradeInfo&, bool) {}

}  // namespace game
