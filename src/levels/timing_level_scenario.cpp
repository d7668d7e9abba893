/*
 * Runs a timed level as a loop driven by OnTargetReached: each report builds the next car,
 * advances the stage and switches the piles for it. The constructor hides the listed piles,
 * applies stage 1 and then subscribes; Deinitialize ends the subscription. The stage number picks
 * both the piles and, for a fixed sequence, the car, so the order of steps in the event handler
 * matters. The last car type is kept to vary random draws.
 */
#include "levels/timing_level_scenario.h"

#include <algorithm>

#include "character/active_parts.h"
#include "character/boxes_target.h"
#include "character/camera_follower.h"
#include "character/pile_of_boxes.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/money_widgets.h"
#include "framework/service_hub.h"
#include "levels/result_scene_handler.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {
namespace {

bool Contains(const std::vector<engine::Ref<PileOfBoxes>>& piles, const PileOfBoxes* pile) {
    // Compares identity, not contents: it asks whether this very pile is in the list.
    return std::any_of(piles.begin(), piles.end(), [pile](const engine::Ref<PileOfBoxes>& p) { return p == pile; });
}

}  // namespace

TimingLevelScenarioController::TimingLevelScenarioController(LevelController* controller)
    : LevelScenarioController(controller) {
    setup = controller ? dynamic_cast<TimingLevelScenarioSetup*>(controller->Setup()) : nullptr;
    TimingLevelScenarioSetup* timed = setup.Get();
    // Without a timed setup the controller stays idle: it is not subscribed, and the methods that
    // need the setup return early.
    if (!timed) {
        engine::Log::Error(
            "TimingLevelScenarioController: the level's setup is not a TimingLevelScenarioSetup; "
            "no cars are brought in");
        return;
    }
    if (EventsService* events = ServiceHub::EventsService()) events->UpdateScenarioTime(timed->levelTimer);
    // Every listed pile is switched off first, so that UpdateStageItems below leaves on just those
    // of stage 1. Piles that no entry lists are not touched.
    for (const TimingLevelScenarioSetup::PileByStateInfo& entry : timed->pilesStateInfo)
        for (const engine::Ref<PileOfBoxes>& pile : entry.pilesToEnable)
            if (PileOfBoxes* live = pile.Get()) live->gameObject()->SetActive(false);
    currentStage = 1;
    UpdateStageItems();
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnTargetReached.Subscribe(this, &TimingLevelScenarioController::Events_OnTargetReached);
        subscribed_ = true;
    }
}

// The qualified call names this class's version explicitly, since virtual dispatch in a destructor
// would not reach a more derived one anyway. After an earlier Deinitialize, subscribed_ is false
// and the unsubscription is not repeated.
TimingLevelScenarioController::~TimingLevelScenarioController() { TimingLevelScenarioController::Deinitialize(); }

void TimingLevelScenarioController::Deinitialize() {
    LevelScenarioController::Deinitialize();
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnTargetReached.Unsubscribe(this, &TimingLevelScenarioController::Events_OnTargetReached);
}

void TimingLevelScenarioController::UpdateStageItems() {
    const TimingLevelScenarioSetup* timed = setup.Get();
    if (!timed) return;
    const auto& entries = timed->pilesStateInfo;
    // A stage that no entry names keeps the previous piles. With entries for stages 1 and 3, stage
    // 2 goes on with the piles of stage 1.
    if (std::none_of(entries.begin(), entries.end(), [this](const auto& e) { return e.stageNumber == currentStage; }))
        return;
    currentPiles.clear();
    for (const TimingLevelScenarioSetup::PileByStateInfo& entry : entries) {
        if (entry.stageNumber != currentStage) {
            for (const engine::Ref<PileOfBoxes>& pile : entry.pilesToEnable) {
                PileOfBoxes* live = pile.Get();
                // A pile that an earlier entry of the current stage has just switched on is left
                // alone here, so sharing it with another stage does not empty it again.
                if (!live || Contains(currentPiles, live)) continue;
                live->Reset();
                live->SetIsMarkedForRespawn(true);
                live->gameObject()->SetActive(false);
            }
            continue;
        }
        for (const engine::Ref<PileOfBoxes>& pile : entry.pilesToEnable)
            if (PileOfBoxes* live = pile.Get()) live->gameObject()->SetActive(true);
        for (const engine::Ref<PileOfBoxes>& pile : entry.pilesToEnable)
            if (pile) currentPiles.push_back(pile);
    }
}

void TimingLevelScenarioController::Events_OnTargetReached(BoxesTarget* target) {
    // The car is chosen before the stage moves on, so the first filled target, at stage 1, takes
    // the first entry of the sequence. With three cars the stage runs 1, 2, 3 and then returns to
    // 1.
    CalculateNewTarget(target);
    ++currentStage;
    UpdateStageItems();
    const TimingLevelScenarioSetup* timed = setup.Get();
    if (timed && currentStage > int(timed->carsSequence.size())) currentStage = 1;
}

