/*
 * Runs a throwing level as a loop of states. One tap moves a box from a level pile to the
 * character and shows the aim; the next hides the aim and, after a delay, passes the box to the
 * trajectory handler, whose settled event starts the next hand-over. Independently, a fill helper
 * on a car's loading volume offers the car the boxes that come to rest there. The constructor
 * wires the parts, LaunchScenario starts taking taps, and Deinitialize detaches the parts before
 * destroying them.
 */
#include "levels/basketball_level_scenario.h"

#include <algorithm>

#include "character/active_parts.h"
#include "character/box.h"
#include "character/boxes_target.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "levels/box_trajectory_handler.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"

namespace game {
namespace {

// The interface manager's pointer input; gone with the manager.
InputManager* PointerInput() {
    UiManager* ui = UiManager::Instance();
    return ui ? ui->InputManager() : nullptr;
}

constexpr float kThrowDelay = 0.35f;

// The enabled components T under `root` that are active by their flags.
template <typename T>
std::vector<T*> ActiveBelowRoot(const engine::GameObject* root) {
    std::vector<T*> out;
    for (T* part : ActivePartsBelow<T>(root))
        if (part->enabled()) out.push_back(part);
    return out;
}

Box* BoxOf(engine::Collider* other) { return other ? other->gameObject()->GetComponentInParent<Box>(true) : nullptr; }

}  // namespace

// ---- BoxesManager ----

void BoxesManager::Initialize(const std::vector<PileOfBoxes*>& levelPiles, PileOfBoxes* characterPile) {
    piles.clear();
    for (PileOfBoxes* pile : levelPiles) piles.emplace_back(pile);
    charPile = characterPile;
}

// Starts from the first pile on each call, so a later pile is used when the earlier ones have no
// live box. With piles of 0, 2 and 1 boxes, two calls draw from the second, the next from the
// third, and the fourth returns false.
bool BoxesManager::GiveBoxToCharacter() {
    PileOfBoxes* character = charPile.Get();
    for (const engine::Ref<PileOfBoxes>& ref : piles) {
        PileOfBoxes* pile = ref.Get();
        if (!pile) continue;
        Box* box = LastLiveBox(pile->CurrentBoxes());
        if (!box) continue;
        // Nothing here switches the collider on again; ThrowBox later destroys this box and throws
        // a physical copy of it.
        if (engine::BoxCollider* collider = box->Collider()) collider->SetEnabled(false);
        pile->RemoveBox(box);
        if (character) character->TryAddBoxes(nullptr, {engine::Ref<Box>(box)}, true, false);
        return true;
    }
    return false;
}

Box* BoxesManager::GetBoxForThrow() {
    PileOfBoxes* character = charPile.Get();
    Box* box = character ? LastLiveBox(character->CurrentBoxes()) : nullptr;
    if (box) character->RemoveBox(box);
    return box;
}

// ---- BoxTargetFillHelper ----

void BoxTargetFillHelper::OnTriggerEnter(engine::Collider* other) {
    Box* box = BoxOf(other);
    BoxesTarget* car = target.Get();
    if (!box || !car) return;
    if (engine::Transform* root = car->BoxesFlightRoot()) box->transform()->SetParent(root, true);
    // The flight simulator adds this watcher to a thrown box. A box without one is not queued for
    // the car.
    BoxCollisionTransformator* watcher = box->gameObject()->GetComponentInChildren<BoxCollisionTransformator>(true);
    if (!watcher) return;
    // With a Target the watcher stops its timeout, and at rest it leaves the box whole instead of
    // turning it into debris.
    watcher->Target = car;
    watcher->OnBoxStopped.Subscribe(this, &BoxTargetFillHelper::Transformator_OnBoxStopped);
    watched_.emplace_back(watcher);
    if (std::find(tempBoxes.begin(), tempBoxes.end(), box) == tempBoxes.end()) tempBoxes.emplace_back(box);
}

void BoxTargetFillHelper::OnTriggerExit(engine::Collider* other) {
    Box* box = BoxOf(other);
    if (!box) return;
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    box->transform()->SetParent(level ? level->transform() : nullptr, true);
    // A box still in tempBoxes has not been offered yet, so dropping it from the list is enough.
    // One no longer there has been through the stop handler, and the car is told to let go of it.
    if (auto it = std::find(tempBoxes.begin(), tempBoxes.end(), box); it != tempBoxes.end()) tempBoxes.erase(it);
    else if (BoxesTarget* car = target.Get()) car->RemoveBox(box);
    if (BoxCollisionTransformator* watcher =
            box->gameObject()->GetComponentInChildren<BoxCollisionTransformator>(true)) {
        watcher->Target = nullptr;
        watcher->OnBoxStopped.Unsubscribe(this, &BoxTargetFillHelper::Transformator_OnBoxStopped);
        std::erase_if(watched_, [watcher](const auto& w) { return w == watcher; });
    }
}

void BoxTargetFillHelper::Transformator_OnBoxStopped(Box* box) {
    auto it = std::find(tempBoxes.begin(), tempBoxes.end(), box);
    if (it == tempBoxes.end()) return;
    // Leaving the list before the offer means that a further stop of the same box, without a new
    // entry, does not offer it twice.
    tempBoxes.erase(it);
    BoxesTarget* car = target.Get();
    // A car of another kind would take the offer and leave the box uncounted: it is refused here.
    if (!car || !box || !car->AddBoxCondition || !car->AddBoxCondition(box->BoxType())) return;
    if (car->TryAddBoxes(this, {engine::Ref<Box>(box)}, false, false)) OnBoxAdded.Raise(this);
}

// The watchers live on the boxes and can outlast this component, so their events must let go of it
// here.
void BoxTargetFillHelper::OnDestroy() {
    for (const auto& watcher : watched_)
        if (BoxCollisionTransformator* live = watcher.Get())
            live->OnBoxStopped.Unsubscribe(this, &BoxTargetFillHelper::Transformator_OnBoxStopped);
    watched_.clear();
}

// ---- scenario ----

BasketballLevelScenarioController::BasketballLevelScenarioController(LevelController* controller)
    : LevelScenarioController(controller) {
    // Null when the controller is null or its setup is of another type. The early return then
    // leaves trajectoryHandler and boxesManager null, which makes HandleTap do nothing.
    setup = controller ? dynamic_cast<BasketballLevelSetup*>(controller->Setup()) : nullptr;
    if (!setup) {
        engine::Log::Error(
            "BasketballLevelScenarioController: the level's setup is not a BasketballLevelSetup; "
            "the level plays as a carry level");
        return;
    }
    PlayerCharacter* player = controller->PlayerCharacter();
    if (MovementControllerBase* movement = controller->Movement()) movement->SetCanMove(false);
    // SetUpCar fills invisibleWalls, and the trajectory handler copies that list in Initialize, so
    // the cars have to be set up first.
    for (BoxesTarget* target : ActiveBelowRoot<BoxesTarget>(controller->gameObject())) SetUpCar(target);

    trajectoryHandler = std::make_unique<BoxTrajectoryHandler>();
    trajectoryHandler->Initialize(setup.Get(), invisibleWalls);
    trajectoryHandler->OnBoxReachedTarget.Subscribe(
        this, &BasketballLevelScenarioController::TrajectoryHandler_OnBoxReachedTarget);

    // The character's own pile is left out of the sources; otherwise GiveBoxToCharacter could draw
    // from it and hand the character its own box.
    PileOfBoxes* characterPile = player ? player->Pile() : nullptr;
    std::vector<PileOfBoxes*> levelPiles;
    for (PileOfBoxes* pile : ActiveBelowRoot<PileOfBoxes>(controller->gameObject()))
        if (pile != characterPile) levelPiles.push_back(pile);
    boxesManager = std::make_unique<BoxesManager>();
    boxesManager->Initialize(levelPiles, characterPile);
}

// Also runs after Deinitialize and then finds nothing left to undo: the flag is down, the helper
// list is empty and the handler is null.
BasketballLevelScenarioController::~BasketballLevelScenarioController() { Unsubscribe(); }

// Switches off the car's drop zone, collects its invisible walls and puts a fill helper on its
// loading volume. A car without a grandparent or a collider on the target layer gets no helper.
void BasketballLevelScenarioController::SetUpCar(BoxesTarget* target) {
    if (engine::GameObject* dropZone = target->dropZoneRoot.Get()) dropZone->SetActive(false);
    for (const engine::Ref<engine::GameObject>& wall : target->BasketballWalls())
        if (engine::GameObject* live = wall.Get())
            if (engine::Collider* collider = live->GetComponent<engine::Collider>())
                invisibleWalls.emplace_back(collider);

    engine::Transform* parent = target->transform()->parent();
    engine::Transform* grandParent = parent ? parent->parent() : nullptr;
    if (!grandParent) return;
    // The search starts two levels above the target, so the loading volume may sit beside it
    // rather than below it. Disabled or inactive colliders are not in the list.
    const std::vector<engine::Collider*> colliders = ActiveBelowRoot<engine::Collider>(grandParent->gameObject());
    if (!colliders.empty() && !colliders.front()->isTrigger) colliders.front()->SetEnabled(false);
    const int targetLayer = engine::Layers::NameToLayer("BasketballTarget");
    auto volume = std::find_if(colliders.begin(), colliders.end(), [targetLayer](const engine::Collider* c) {
        return c->gameObject()->layer() == targetLayer;
    });
    if (volume == colliders.end()) return;
    auto* helper = (*volume)->gameObject()->AddComponent<BoxTargetFillHelper>();
    helper->target = target;
    helpers_.emplace_back(helper);
    helper->OnBoxAdded.Subscribe(this, &BasketballLevelScenarioController::FillHelper_OnBoxAdded);

    const BasketballLevelSetup& settings = *setup.Get();
    auto vfxRoot = std::find_if(settings.vfxRoots.begin(), settings.vfxRoots.end(),
                                [target](const BasketballLevelSetup::VfxRoot& r) { return r.target == target; });
    // A car without an effect place plays no fill effect.
    if (vfxRoot == settings.vfxRoots.end() || !vfxRoot->root || !settings.vfx) return;
    // The effect is made once and stopped, then replayed on each delivery. The helper serves as
    // the map key because OnBoxAdded passes it.
    engine::GameObject* effect = engine::Instantiate(settings.vfx, vfxRoot->root.Get());
    engine::ParticleSystem* particles = effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!particles) return;
    particles->Stop();
    vfxByCar[helper] = particles;
}

