/*
 * Chooses which target the floor arrow shows and turns the arrow towards it. Hub events reach
 * SetPointerTarget, which updates the target stack and hands the chosen target to the single arrow
 * made by EnsurePointer. The arrow's own Update then reads that target every frame. The top of the
 * stack and lastTarget name the same target while one is shown.
 */
#include "character/land_arrow_pointer.h"

#include <algorithm>
#include <string>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

// ---------------------------------------------------------------- LandArrowPointer

void LandArrowPointer::Initialize(engine::Transform* targetRoot) { target = targetRoot; }

void LandArrowPointer::Update() {
    const engine::Transform* goal = target.Get();
    if (!goal) return;
    engine::Vector3 direction = goal->position() - transform()->position();
    // Height is dropped so the arrow stays flat on the ground, even when the target is above or
    // below.
    direction.y = 0;
    // Directly over or under the target there is no heading to look along, so the last rotation is
    // kept.
    if (engine::Math::SqrMagnitude(direction) < engine::Math::Epsilon) return;
    transform()->SetRotation(engine::Math::LookRotation(direction, engine::Vec3::Up));
}

// ---------------------------------------------------------------- CharacterArrowPointerController

void CharacterArrowPointerController::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialArrowTargetChanged.Subscribe(
            this, &CharacterArrowPointerController::SetPointerTarget);
}

// The stack is kept while disabled, but target changes raised in that time are not received.
void CharacterArrowPointerController::OnDisable() {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialArrowTargetChanged.Unsubscribe(
            this, &CharacterArrowPointerController::SetPointerTarget);
}

// With targets [A, B] and B shown, a null call erases B, pops A, then pushes A back and shows it.
// A target pushed twice needs two null calls to leave.
void CharacterArrowPointerController::SetPointerTarget(engine::Transform* target) {
    engine::Ref<engine::Transform> next = target;
    // Repeats while the popped target is itself destroyed; each pass shortens the stack, so the
    // loop ends.
    while (!next) {
        if (auto it = std::find(targets.begin(), targets.end(), lastTarget); it != targets.end()) targets.erase(it);
        lastTarget = nullptr;
        HidePointer();
        if (targets.empty()) return;
        next = targets.back();
        targets.pop_back();
    }
    targets.push_back(next);
    lastTarget = next;
    if (LandArrowPointer* pointer = EnsurePointer()) {
        pointer->gameObject()->SetActive(true);
        pointer->Initialize(next.Get());
    }
}

// Returns null on failure and leaves pointerOnFloor unset, so the next live target tries again.
// The stack has been updated by then either way.
LandArrowPointer* CharacterArrowPointerController::EnsurePointer() {
    if (LandArrowPointer* pointer = pointerOnFloor.Get()) return pointer;
    const DataHub* hub = DataHub::instance.Get();
    const TutorialData* data = hub ? hub->Tutorial<TutorialData>() : nullptr;
    if (!data) {
        engine::Log::Error("CharacterArrowPointerController: no tutorial data for the floor arrow");
        return nullptr;
    }
    engine::GameObject* arrow = engine::Instantiate(engine::Resources::Load(data->tutorialArrowOnFloor), transform());
    if (!arrow) return nullptr;
    LandArrowPointer* pointer = arrow->GetComponent<LandArrowPointer>();
    if (!pointer) {
        engine::Log::Error("CharacterArrowPointerController: the floor arrow template " + data->tutorialArrowOnFloor +
                           " has no LandArrowPointer");
        // The instance is useless without the component and would otherwise stay under the
        // character.
        engine::Destroy(arrow);
        return nullptr;
    }
    pointerOnFloor = pointer;
    return pointer;
}

void CharacterArrowPointerController::HidePointer() {
    if (LandArrowPointer* pointer = pointerOnFloor.Get()) pointer->gameObject()->SetActive(false);
}

}  // namespace game
