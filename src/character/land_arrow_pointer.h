// The tutorial's floor arrow at the character's feet, and the character's controller of it.
//
// LandArrowPointer turns its object every frame to look along the ground at its target.
// CharacterArrowPointerController (on the character) keeps a stack of arrow targets fed by
// HangarEvents.OnTutorialArrowTargetChanged while enabled: a live target is pushed and shown; a
// null or destroyed one pops back to the previous live target, skipping destroyed ones, and hides
// the arrow when none is left. The arrow is made from the tutorial data's template the first time
// it is needed and then only shown and hidden. Targets are held as Refs: a destroyed one reads null.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class LandArrowPointer : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Initialize(engine::Transform* targetRoot);
    void Update() override;

    static void Describe(engine::Fields<LandArrowPointer>& f) { f("target", &LandArrowPointer::target); }
};

class CharacterArrowPointerController : public engine::Component {
public:
    engine::Ref<LandArrowPointer> pointerOnFloor;
    engine::Ref<engine::Transform> lastTarget;
    std::vector<engine::Ref<engine::Transform>> targets;

    void SetPointerTarget(engine::Transform* target);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<CharacterArrowPointerController>& f) {
        f("pointerOnFloor", &CharacterArrowPointerController::pointerOnFloor);
    }

private:
    LandArrowPointer* EnsurePointer();
    void HidePointer();
};

}  // namespace game
