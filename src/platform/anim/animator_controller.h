// AnimatorController: the data of a state machine that Animators run (a data asset, assets/data/).
//
// Parameters have a kind and a default. States play a clip (embedded in the controller's `clips` by
// name, or an AnimationClip asset of that name) at a speed, looping or holding the last pose.
// Transitions leave a state (or any state, `anyStateTransitions`) when all their conditions hold and,
// with `hasExitTime`, once the state's normalised time reaches `exitTime`; a transition with neither
// conditions nor exit time never fires. Over `duration` seconds the pose cross-fades to the new state.
// A trigger condition is met while the trigger is set; the transition that fires consumes it.
// An any-state transition goes to the state that is playing only when it waits on a trigger.
// The first state is the default unless `defaultState` names one.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/json/json.h"
#include "platform/scene/resources.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    int nameHash() const;
    static void Describe(Fields<AnimatorControllerParameter>& f) {
        f("name", &AnimatorControllerParameter::name)("type", &AnimatorControllerParameter::type)(
            "defaultFloat", &AnimatorControllerParameter::defaultFloat)(
            "defaultInt", &AnimatorControllerParameter::defaultInt)("defaultBool",
                                                                    &AnimatorControllerParameter::defaultBool);
    }
};

// If/IfNot test a bool or trigger; Greater/Less compare a float or int with the threshold; Equals and
// NotEqual compare an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    static void Describe(Fields<AnimatorCondition>& f) {
        f("mode", &AnimatorCondition::mode)("parameter", &AnimatorCondition::parameter)("threshold",
                                                                                        &AnimatorCondition::threshold);
    }
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalised time of the source state
    float duration = 0.25f;  // cross-fade, seconds
    static void Describe(Fields<AnimatorStateTransition>& f) {
        f("destinationState", &AnimatorStateTransition::destinationState)(
            "conditions", &AnimatorStateTransition::conditions)("hasExitTime", &AnimatorStateTransition::hasExitTime)(
            "exitTime", &AnimatorStateTransition::exitTime)("duration", &AnimatorStateTransition::duration);
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;  // embedded clip or AnimationClip asset; empty: no motion
    float speed = 1;
    bool loop = true;
    std::vector<AnimatorStateTransition> transitions;
    static void Describe(Fields<AnimatorState>& f) {
        f("name", &AnimatorState::name)("clip", &AnimatorState::clip)("speed", &AnimatorState::speed)(
            "loop", &AnimatorState::loop)("transitions", &AnimatorState::transitions);
    }
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::vector<AnimationClipData> clips;
    std::string defaultState;

    const AnimatorState* FindState(std::string_view name) const;
    // The embedded clip of that name, else the AnimationClip asset; null when neither exists.
    const AnimationClipData* FindClip(const std::string& name) const;

    static void Describe(Fields<AnimatorController>& f) {
        f("parameters", &AnimatorController::parameters)("states", &AnimatorController::states)(
            "anyStateTransitions", &AnimatorController::anyStateTransitions)("clips", &AnimatorController::clips)(
            "defaultState", &AnimatorController::defaultState);
    }
};

}  // namespace engine
