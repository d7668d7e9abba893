// ITutorialTriggerListener: watches the hangar for the moment an event tutorial makes sense and then
// calls its trigger action with itself. The tutorial controller creates the listeners at
// initialisation, steps them every frame and deinitialises them when it drops them; whether a
// trigger starts the tutorial is the controller's decision. Deinitialize undoes every subscription.
#pragma once

#include <functional>
#include <memory>

#include "framework/shared_types.h"

namespace game {

class Hangar;

class ITutorialTriggerListener {
public:
    using TriggerAction = std::function<void(ITutorialTriggerListener*)>;

    virtual ~ITutorialTriggerListener() = default;

    virtual game::TutorialType TutorialType() const = 0;
    virtual void SetTutorialType(game::TutorialType type) = 0;
    virtual void Initialize(Hangar* hangar, game::TutorialType type, TriggerAction triggerAction) = 0;
    virtual void Deinitialize() = 0;
    virtual void Update() = 0;
};

// The listener of an event tutorial, or null for any other type.
class TutorialListenersCreator {
public:
    static std::unique_ptr<ITutorialTriggerListener> CreateListener(game::TutorialType type);
};

}  // namespace game
