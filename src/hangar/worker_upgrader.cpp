/*
 * Drives an item's worker steps from a saved level or a purchase to a hired and upgraded worker.
 * Forced, free and paid steps all end in ApplyUpgrade, which hires when there is no worker,
 * switches the step objects, raises the level and raises OnWorkerUpgraded last.
 * currentUpgradeLevel is both the number of steps applied and the index of the next one, so the
 * price checks read Step(currentUpgradeLevel) before it is raised. Initialize has to run before
 * any upgrade, since it supplies the steps, the parent transform and the item.
 */
#include "hangar/worker_upgrader.h"

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_shelf.h"
#include "hangar/worker_manager.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

namespace {

// An empty price passes even without a money service; a price with entries fails without one.
bool Affordable(const std::vector<Cost>& costs) {
    if (costs.empty()) return true;
    const MoneyService* money = ServiceHub::MoneyService();
    if (!money) return false;
    for (const Cost& cost : costs)
        if (money->GetValue(cost.currency) < cost.value) return false;
    return true;
}

}  // namespace

void WorkerUpgrader::Initialize(int level, engine::Transform* root, std::vector<ItemUpgradeInfo>* upgrades,
                                UpgradableItem* item, WorkerType type) {
    workerUpgrades = upgrades;
    workerRoot = root;
    workerTargetItem = item;
    workerType = type;
    if (workerUpgrades)
        for (const ItemUpgradeInfo& step : *workerUpgrades)
            for (const auto& object : step.upgradeObjects)
                if (engine::GameObject* go = object.Get()) go->SetActive(false);

    // A saved level above the step count is only logged; the loop below then stops at the last
    // step. With level 5 and 3 steps, three forced steps run and currentUpgradeLevel ends at 3.
    if (level > StepsCount())
        engine::Log::Error("WorkerUpgrader " + (item ? item->ItemId() : std::string()) + ": saved worker level " +
                           std::to_string(level) + " is above its " + std::to_string(StepsCount()) + " steps");
    while (currentUpgradeLevel < level && !IsFullyUpgraded()) Upgrade(true, false);
    // Only an empty price counts as free here; stop when a step does not go through.
    while (!IsFullyUpgraded() && Step(currentUpgradeLevel)->upgradeCosts.empty()) {
        // A step that leaves the level unchanged would repeat forever, so the level is compared
        // before and after.
        const int before = currentUpgradeLevel;
        Upgrade(false, false);
        if (currentUpgradeLevel == before) break;
    }
}

std::vector<Cost> WorkerUpgrader::GetWorkerCosts() const {
    if (IsFullyUpgraded()) return {};
    return Step(currentUpgradeLevel)->upgradeCosts;
}

bool WorkerUpgrader::CanUpgradeWorker() const {
    if (IsFullyUpgraded()) return false;
    return Affordable(Step(currentUpgradeLevel)->upgradeCosts);
}

WorkerManager* WorkerUpgrader::Worker() const { return worker.Get(); }

WorkerControllerBase* WorkerUpgrader::Controller() const {
    WorkerManager* manager = worker.Get();
    return manager ? manager->Controller() : nullptr;
}

// Null outside the list. Callers that dereference the result check IsFullyUpgraded first, which
// also covers an item without steps. The pointer goes into the item's own vector, so it holds only
// while that vector is not resized.
const ItemUpgradeInfo* WorkerUpgrader::Step(int index) const {
    if (!workerUpgrades || index < 0 || index >= StepsCount()) return nullptr;
    return &(*workerUpgrades)[size_t(index)];
}

// A forced step skips the price check, the payment and TrackAnalytics. Any other step returns
// silently when it is fully upgraded or cannot be afforded; isAuto only leaves out TrackAnalytics
// and is passed on to the event.
void WorkerUpgrader::Upgrade(bool isForce, bool isAuto) {
    if (isForce) {
        if (IsFullyUpgraded()) {
            engine::Log::Error("WorkerUpgrader: no worker step left to apply");
            return;
        }
        ApplyUpgrade(true, isAuto);
        return;
    }
    if (!CanUpgradeWorker()) return;
    const std::vector<Cost> costs = Step(currentUpgradeLevel)->upgradeCosts;
    UpgradableItem* item = workerTargetItem.Get();
    const std::string placement = item ? item->Placement() : std::string();
    EventsService* events = ServiceHub::EventsService();
    MoneyService* money = ServiceHub::MoneyService();
    for (const Cost& cost : costs) {
        if (events) events->AnalyticsEvents().TrackMoneyChange(-cost.value, cost.currency, placement);
        if (money) money->ChangeMoneyCount(-cost.value, cost.currency);
        if (events) events->UpdateMoneyAmount(engine::Vector3(0, 0, 0), -cost.value, cost.currency, nullptr);
    }
    // The level is not raised yet, so the step being bought is reported as current + 1: the hire,
    // at level 0, is reported as 1.
    if (!isAuto) TrackAnalytics(costs, false, currentUpgradeLevel + 1);
    ApplyUpgrade(false, isAuto);
}

