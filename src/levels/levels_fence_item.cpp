/*
 * Picks which of a marker's prepared looks is visible by comparing its index with the current
 * level's, and schedules the bounce for the one marker where the two are equal. LevelsFence calls
 * Initialize once, right after instantiating the marker.
 */
#include "levels/levels_fence_item.h"

#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

void LevelsFenceItem::RootByLevelType::Describe(engine::Fields<RootByLevelType>& f) {
    f("activeRoot", &RootByLevelType::activeRoot)("passedRoot", &RootByLevelType::passedRoot)(
        "levelType", &RootByLevelType::levelType);
}

void LevelsFenceItem::Describe(engine::Fields<LevelsFenceItem>& f) {
    f("itemRoots", &LevelsFenceItem::itemRoots)("bounceScale", &LevelsFenceItem::bounceScale)(
        "bounceDuration", &LevelsFenceItem::bounceDuration);
}

void LevelsFenceItem::Initialize(const LevelSettings& settings, int currentNumber, int activeLevelNumber) {
    // All looks are switched off in a pass of their own, so an object shared by two entries is not
    // hidden again by a later entry after an earlier one has shown it.
    for (const RootByLevelType& roots : itemRoots) {
        SetActive(roots.activeRoot, false);
        SetActive(roots.passedRoot, false);
    }
    for (const RootByLevelType& roots : itemRoots) {
        if (roots.levelType != settings.levelType) continue;
        // With the current level at 2, markers 0 and 1 show the passed look, 2 the active look
        // with the bounce, and 3 onwards the active look at rest. The loop goes on after a match,
        // so several entries of the same level type are all shown.
        if (currentNumber < activeLevelNumber) {
            SetActive(roots.passedRoot, true);
            continue;
        }
        SetActive(roots.activeRoot, true);
        if (currentNumber != activeLevelNumber) continue;
        // The delayed call gets its own copies, so it does not depend on the entry in itemRoots
        // staying in place.
        const engine::Ref<engine::GameObject> look = roots.activeRoot;
        const float scale = bounceScale;
        const float duration = bounceDuration;
        engine::Tween::DelayedCall(BounceDelay, [look, scale, duration] {
            // Yoyo loops run forth and back without end: 0.6 s to scale 1.3 and 0.6 s back with
            // the default values, 1.2 s for a full bounce.
            if (engine::GameObject* g = look.Get())
                engine::DOScale(g->transform(), scale, duration).SetLoops(-1, engine::LoopType::Yoyo);
        }).SetLink(this);
    }
}

}  // namespace game
