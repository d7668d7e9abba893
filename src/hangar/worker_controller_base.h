// WorkerControllerBase: what the three worker controllers (receptionist, transformator feeder, shelf
// stacker) share: the navigation agent and the carried stack found among the worker's children, the
// decision clock, the step data, the zone's live collections and the default add condition.
//
// Timing: the per-frame step counts TimeToCheckCamera (0.1 s) down in scaled time and at 0 reports
// the agent's speed (EventsService.UpdateCharacterSpeed, normalised to 5 units per second) and runs
// CustomUpdateActions, the controllers' decision step. Controllers walk only by setting the agent's
// destination; boxes change hands by trigger contacts of the holder protocol, the decisions only
// choose the destination and which offered boxes the stack takes.
//
// Ownership: the zone's collections (zoneUnlockedItems, trashbins) belong to the zone controller and
// are read live (items that unlock later are seen at the next decision); the zone and its workers die
// with the hangar scene. Items, piles and bins are held by Ref: one destroyed mid-walk reads null
// and the controller chooses again.
//
// A data error met in a decision (a zone without a trash bin) throws WorkerStoppedError; every entry
// point catches it, logs its message and stops only that worker (its controller disabled, its path
// dropped). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class AnimationController;
class CharacterCollectingController;
class IsItemOnScreenChecker;
class PileOfBoxes;
class UpgradableItem;
class Utilizer;

// A decision that cannot go on because the content lacks something; stops the worker.
class WorkerStoppedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WorkerControllerBase : public engine::Component {
public:
    // A zone's unlocked items by kind and its trash bins, as the zone controller keeps them.
    using ItemsByType = std::map<UpgradeItemType, std::vector<engine::Ref<UpgradableItem>>>;
    using TrashbinList = std::vector<engine::Ref<Utilizer>>;
    using AddCondition = std::function<bool(BoxType)>;

    float TimeToCheckCamera = 0.1f;
    float currentTime = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<CharacterCollectingController> controller;
    engine::Ref<IsItemOnScreenChecker> onScreenChecker;
    WorkerUpgrader::WorkerData data;
    engine::Ref<UpgradableItem> upgradableItem;
    // The zone's own collections (null until FillZoneInfo).
    const ItemsByType* zoneUnlockedItems = nullptr;
    const TrashbinList* trashbins = nullptr;
    AddCondition canAddBoxCondition;
    engine::Ref<AnimationController> animationController;

    // Creation: finds the agent and the carrying component among the children, arms the clock.
    void Awake() override;
    // The per-frame step (the decision clock).
    void Update() override;
    // Stops listening to the on-screen checker.
    void OnDestroy() override;

    // ---- virtual slots, in order ----
    virtual void CustomUpdateActions();
    virtual void Initialize(UpgradableItem* item);
    virtual void FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* trashbins);
    virtual void UpdateSettings(const WorkerUpgrader::WorkerData& data);
    virtual void SetCustomAnimationState(int parameter, bool value);
    virtual void UpdateCondition();
    virtual void OnScreenChecker_OnInsideCameraStateChanged(bool isInside);

    // Sets the agent's destination.
    void UpdateTargetPosition(const engine::Vector3& position);

    // The worker's carried stack, or null.
    PileOfBoxes* Stack() const;
    int StackCount() const;
    // Type of the stack's first (bottom) / last (top) box; None when empty.
    BoxType FirstBoxType() const;
    BoxType TopBoxType() const;
    // The installed condition of the stack (false without one).
    bool StackTakes(BoxType type) const;
    // The zone's unlocked items of a kind, live ones only.
    std::vector<UpgradableItem*> UnlockedItems(UpgradeItemType type) const;
    engine::Vector3 AgentPosition() const;
    // Agent within its stopping distance of `target` (straight distance when the agent is gone).
    bool HasArrived(const engine::Vector3& target) const;

    // Nearest element to the agent among those `condition` accepts; ties go to the first, none when
    // nothing passes. Elements are pointers (null ones skipped).
    template <typename T>
    T* FindNearest(const std::vector<T*>& items, const std::function<bool(T*)>& condition = {}) const {
        T* best = nullptr;
        float bestDistance = 0;
        const engine::Vector3 from = AgentPosition();
        for (T* item : items) {
            if (!item || (condition && !condition(item))) continue;
            const float d = engine::Math::Distance(from, PositionOf(item));
            if (!best || d < bestDistance) {
                best = item;
                bestDistance = d;
            }
        }
        return best;
    }

    // The speed report of an agent velocity: its direction scaled from 0 at rest to 1 at 5 units/s.
    static engine::Vector3 SpeedReport(const engine::Vector3& velocity);

    // The default add condition: fewer than maxBoxesCount, and an empty stack or `type` on top.
    bool DefaultAddCondition(BoxType type) const;

    static void Describe(engine::Fields<WorkerControllerBase>& f) {
        f("TimeToCheckCamera", &WorkerControllerBase::TimeToCheckCamera);
    }

protected:
    // Stores the point in `destination` and walks there.
    void WalkTo(engine::Vector3& destination, const engine::Vector3& point);
    // The nearest live trash bin of the zone; throws WorkerStoppedError "No trash bin for " + `owner`.
    Utilizer* NearestTrashbin(const std::string& owner) const;
    // Shows the help bubble under the worker (null without a template).
    engine::GameObject* ShowHelpPopup();
    // Asking for help: the "NeedHelp" pose, and the help bubble once into `popup`.
    void ShowNeedHelp(engine::Ref<engine::GameObject>& popup);
    // Walks to the trash bin nearest to `owner` (this worker without one); throws as NearestTrashbin.
    void WalkToTrashbin(engine::Vector3& destination, const engine::Component* owner);
    // A worker's place at an item: its worker point when it has one, else the item itself.
    static engine::Vector3 PlaceAt(const engine::Component& item, const engine::Transform* workerPoint);
    // Turns the worker 5 % of the way toward facing `direction` in the horizontal plane (once).
    void TurnPartlyToward(engine::Vector3 direction);
    // Runs `action`, stopping this worker on a WorkerStoppedError.
    void Guarded(const std::function<void()>& action);
    void StopWorker(const std::string& message);

private:
    static engine::Vector3 PositionOf(const engine::Component* item);
    void ReportSpeed();
};

}  // namespace game
