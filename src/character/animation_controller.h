// Animator drivers: AnimationController (the player character and the workers) and
// HangarCustomeAnimationController (one customer's animator).
//
// AnimationController is added at run time and inert until Initialize. While enabled it follows the
// event hub: the walk blend "Blend" from the speed report and the carrying pose "HasBoxes" from the
// carried count of its own collecting controller, and the "Throw" trigger on every box throw. Both
// drivers keep a cache of every parameter of their animators (kind and value). While the debug switch
// CheatOptions::UseAnimationOptimisation is on, UpdateInCameraState(false) reads the animators'
// values into the cache and disables them; writes then go to the cache (a trigger is lost), and
// UpdateInCameraState(true) enables them again and replays the cached values. The cache holds
// exactly each animator's parameters. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/shared_types.h"
#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace game {

class CharacterCollectingController;

struct AnimationParamInfo {
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    engine::AnimatorControllerParameterType type = engine::AnimatorControllerParameterType::Float;
};

using AnimatorParameterCache = std::map<int, AnimationParamInfo>;

class AnimationController : public engine::Component {
public:
    int MovementBlendHash = engine::Animator::StringToHash("Blend");
    int BoxesMovementBool = engine::Animator::StringToHash("HasBoxes");
    int ThrowTrigger = engine::Animator::StringToHash("Throw");
    int NeedHelpBool = engine::Animator::StringToHash("NeedHelp");

    CharacterCollectingController* collectingController = nullptr;
    std::vector<engine::Ref<engine::Animator>> animators;
    bool wasInitialized = false;
    // Keyed by the animator's instance id.
    std::map<uint64_t, AnimatorParameterCache> animatorParameters;

    void Initialize(const std::vector<engine::Animator*>& animatorsToDrive, CharacterCollectingController* controller,
                    bool shouldCheckCamera);
    void SetCustomBool(int hash, bool value);
    void UpdateInCameraState(bool isInCamera);

    void OnEnable() override;
    void OnDisable() override;

    void Events_OnCharacterSpeedUpdated(CharacterCollectingController* controller, const engine::Vector3& speed);
    void Events_OnBoxesCountChanged(CharacterCollectingController* controller, int previousCount, int newCount,
                                    BoxType type);
    void Events_OnBoxThrowed();

private:
    AnimatorParameterCache* CacheOf(const engine::Animator* animator);
    void Checker_OnInsideCameraStateChanged(bool isInCamera) { UpdateInCameraState(isInCamera); }
    bool subscribed_ = false;
};

class HangarCustomeAnimationController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    AnimatorParameterCache animatorParameters;

    void Initialize(engine::Animator* animatorToDrive);
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    void UpdateInCameraState(bool isInCamera);
};

}  // namespace game