void WorkerUpgrader::HireWorker() {
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    engine::Template prefab = data ? data->GetWorkerByType(workerType) : engine::Template();
    if (!prefab) {
        engine::Log::Error("WorkerUpgrader: no worker template for " + engine::EnumName(workerType));
        return;
    }
    engine::GameObject* go = engine::Instantiate(prefab, workerRoot.Get());
    WorkerManager* manager = go ? go->GetComponent<WorkerManager>() : nullptr;
    if (!manager) {
        engine::Log::Error("WorkerUpgrader: the worker template of " + engine::EnumName(workerType) +
                           " has no WorkerManager");
        if (go) engine::Destroy(go);
        return;
    }
    worker = manager;
    manager->Initialize(workerTargetItem.Get());
    // Announced only after Initialize, because WorkersInfoShareService reads the worker's item and
    // controller in its handler, and Initialize sets both.
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().RegisterWorkerCreation(manager);
}

void WorkerUpgrader::UnblockShelves(const ItemUpgradeInfo& step, bool isForce) {
    for (const auto& object : step.upgradeObjects) {
        engine::GameObject* go = object.Get();
        if (!go) continue;
        for (HangarShelf* shelf : go->GetComponentsInChildren<HangarShelf>()) {
            // Only shelves that are active count, so ApplyUpgrade must show the step's objects
            // before calling this.
            if (!shelf->isActiveAndEnabled() || !shelf->IsUnlocked()) continue;
            shelf->SetIsBlocked(false);
            shelf->TrackUnlockAnalytics(1, false, isForce, !isForce);
        }
    }
}

void WorkerUpgrader::ApplyUpgrade(bool isForce, bool isAuto) {
    const int index = currentUpgradeLevel;
    // Tested at every step, not just the first: if a hire failed, the next step tries again.
    if (!worker) HireWorker();
    // Objects of all steps are hidden before this step's are shown, so an object listed in several
    // steps ends up visible when this step lists it.
    if (workerUpgrades)
        for (const ItemUpgradeInfo& step : *workerUpgrades)
            for (const auto& object : step.upgradeObjects)
                if (engine::GameObject* go = object.Get()) go->SetActive(false);
    const ItemUpgradeInfo* step = Step(index);
    if (step) {
        for (const auto& object : step->upgradeObjects)
            if (engine::GameObject* go = object.Get()) go->SetActive(true);
        if (index == 0) UnblockShelves(*step, isForce);
    }
    // Raised before the manager call because WorkerManager counts levels from 1: the step at index
    // 0 shows the models of level 1. Listeners of OnWorkerUpgraded also see the new level.
    currentUpgradeLevel += 1;
    if (WorkerManager* manager = worker.Get())
        manager->Upgrade(step ? step->DataAs<WorkerData>() : nullptr, currentUpgradeLevel);
    OnWorkerUpgraded.Raise(currentUpgradeLevel, isForce || isAuto);
}

void WorkerUpgrader::TrackAnalytics(const std::vector<Cost>&, bool isRw, int upgradeLevel) const {
    const UpgradableItem* item = workerTargetItem.Get();
    if (!item) return;
    // Underscores are dropped from the item id, leaving them only as separators of the suffix: id
    // "a_b" at level 2 gives "ab_Worker_2".
    std::string tag;
    for (char c : item->ItemId())
        if (c != '_') tag.push_back(c);
    tag += "_Worker_" + std::to_string(upgradeLevel);
    if (EventsService* events = ServiceHub::EventsService())
        events->AnalyticsEvents().TrackHangarItemUpgrade(engine::EnumName(item->ItemType()), tag, isRw, false, false);
}

}  // namespace game