TimingLevelScenarioSetup::CarFillInfo TimingLevelScenarioController::ChooseNextCar(const BoxesTarget& target) {
    // The setup is dereferenced unchecked; CalculateNewTarget has made sure that it is live.
    const TimingLevelScenarioSetup& timed = *setup.Get();
    // The fallback order asks for the same type and count as the car just filled. It serves
    // predefined cars, an empty sequence and a stage outside the sequence.
    TimingLevelScenarioSetup::CarFillInfo repeat{target.typeLimiter, target.requiredBoxesCount};
    if (timed.usePredefinedCars) return repeat;
    const auto& sequence = timed.carsSequence;
    if (timed.isRandomCarsSequence) {
        std::vector<TimingLevelScenarioSetup::CarFillInfo> candidates = sequence;
        auto last = std::find_if(candidates.begin(), candidates.end(),
                                 [this](const auto& car) { return car.boxType == lastType; });
        if (last != candidates.end()) candidates.erase(last);
        // Nothing left after dropping the last type: draw from the whole sequence.
        if (candidates.empty()) candidates = sequence;
        if (candidates.empty()) return repeat;
        // Both bounds are inclusive, hence size - 1. The empty check above is needed, as 0 - 1
        // would wrap to a huge unsigned index.
        std::uniform_int_distribution<size_t> draw(0, candidates.size() - 1);
        return candidates[draw(random)];
    }
    // Stages count from 1 and the vector from 0, so stage 2 reads index 1.
    if (currentStage < 1 || currentStage > int(sequence.size())) return repeat;
    return sequence[size_t(currentStage - 1)];
}

BoxesTarget* TimingLevelScenarioController::CalculateNewTarget(BoxesTarget* target) {
    const TimingLevelScenarioSetup* timed = setup.Get();
    // All the early returns in this method leave lastType unchanged and announce nothing.
    if (!timed || !target || !controller) return nullptr;
    const TimingLevelScenarioSetup::CarFillInfo order = ChooseNextCar(*target);
    const ResultTemplatesStorage* storage = timed->carsStorage.Get();
    const engine::Template templ = storage ? storage->GetCar(order.boxType) : engine::Template();
    if (!templ) {
        engine::Log::Error("TimingLevelScenarioController: no car template for " + engine::EnumName(order.boxType) +
                           "; no new car is brought in");
        return nullptr;
    }
    // A car's root is taken to be the target's parent, or the target itself if it has none. The
    // new car is created beside that root, under the same parent; the filled car is not removed
    // here.
    engine::Transform* oldRoot = target->transform()->parent();
    if (!oldRoot) oldRoot = target->transform();
    engine::GameObject* instance = engine::Instantiate(templ, oldRoot->parent());
    BoxesTarget* newTarget = instance ? instance->GetComponentInChildren<BoxesTarget>(true) : nullptr;
    if (!newTarget) {
        engine::Log::Error("TimingLevelScenarioController: the car template of " + engine::EnumName(order.boxType) +
                           " has no BoxesTarget");
        // A car without a target could not be filled or reported, so the fresh instance is
        // destroyed instead of being left in the level.
        if (instance) engine::Destroy(instance);
        return nullptr;
    }
    // The root is found by the same rule as for the old car, so the new root takes over the old
    // root's pose whatever else the template contains.
    engine::Transform* newRoot =
        newTarget->transform()->parent() ? newTarget->transform()->parent() : newTarget->transform();
    newRoot->SetPositionAndRotation(oldRoot->position(), oldRoot->rotation());

    // The count is set before Initialize, so the target already holds the new order when it is
    // initialized.
    newTarget->requiredBoxesCount = order.boxesCount;
    newTarget->Initialize(controller->LevelSettings().levelType);
    newTarget->SetMovementState(false, timed->delayBetweenCars);

    engine::Camera* camera = controller->GameCamera();
    engine::GameObject* rootObject = newRoot->gameObject();
    // Followers and money counters that are disabled, or fail the flag check below the car's root,
    // are left uninitialized. A missing camera is passed on as null.
    for (CameraFollower* follower : rootObject->GetComponentsInChildren<CameraFollower>(true))
        if (follower->enabled() && ActiveByFlagsBelow(follower->gameObject(), rootObject))
            follower->InitWithTargetTransform(camera ? camera->transform() : nullptr);
    for (BoxTargetMoneyCounter* counter : rootObject->GetComponentsInChildren<BoxTargetMoneyCounter>(true))
        if (counter->enabled() && ActiveByFlagsBelow(counter->gameObject(), rootObject))
            counter->InitWithCamera(camera);

    // The announcement comes last, when pose, count and camera links are in place for the
    // listeners. Only a car that got this far is remembered as the last type.
    if (EventsService* events = ServiceHub::EventsService()) events->SignalTargetAppeared(newTarget);
    lastType = order.boxType;
    return newTarget;
}

}  // namespace game
