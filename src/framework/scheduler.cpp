/*
 * Runs delayed actions from three tables grouped by owner id: live tasks, pending additions and
 * pending removals. The public scheduling calls only append to the pending tables, and Update
 * merges those into the live one. An action may therefore schedule or unschedule tasks while the
 * live table is being walked.
 */
#include "framework/scheduler.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

engine::Ref<Scheduler> Scheduler::instance_;

void Scheduler::Awake() {
    if (Scheduler* existing = instance_.Get(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

Scheduler::OwnerTasks* Scheduler::Find(Table& table, engine::ObjectId owner) {
    auto it = std::find_if(table.begin(), table.end(), [owner](const OwnerTasks& e) { return e.owner == owner; });
    return it == table.end() ? nullptr : &*it;
}

const Scheduler::OwnerTasks* Scheduler::Find(const Table& table, engine::ObjectId owner) {
    auto it = std::find_if(table.begin(), table.end(), [owner](const OwnerTasks& e) { return e.owner == owner; });
    return it == table.end() ? nullptr : &*it;
}

// The reference points into the table's vector, so it holds only until an entry is next added to
// or erased from that table.
std::vector<Scheduler::Task>& Scheduler::ListOf(Table& table, engine::ObjectId owner) {
    if (OwnerTasks* entry = Find(table, owner)) return entry->tasks;
    table.push_back({owner, {}});
    return table.back().tasks;
}

void Scheduler::ScheduleMethod(const engine::Component* target, std::function<void()> action, float time) {
    if (!target) return;
    auto task = std::make_shared<TaskInfo>();
    task->action = std::move(action);
    task->timer = time;
    ListOf(tasksToSchedule, target->GetId()).push_back(std::move(task));
}

void Scheduler::UnscheduleMethod(const engine::Component* target, const Task& task) {
    if (target) Unschedule(target->GetId(), task);
}

void Scheduler::UnscheduleAllMethodsOnTarget(const engine::Component* target) {
    if (target) UnscheduleAll(target->GetId());
}

void Scheduler::Unschedule(engine::ObjectId owner, const Task& task) {
    // Removal covers live tasks only; a task still waiting in tasksToSchedule is not reached.
    if (!Find(scheduledTasks, owner)) return;
    ListOf(tasksToUnschedule, owner).push_back(task);
}

void Scheduler::UnscheduleAll(engine::ObjectId owner) {
    const OwnerTasks* live = Find(scheduledTasks, owner);
    if (!live) return;
    const std::vector<Task> copy = live->tasks;
    std::vector<Task>& queue = ListOf(tasksToUnschedule, owner);
    queue.insert(queue.end(), copy.begin(), copy.end());
}

// A fired task is still counted until the next Update removes it, and a new one is not counted
// until it leaves the addition queue.
size_t Scheduler::LiveTaskCount(const engine::Component* target) const {
    const OwnerTasks* live = target ? Find(scheduledTasks, target->GetId()) : nullptr;
    return live ? live->tasks.size() : 0;
}

bool Scheduler::HasOwnerEntry(engine::ObjectId owner) const { return Find(scheduledTasks, owner) != nullptr; }

// Removals come first so that a task cancelled since the last step cannot fire, and additions last
// so that a new task is not charged for the current frame. With a delay of 0.5 and frames of 0.2,
// the timer goes 0.3, 0.1, -0.1 and the action runs in the third countdown.
void Scheduler::Update() {
    ApplyRemovals();
    CountDown(engine::Time::deltaTime());
    ApplyAdditions();
}

void Scheduler::ApplyRemovals() {
    for (const OwnerTasks& removal : tasksToUnschedule) {
        OwnerTasks* live = Find(scheduledTasks, removal.owner);
        if (!live) continue;
        for (const Task& task : removal.tasks) {
            auto it = std::find(live->tasks.begin(), live->tasks.end(), task);
            // A task may be queued twice, for example cancelled by its own action and again after
            // firing; the second removal finds nothing.
            if (it != live->tasks.end()) live->tasks.erase(it);
        }
        // Erasing shifts the table's entries, so live must not be used after this.
        if (live->tasks.empty())
            std::erase_if(scheduledTasks, [&](const OwnerTasks& e) { return e.owner == removal.owner; });
    }
    tasksToUnschedule.clear();
}

void Scheduler::CountDown(float delta) {
    // Actions only fill the queues, so the live table stays as it is while it is walked.
    for (const OwnerTasks& entry : scheduledTasks) {
        // A destroyed owner's tasks are dropped without running; its entry leaves the table in the
        // next Update.
        if (!engine::Object::Resolve(entry.owner)) {
            UnscheduleAll(entry.owner);
            continue;
        }
        for (const Task& task : entry.tasks) {
            task->timer -= delta;
            if (task->timer > 0) continue;
            if (task->action) task->action();
            // The removal is applied before the next countdown, which keeps the task from firing
            // twice.
            Unschedule(entry.owner, task);
        }
    }
}

void Scheduler::ApplyAdditions() {
    for (OwnerTasks& addition : tasksToSchedule) {
        // Merging into the owner's existing entry keeps one entry per owner, which Find relies on
        // because it stops at the first match.
        std::vector<Task>& live = ListOf(scheduledTasks, addition.owner);
        live.insert(live.end(), addition.tasks.begin(), addition.tasks.end());
    }
    tasksToSchedule.clear();
}

}  // namespace game
