// BoxesTarget: the car of a levels-mode level. It takes a required number of boxes of its kind
// (typeLimiter), pays per box taken, bounces while boxes land and drives off when full.
//
// A car waits (drop zone shown), fills, or is finished: it then raises OnTargetReached once, drives
// movementDistance along its forward over movementTime, pays the fill amount and hides its drop
// zone and counter; it refuses every offer once its count has reached the requirement. The first
// time its counter comes into the game camera's view, the requirement is rounded up to what the
// player brings (CorrectTargetBoxesCount). Its levelType stays None: it follows the non-hangar rules.
//
// The level controller watches it through LevelBoxesTargetPart; the screen-edge pointer anchors at
// UiFollowRoot. Tweens are bound to the car's object. Main thread only.
#pragma once

#include <vector>

#include "character/box_targets.h"
#include "framework/level_scene_parts.h"
#include "framework/money_widgets.h"
#include "platform/core/event.h"
#include "platform/scene/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace game {

class BoxesTarget : public BoxesTargetWithBoxesSorting, public LevelBoxesTargetPart {
public:
    engine::Event<BoxesTarget*> OnTargetReached;
    int requiredBoxesCount = 0;
    bool shouldStopAddingBoxesWhenFull = false;
    engine::Ref<engine::Transform> car;
    engine::Ref<engine::GameObject> dropZoneRoot;
    engine::AnimationCurve movementCurve;
    float movementTime = 2.5f;
    float movementDistance = 15;
    engine::Ref<engine::Text> currentBoxesText;
    engine::Ref<engine::GameObject> boxesCounterRoot;
    engine::AnimationCurve bounceEase;
    float bounceDuration = 0;
    engine::Vector3 finalScaleVector{1.05f, 0.9f, 1.05f};
    std::vector<engine::Ref<engine::GameObject>> basketballWalls;
    int boxesCountCorrectionFactor = 5;
    engine::Ref<BoxTargetMoneyCounter> boxTargetMoneyCounter;
    bool isFinished = false;
    engine::Tween targetBounceTween;
    engine::Tween carMovementTween;
    bool visibleListenerSetted = false;
    bool IsBonuslevel = false;

    int TargetBoxesCount() const { return requiredBoxesCount; }
    void SetTargetBoxesCount(int count) { requiredBoxesCount = count; }
    const std::vector<engine::Ref<engine::GameObject>>& BasketballWalls() const { return basketballWalls; }

    // Leaving drives off from where the car stands; arriving drives in to where it stands.
    void SetMovementState(bool isLeaving, float duration);
    void SetDropZoneVisual(bool isVisible);
    // Out of the owned list only (a thrown box leaving the car again); the counter follows.
    void RemoveBox(Box* box);
    void CorrectTargetBoxesCount();
    void RefreshRequiredBoxesCounter();

    // LevelBoxesTargetPart
    BoxesTarget* Target() override { return this; }
    engine::Event<BoxesTarget*>& TargetReachedEvent() override { return OnTargetReached; }
    game::BoxType TypeLimiter() const override { return typeLimiter; }
    int CurrentBoxesCount() const override { return BoxesHolderBase::CurrentBoxesCount(); }
    // The counter's holder: the anchor of the screen-edge pointer.
    engine::Transform* UiFollowRoot() const override;

    void Awake() override;
    void Update() override;
    void Initialize(LevelType levelType) override;
    bool TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate) override;
    void OnExitPileTrigger(BoxesHolderBase* pile) override;
    void OnBoxStartedFlight(Box* box) override;
    void OnBoxesEnded() override;

    static void Describe(engine::Fields<BoxesTarget>& f) {
        f.Inherit<BoxesTargetWithBoxesSorting>()("requiredBoxesCount", &BoxesTarget::requiredBoxesCount)(
            "shouldStopAddingBoxesWhenFull", &BoxesTarget::shouldStopAddingBoxesWhenFull)("car", &BoxesTarget::car)(
            "dropZoneRoot", &BoxesTarget::dropZoneRoot)("movementCurve", &BoxesTarget::movementCurve)(
            "movementTime", &BoxesTarget::movementTime)("movementDistance", &BoxesTarget::movementDistance)(
            "currentBoxesText", &BoxesTarget::currentBoxesText)("boxesCounterRoot", &BoxesTarget::boxesCounterRoot)(
            "bounceEase", &BoxesTarget::bounceEase)("bounceDuration", &BoxesTarget::bounceDuration)(
            "finalScaleVector", &BoxesTarget::finalScaleVector)("basketballWalls", &BoxesTarget::basketballWalls)(
            "boxesCountCorrectionFactor", &BoxesTarget::boxesCountCorrectionFactor);
    }

private:
    void CheckFinishState();
    void StartBounce();
    void EndBounceLoop();
    void SetUpVisibleListener();
    void Pay(MoneySourceType source);
};

}  // namespace game