void BasketballLevelScenarioController::LaunchScenario() {
    LevelScenarioController::LaunchScenario();
    if (!setup) return;
    currentState = BasketballState::GetBox;
    // The flag keeps a second launch from subscribing the taps twice.
    if (InputManager* input = PointerInput(); input && !inputSubscribed_) {
        input->OnPointerDownEvent.Subscribe(this, &BasketballLevelScenarioController::InputManager_OnPointerDown);
        inputSubscribed_ = true;
    }
    // The launch counts as the first tap: in GetBox it hands over a box at once and starts aiming.
    HandleTap();
}

void BasketballLevelScenarioController::InputManager_OnPointerDown(const engine::Vector2&) { HandleTap(); }

void BasketballLevelScenarioController::HandleTap() {
    if (!trajectoryHandler || !boxesManager) return;
    switch (currentState) {
        case BasketballState::Aim:
            if (EventsService* events = ServiceHub::EventsService()) events->ThrowBox();
            // None makes taps during the delay do nothing. HideTrajectory also stops the aim from
            // swinging, so the box flies at the angle reached when the player tapped.
            currentState = BasketballState::None;
            trajectoryHandler->HideTrajectory();
            CallLater(kThrowDelay, [this] {
                // Deinitialize may have run during the wait and released both.
                if (!trajectoryHandler || !boxesManager) return;
                // No box to throw (the carried one is gone): back to handing over.
                if (!trajectoryHandler->ThrowBox(boxesManager->GetBoxForThrow())) {
                    trajectoryHandler->HideTrajectory();
                    currentState = BasketballState::GetBox;
                    return;
                }
                currentState = BasketballState::Shoot;
            });
            break;
        case BasketballState::GetBox:
            // With all piles empty the state stays GetBox, and a later tap tries again.
            if (boxesManager->GiveBoxToCharacter()) {
                trajectoryHandler->shouldShowTrajectory = true;
                currentState = BasketballState::Aim;
            }
            break;
        default:
            break;
    }
}

