// Box destroyers: Utilizer, the trash bin holder of hangar zones and levels, and Trashbin, the
// simpler destroyer on the flight target base that nothing feeds.
//
// A Utilizer owns a box only while it flies in; it destroys it on landing. Every offer, taken or
// refused, bounces the bin's body; the bin keeps one bounce at a time (a live bounce is re-armed,
// never doubled), and the end of a run or a partner's exit lets it end with its current cycle.
// With a combo counter among its children it pays the drop amount at take-off and again at
// landing; without one it pays nothing. Its role always reads Utilizer. Main thread only.
#pragma once

#include "character/boxes_flight_target_base.h"
#include "character/boxes_holder.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace game {

class Utilizer : public BoxesHolderBase {
public:
    engine::Ref<engine::Transform> objectRoot;
    engine::AnimationCurve bounceEase;
    float bounceDuration = 0;
    engine::Vector3 finalScaleVector{1.05f, 0.9f, 1.05f};
    engine::Vector3 utilizerTargetScale{1, 1, 1};
    engine::Tween targetBounceTween;
    engine::Ref<BoxTargetMoneyCounter> boxTargetMoneyCounter;
    bool IsBonusLevel = false;

    game::BoxHolderType BoxHolderType() const override { return game::BoxHolderType::Utilizer; }
    void Initialize(LevelType levelType) override;
    bool TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate) override;
    void OnExitPileTrigger(BoxesHolderBase* pile) override;
    void OnBoxStartedFlight(Box* box) override;
    void OnBoxFlightEnded(Box* box) override;
    void OnBoxesEnded() override;

    static void Describe(engine::Fields<Utilizer>& f) {
        f.Inherit<BoxesHolderBase>()("objectRoot", &Utilizer::objectRoot)("bounceEase", &Utilizer::bounceEase)(
            "bounceDuration", &Utilizer::bounceDuration)("finalScaleVector", &Utilizer::finalScaleVector);
    }

private:
    void Bounce();
    void EndBounce();
    void PayDrop();
};

class Trashbin : public BoxesFlightTargetBase {
public:
    bool CanAddBoxesOfType(game::BoxType type) const override;
    void BoxFlightFinishAction(Box* box) override;

    static void Describe(engine::Fields<Trashbin>& f) { f.Inherit<BoxesFlightTargetBase>(); }
};

}  // namespace game
