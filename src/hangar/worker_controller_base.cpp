/*
 * Gives hangar workers their shared base: periodic checks, walking, reading the carried stack, and
 * stopping on an error. Update counts currentTime down and, once per TimeToCheckCamera, runs
 * ReportSpeed and CustomUpdateActions inside Guarded, which turns a WorkerStoppedError into
 * StopWorker. Awake finds the agent and the carrier that the other methods use, so it has to run
 * before Initialize. Initialize then builds the box condition, and UpdateSettings hands it to the
 * carrier together with the step's speed and capacity. Zone items and trash bins come from
 * containers borrowed through FillZoneInfo.
 */
#include "hangar/worker_controller_base.h"

#include "character/animation_controller.h"
#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/pile_of_boxes.h"
#include "character/utilizer.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/on_screen_checker.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/upgradable_item.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/time/time.h"

namespace game {

namespace {

// The speed at which the walk blend is full.
constexpr float kFullWalkSpeed = 5.0f;
// Agents with no stopping distance arrive within 5 cm.
constexpr float kArrivalTolerance = 0.05f;

// The fraction of the way a waiting worker turns toward what it waits for.
constexpr float kWaitTurn = 0.05f;

// The workers' help bubble from the hangar data; none without the data.
engine::Template WorkerPopupTemplate() {
    const DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    return data ? data->GetWorkerPopup() : engine::Template();
}

}  // namespace

void WorkerControllerBase::Awake() {
    agent = gameObject()->GetComponentInChildren<engine::NavMeshAgent>(true);
    controller = gameObject()->GetComponentInChildren<CharacterCollectingController>(true);
    // Starting from a full interval delays the first check by one TimeToCheckCamera.
    currentTime = TimeToCheckCamera;
}

void WorkerControllerBase::Update() {
    if (currentTime > 0) currentTime -= engine::Time::deltaTime();
    if (currentTime > 0) return;
    Guarded([this] {
        ReportSpeed();
        CustomUpdateActions();
    });
    // Restarts from the full interval; time overshot in the last frame is not carried over.
    currentTime = TimeToCheckCamera;
}

void WorkerControllerBase::OnDestroy() {
    if (IsItemOnScreenChecker* checker = onScreenChecker.Get())
        checker->OnInsideCameraStateChanged.Unsubscribe(
            this, &WorkerControllerBase::OnScreenChecker_OnInsideCameraStateChanged);
}

void WorkerControllerBase::ReportSpeed() {
    const engine::NavMeshAgent* walker = agent.Get();
    const EventsService* events = ServiceHub::EventsService();
    if (!walker || !events) return;
    events->UpdateCharacterSpeed(controller.Get(), SpeedReport(walker->velocity()));
}

// Keeps the direction of travel and replaces its length with the walk blend: velocity (0, 0, 2.5)
// has magnitude 2.5, half of kFullWalkSpeed, and gives (0, 0, 0.5). A standing worker returns
// early, as a zero vector has no direction to normalise.
engine::Vector3 WorkerControllerBase::SpeedReport(const engine::Vector3& velocity) {
    const float magnitude = engine::Math::Magnitude(velocity);
    if (magnitude <= 0) return {0, 0, 0};
    return engine::Math::Normalized(velocity) * engine::Math::InverseLerp(0, kFullWalkSpeed, magnitude);
}

void WorkerControllerBase::CustomUpdateActions() {
    if (IsItemOnScreenChecker* checker = onScreenChecker.Get()) checker->CheckState();
}

// Adds components on every call, so it is meant to run once per worker.
void WorkerControllerBase::Initialize(UpgradableItem* item) {
    upgradableItem = item;
    std::vector<engine::Animator*> animators = gameObject()->GetComponentsInChildren<engine::Animator>(true);
    if (!animators.empty()) {
        auto* driver = gameObject()->AddComponent<AnimationController>();
        driver->Initialize(animators, controller.Get(), false);
        animationController = driver;
    }
    auto* checker = gameObject()->AddComponent<IsItemOnScreenChecker>();
    checker->Initialize(1);
    // Subscribed before the first CheckState, and after animationController is set, so that a
    // change found by that check reaches the animation driver.
    checker->OnInsideCameraStateChanged.Subscribe(this,
                                                  &WorkerControllerBase::OnScreenChecker_OnInsideCameraStateChanged);
    onScreenChecker = checker;
    checker->CheckState();
    // Stored here but not yet passed on; the carrier receives it at the next UpdateCondition. The
    // capacity is read when the condition is asked, so a later UpdateSettings takes effect without
    // a new lambda.
    canAddBoxCondition = [this](BoxType type) { return DefaultAddCondition(type); };
}

// Keeps pointers, not copies: the caller must keep both containers alive while the worker uses
// them, and items added to them later are seen without another call. Null is allowed and reads as
// no items or no bins.
void WorkerControllerBase::FillZoneInfo(const ItemsByType* openedItems, const TrashbinList* bins) {
    zoneUnlockedItems = openedItems;
    trashbins = bins;
}

// Keeps the values in data for the box condition, and sets the speed on the agent too, since the
// agent does the moving.
void WorkerControllerBase::UpdateSettings(const WorkerUpgrader::WorkerData& stepData) {
    data.speed = stepData.speed;
    data.maxBoxesCount = stepData.maxBoxesCount;
    if (engine::NavMeshAgent* walker = agent.Get()) walker->speed = stepData.speed;
    UpdateCondition();
}

void WorkerControllerBase::SetCustomAnimationState(int parameter, bool value) {
    if (AnimationController* driver = animationController.Get()) driver->SetCustomBool(parameter, value);
}

void WorkerControllerBase::UpdateCondition() {
    if (CharacterCollectingController* carrier = controller.Get()) carrier->UpdateAddBoxCondition(canAddBoxCondition);
}

void WorkerControllerBase::OnScreenChecker_OnInsideCameraStateChanged(bool isInside) {
    if (AnimationController* driver = animationController.Get()) driver->UpdateInCameraState(isInside);
}

void WorkerControllerBase::UpdateTargetPosition(const engine::Vector3& position) {
    if (engine::NavMeshAgent* walker = agent.Get()) walker->SetDestination(position);
}

PileOfBoxes* WorkerControllerBase::Stack() const {
    const CharacterCollectingController* carrier = controller.Get();
    return carrier ? carrier->Pile() : nullptr;
}

int WorkerControllerBase::StackCount() const {
    const PileOfBoxes* stack = Stack();
    return stack ? stack->CurrentBoxesCount() : 0;
}

// Reads the front of the list where TopBoxType reads the back: for a stack holding A then B, this
// gives A and TopBoxType gives B. No stack, an empty stack or a box that is gone gives None.
BoxType WorkerControllerBase::FirstBoxType() const {
    const PileOfBoxes* stack = Stack();
    if (!stack || stack->CurrentBoxes().empty()) return BoxType::None;
    const Box* box = stack->CurrentBoxes().front().Get();
    return box ? box->BoxType() : BoxType::None;
}

BoxType WorkerControllerBase::TopBoxType() const {
    const PileOfBoxes* stack = Stack();
    if (!stack || stack->CurrentBoxes().empty()) return BoxType::None;
    const Box* box = stack->CurrentBoxes().back().Get();
    return box ? box->BoxType() : BoxType::None;
}

// Asks the condition held by the pile itself, not canAddBoxCondition; a pile with no condition set
// takes nothing.
bool WorkerControllerBase::StackTakes(BoxType type) const {
    const PileOfBoxes* stack = Stack();
    return stack && stack->AddBoxCondition && stack->AddBoxCondition(type);
}

// Allows one type at a time up to the capacity. With maxBoxesCount 3, an empty stack takes any
// type, a stack of two A boxes takes A but refuses B, and a stack of three refuses everything.
bool WorkerControllerBase::DefaultAddCondition(BoxType type) const {
    const int count = StackCount();
    if (count >= data.maxBoxesCount) return false;
    return count == 0 || TopBoxType() == type;
}

std::vector<UpgradableItem*> WorkerControllerBase::UnlockedItems(UpgradeItemType type) const {
    std::vector<UpgradableItem*> items;
    if (!zoneUnlockedItems) return items;
    auto it = zoneUnlockedItems->find(type);
    if (it == zoneUnlockedItems->end()) return items;
    for (const engine::Ref<UpgradableItem>& item : it->second)
        if (UpgradableItem* live = item.Get()) items.push_back(live);
    return items;
}

// The agent may sit on a child object, so its transform is preferred over the worker's own.
engine::Vector3 WorkerControllerBase::AgentPosition() const {
    if (const engine::NavMeshAgent* walker = agent.Get()) return walker->transform()->position();
    return transform()->position();
}

// True means that walking on will not help, not that the target was reached, so callers that need
// the exact place must check the distance themselves. A worker without an agent counts as arrived.
bool WorkerControllerBase::HasArrived(const engine::Vector3& target) const {
    const engine::NavMeshAgent* walker = agent.Get();
    if (!walker) return true;
    // A stoppingDistance of 0.5 gives a reach of 0.55.
    const float reach = walker->stoppingDistance + kArrivalTolerance;
    if (engine::Math::Distance(AgentPosition(), target) <= reach) return true;
    // Nowhere nearer to go: the end of a path that cannot reach the point, or no path at all (the
    // worker off the mesh). The caller decides again instead of waiting for ever.
    if (walker->pathPending()) return false;
    // Asked after the pending test, because a path still being computed could look like no path
    // and end the walk at once.
    return !walker->hasPath() || walker->remainingDistance() <= reach;
}

engine::Vector3 WorkerControllerBase::PositionOf(const engine::Component* item) {
    return item->transform()->position();
}

// Writes the caller's destination along with the agent's, so a later HasArrived can be asked about
// the same point.
void WorkerControllerBase::WalkTo(engine::Vector3& destination, const engine::Vector3& point) {
    destination = point;
    UpdateTargetPosition(point);
}

void WorkerControllerBase::ShowNeedHelp(engine::Ref<engine::GameObject>& popup) {
    if (const AnimationController* driver = animationController.Get())
        SetCustomAnimationState(driver->NeedHelpBool, true);
    // Callers may repeat this while the worker waits: the bubble is created when their reference
    // is empty, and a failed creation is tried again at the next call.
    if (!popup) popup = ShowHelpPopup();
}

// The owner serves just to name who needed the bin in the error text; the worker stands in when it
// is null. If no bin is found the exception leaves before WalkTo, so destination keeps its old
// value.
void WorkerControllerBase::WalkToTrashbin(engine::Vector3& destination, const engine::Component* owner) {
    const engine::Component& from = owner ? *owner : *this;
    WalkTo(destination, NearestTrashbin(from.gameObject()->GetName())->transform()->position());
}

engine::Vector3 WorkerControllerBase::PlaceAt(const engine::Component& item, const engine::Transform* workerPoint) {
    return workerPoint ? workerPoint->position() : item.transform()->position();
}

// Throws WorkerStoppedError instead of returning null, so it has to be called within Guarded for
// the worker to be stopped cleanly.
Utilizer* WorkerControllerBase::NearestTrashbin(const std::string& owner) const {
    std::vector<Utilizer*> bins;
    if (trashbins)
        for (const engine::Ref<Utilizer>& bin : *trashbins)
            if (Utilizer* live = bin.Get()) bins.push_back(live);
    Utilizer* nearest = FindNearest(bins);
    if (!nearest) throw WorkerStoppedError("No trash bin for " + owner);
    return nearest;
}

engine::GameObject* WorkerControllerBase::ShowHelpPopup() {
    const engine::Template popup = WorkerPopupTemplate();
    if (!popup) return nullptr;
    return engine::Instantiate(popup, transform());
}

// Turns by a share of the remaining angle per call: 90 degrees off becomes 85.5, then about 81.2.
// The turn slows as it nears the target, and its pace depends on how often it is called.
void WorkerControllerBase::TurnPartlyToward(engine::Vector3 direction) {
    // Dropping the height keeps the worker upright. What remains may be almost zero, which gives
    // no direction to look in, so lengths under 0.001 are ignored.
    direction.y = 0;
    if (engine::Math::SqrMagnitude(direction) < 1e-6f) return;
    transform()->SetRotation(
        engine::Math::Slerp(transform()->rotation(), engine::Math::LookRotation(direction), kWaitTurn));
}

// Catches WorkerStoppedError alone; other exceptions pass through to the caller.
void WorkerControllerBase::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const WorkerStoppedError& error) {
        StopWorker(error.what());
    }
}

void WorkerControllerBase::StopWorker(const std::string& message) {
    engine::Log::Error(message);
    // The agent moves by itself, so its path is cleared as well; disabling the component would not
    // end a walk already under way.
    if (engine::NavMeshAgent* walker = agent.Get()) walker->ResetPath();
    SetEnabled(false);
}

}  // namespace game