void BasketballLevelScenarioController::TrajectoryHandler_OnBoxReachedTarget() {
    currentState = BasketballState::Reaction;
    const float delay = setup ? setup->newBoxDelay : 0.0f;
    // Taps have no effect until the delay is over; with the default newBoxDelay of 0.5 the next
    // box comes half a second after the throw settled.
    CallLater(delay, [this] {
        currentState = BasketballState::GetBox;
        HandleTap();
    });
}

void BasketballLevelScenarioController::FillHelper_OnBoxAdded(BoxTargetFillHelper* helper) {
    auto it = vfxByCar.find(helper);
    if (it == vfxByCar.end()) return;
    if (engine::ParticleSystem* particles = it->second.Get()) particles->Play();
}

void BasketballLevelScenarioController::Unsubscribe() {
    if (inputSubscribed_) {
        inputSubscribed_ = false;
        if (InputManager* input = PointerInput())
            input->OnPointerDownEvent.Unsubscribe(this, &BasketballLevelScenarioController::InputManager_OnPointerDown);
    }
    for (const auto& helper : helpers_)
        if (BoxTargetFillHelper* live = helper.Get())
            live->OnBoxAdded.Unsubscribe(this, &BasketballLevelScenarioController::FillHelper_OnBoxAdded);
    helpers_.clear();
    if (trajectoryHandler) {
        trajectoryHandler->Deinitialize();
        trajectoryHandler->OnBoxReachedTarget.Unsubscribe(
            this, &BasketballLevelScenarioController::TrajectoryHandler_OnBoxReachedTarget);
    }
}

void BasketballLevelScenarioController::Deinitialize() {
    LevelScenarioController::Deinitialize();
    // Must come before the resets, since it detaches this object from the handler that is about to
    // be destroyed.
    Unsubscribe();
    trajectoryHandler.reset();
    boxesManager.reset();
}

}  // namespace game
