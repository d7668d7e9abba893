// HangarTutorialStateData: the record every tutorial step receives in OnStateEnter. The controller
// makes a new one for each step; a step keeps its own copy for its lifetime.
#pragma once

#include "framework/data_hub.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"

namespace game {

class Hangar;
class TutorialData;
class HangarTutorialControllerNew;

class HangarTutorialStateData : public StateData {
public:
    Hangar* hangar = nullptr;
    // The controller's 3D arrow when the step was created (none before the tutorial has started).
    engine::Ref<engine::GameObject> pointer3D;
    const TutorialData* data = nullptr;
    float stoppingDistance = 1.2f;
    // Its scene object owns the steps' delayed calls and animations.
    HangarTutorialControllerNew* controller = nullptr;
};

}  // namespace game
