// Scheduler: one-shot delayed actions in scaled game time, each tied to an owner component.
//
// Lives on the persistent object "Scheduler" that the start-up object creates; a second scheduler
// destroys its own object. Tasks are queued for addition and removal and the live table changes only
// in the scheduler's own per-frame step, in three phases: removals, countdown, additions. So a task
// scheduled before the step counts down from the next frame, one scheduled after it a frame later;
// a task fires in the first countdown at which the summed frame times reach its delay (a delay of 0
// fires at the next countdown even at time scale 0) and fires at most once. Only the destruction of
// the owner cancels its tasks; a disabled owner keeps them. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace game {

class Scheduler : public engine::Component {
public:
    struct TaskInfo {
        std::function<void()> action;  // may be empty
        float timer = 0;               // seconds still to run on the scaled clock
    };
    using Task = std::shared_ptr<TaskInfo>;

    // The single scheduler, or null before start-up has created it.
    static Scheduler* Instance() { return instance_.Get(); }

    void ScheduleMethod(const engine::Component* target, std::function<void()> action, float time);
    void UnscheduleMethod(const engine::Component* target, const Task& task);
    void UnscheduleAllMethodsOnTarget(const engine::Component* target);

    // Live tasks of an owner (tests and debugging).
    size_t LiveTaskCount(const engine::Component* target) const;
    bool HasOwnerEntry(engine::ObjectId owner) const;

    void Awake() override;
    void Update() override;

private:
    struct OwnerTasks {
        engine::ObjectId owner;
        std::vector<Task> tasks;
    };
    using Table = std::vector<OwnerTasks>;

    static OwnerTasks* Find(Table& table, engine::ObjectId owner);
    static const OwnerTasks* Find(const Table& table, engine::ObjectId owner);
    static std::vector<Task>& ListOf(Table& table, engine::ObjectId owner);
    void Unschedule(engine::ObjectId owner, const Task& task);
    void UnscheduleAll(engine::ObjectId owner);
    void ApplyRemovals();
    void CountDown(float delta);
    void ApplyAdditions();

    Table scheduledTasks;
    Table tasksToSchedule;
    Table tasksToUnschedule;
    static engine::Ref<Scheduler> instance_;
};

}  // namespace game
