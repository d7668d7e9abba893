/*
 * Turns gameplay events into animator parameter writes, and carries parameter values across the
 * time an animator is switched off outside the camera view. Three helpers shared by both drivers
 * fill a cache from an animator's defaults, read live values into it and write them back. Walk and
 * carry values go straight to an enabled animator and otherwise into its cached entry, which is
 * replayed on the return to view. Initialize must come first, since it supplies the animators and
 * builds their caches.
 */
#include "character/animation_controller.h"

#include <cmath>

#include "framework/cheat_options.h"
#include "framework/event_hubs.h"
#include "framework/on_screen_checker.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {
namespace {

using Kind = engine::AnimatorControllerParameterType;

// Seeds the cache from the declared defaults, not from the animator's current values. The keys are
// name hashes, the same integers the getters and setters take.
void FillCache(const engine::Animator& animator, AnimatorParameterCache& cache) {
    cache.clear();
    for (const engine::AnimatorControllerParameter& p : animator.parameters()) {
        AnimationParamInfo info;
        info.type = p.type;
        info.intValue = p.defaultInt;
        info.floatValue = p.defaultFloat;
        info.boolValue = p.defaultBool;
        cache[p.nameHash()] = info;
    }
}

// Reads the animator's current values into the cache (triggers keep their record).
void ReadValues(const engine::Animator& animator, AnimatorParameterCache& cache) {
    for (auto& [hash, info] : cache) {
        switch (info.type) {
            case Kind::Float:
                info.floatValue = animator.GetFloat(hash);
                break;
            case Kind::Int:
                info.intValue = animator.GetInteger(hash);
                break;
            case Kind::Bool:
                info.boolValue = animator.GetBool(hash);
                break;
            case Kind::Trigger:
                break;
        }
    }
}

// Triggers are passed over because the cache holds no pending state for them, so a throw missed
// while disabled is not played late.
void ReplayValues(engine::Animator& animator, const AnimatorParameterCache& cache) {
    for (const auto& [hash, info] : cache) {
        switch (info.type) {
            case Kind::Float:
                animator.SetFloat(hash, info.floatValue);
                break;
            case Kind::Int:
                animator.SetInteger(hash, info.intValue);
                break;
            case Kind::Bool:
                animator.SetBool(hash, info.boolValue);
                break;
            case Kind::Trigger:
                break;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- AnimationController

void AnimationController::Initialize(const std::vector<engine::Animator*>& animatorsToDrive,
                                     CharacterCollectingController* controller, bool shouldCheckCamera) {
    collectingController = controller;
    wasInitialized = true;
    animators.clear();
    animatorParameters.clear();
    for (engine::Animator* animator : animatorsToDrive) {
        if (!animator) continue;
        animators.emplace_back(animator);
        FillCache(*animator, animatorParameters[animator->GetInstanceId()]);
    }
    if (!shouldCheckCamera) return;
    auto* checker = gameObject()->AddComponent<IsItemOnScreenChecker>();
    checker->Initialize(1);
    checker->OnInsideCameraStateChanged.Subscribe(this, &AnimationController::Checker_OnInsideCameraStateChanged);
    // The subscription comes first, so a state change raised during this check already reaches
    // UpdateInCameraState, which needs the caches filled above.
    checker->CheckState();
}

// Null for an animator that Initialize was not given. The pointer leads into the map and is valid
// until the map is next cleared.
AnimatorParameterCache* AnimationController::CacheOf(const engine::Animator* animator) {
    const auto it = animatorParameters.find(animator->GetInstanceId());
    return it == animatorParameters.end() ? nullptr : &it->second;
}

void AnimationController::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // Enabling can come before Initialize, so the handlers test wasInitialized themselves. Without
    // a hub, subscribed_ stays false and a later enable tries again.
    if (!events || subscribed_) return;
    events->OnCharacterSpeedUpdated.Subscribe(this, &AnimationController::Events_OnCharacterSpeedUpdated);
    events->OnBoxesCountChanged.Subscribe(this, &AnimationController::Events_OnBoxesCountChanged);
    events->OnBoxThrowed.Subscribe(this, &AnimationController::Events_OnBoxThrowed);
    subscribed_ = true;
}

void AnimationController::OnDisable() {
    if (!subscribed_) return;
    // Cleared before the hub is looked up, so that a controller disabled when the hub is gone can
    // still subscribe at its next enable.
    subscribed_ = false;
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    events->OnCharacterSpeedUpdated.Unsubscribe(this, &AnimationController::Events_OnCharacterSpeedUpdated);
    events->OnBoxesCountChanged.Unsubscribe(this, &AnimationController::Events_OnBoxesCountChanged);
    events->OnBoxThrowed.Unsubscribe(this, &AnimationController::Events_OnBoxThrowed);
}

void AnimationController::Events_OnCharacterSpeedUpdated(CharacterCollectingController* controller,
                                                         const engine::Vector3& speed) {
    if (!wasInitialized || controller != collectingController) return;
    // Direction is dropped and only the length counts: a speed of (3, 0, 4) gives a blend of 5.
    const float blend = engine::Math::Magnitude(speed);
    for (const engine::Ref<engine::Animator>& ref : animators) {
        engine::Animator* animator = ref.Get();
        if (!animator) continue;
        if (animator->enabled()) {
            animator->SetFloat(MovementBlendHash, blend);
        } else if (AnimatorParameterCache* cache = CacheOf(animator)) {
            // The index operator would add an entry for a parameter this animator lacks, and the
            // replay would then write it; find leaves the cache as it is.
            if (auto it = cache->find(MovementBlendHash); it != cache->end()) it->second.floatValue = blend;
        }
    }
}

void AnimationController::Events_OnBoxesCountChanged(CharacterCollectingController* controller, int previousCount,
                                                     int newCount, BoxType) {
    if (!wasInitialized || controller != collectingController) return;
    bool hasBoxes;
    // Only crossing zero changes the pose: 0 to 3 sets it, 3 to 0 clears it, and 2 to 3 returns
    // without touching an animator.
    if (previousCount == 0 && newCount > 0) hasBoxes = true;
    else if (previousCount > 0 && newCount == 0) hasBoxes = false;
    else return;
    for (const engine::Ref<engine::Animator>& ref : animators) {
        engine::Animator* animator = ref.Get();
        if (!animator) continue;
        if (animator->enabled()) {
            animator->SetBool(BoxesMovementBool, hasBoxes);
        } else if (AnimatorParameterCache* cache = CacheOf(animator)) {
            if (auto it = cache->find(BoxesMovementBool); it != cache->end()) it->second.boolValue = hasBoxes;
        }
    }
}

void AnimationController::Events_OnBoxThrowed() {
    // The event carries no controller, so there is no owner to compare: each subscribed and
    // initialized controller reacts.
    if (!wasInitialized) return;
    for (const engine::Ref<engine::Animator>& ref : animators)
        if (engine::Animator* animator = ref.Get(); animator && animator->enabled()) animator->SetTrigger(ThrowTrigger);
}

void AnimationController::SetCustomBool(int hash, bool value) {
    for (const engine::Ref<engine::Animator>& ref : animators) {
        engine::Animator* animator = ref.Get();
        if (!animator) continue;
        AnimatorParameterCache* cache = CacheOf(animator);
        const auto it = cache ? cache->find(hash) : AnimatorParameterCache::iterator{};
        // The cache takes the value only when the animator is disabled and the parameter is known;
        // otherwise the animator gets it directly. Testing the cache pointer first keeps the
        // placeholder iterator from being compared.
        if (animator->enabled() || !cache || it == cache->end()) animator->SetBool(hash, value);
        else it->second.boolValue = value;
    }
}

void AnimationController::UpdateInCameraState(bool isInCamera) {
    if (!CheatOptions::UseAnimationOptimisation) return;
    for (const engine::Ref<engine::Animator>& ref : animators) {
        engine::Animator* animator = ref.Get();
        AnimatorParameterCache* cache = animator ? CacheOf(animator) : nullptr;
        if (!cache) continue;
        if (isInCamera) {
            animator->SetEnabled(true);
            ReplayValues(*animator, *cache);
        } else {
            // Read before disabling: from here on the setters change the cached values, and the
            // replay uses them.
            ReadValues(*animator, *cache);
            animator->SetEnabled(false);
        }
    }
}

// ---------------------------------------------------------------- HangarCustomeAnimationController

void HangarCustomeAnimationController::Initialize(engine::Animator* animatorToDrive) {
    animator = animatorToDrive;
    animatorParameters.clear();
    if (animatorToDrive) FillCache(*animatorToDrive, animatorParameters);
}

// Unlike SetCustomBool, this drops a bool that the cache does not know while the animator is
// disabled.
void HangarCustomeAnimationController::SetBool(int hash, bool value) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (a->enabled()) {
        a->SetBool(hash, value);
    } else if (auto it = animatorParameters.find(hash); it != animatorParameters.end()) {
        it->second.boolValue = value;
    }
}

void HangarCustomeAnimationController::SetTrigger(int hash) {
    if (engine::Animator* a = animator.Get(); a && a->enabled()) a->SetTrigger(hash);
}

void HangarCustomeAnimationController::UpdateInCameraState(bool isInCamera) {
    if (!CheatOptions::UseAnimationOptimisation) return;
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (isInCamera) {
        a->SetEnabled(true);
        // This driver, unlike AnimationController, advances the animator by one frame's time
        // before the replay, so that step does not yet use the cached values.
        a->Update(engine::Time::deltaTime());
        ReplayValues(*a, animatorParameters);
    } else {
        ReadValues(*a, animatorParameters);
        a->SetEnabled(false);
    }
}

}  // namespace game
