/*
 * Runs a countdown that asks a supplier for one box at a time and animates that box to a target
 * position. Initialize and TryNextBox follow the same path: fetch the box, ask for its position,
 * hand both to TransferBox, then set the wait before the next take-off. Callbacks may start or
 * stop a run themselves, so run_ is compared after they return and a stale caller leaves the
 * countdown alone. Landing is reported by the flight itself and does not depend on the run still
 * going.
 */
#include "character/boxes_flight_handler.h"

#include <algorithm>

#include "character/box.h"
#include "character/boxes_data.h"
#include "framework/scheduler.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

// Without a data asset the member defaults apply: a delay of 0.2, a duration of 0, and equal
// borders that switch the distance scaling off.
const BoxesData& Data() {
    static const BoxesData defaults;
    const BoxesData* data = BoxesData::Active();
    return data ? *data : defaults;
}

}  // namespace

void BoxesFlightHandler::Initialize(BoxSupplier newBox, PositionAction position, BoxAction startAction,
                                    engine::Transform* root, BoxAction finishAction, bool createYCurve,
                                    engine::Ease ease, bool boundSpeed, std::optional<float> flightTime,
                                    bool hangarDelay, bool useTween) {
    getNewBox = std::move(newBox);
    getPositionAction = std::move(position);
    boxFlightStartAction = std::move(startAction);
    spawnRoot = root;
    boxFlightFinishAction = std::move(finishAction);
    shouldCreateYCUrve = createYCurve;
    xzEase = ease;
    shouldBoundSpeed = boundSpeed;
    if (flightTime) overwrittenFlightTime = flightTime;
    isHangarDelay = hangarDelay;
    shouldUseTween = useTween;

    Box* box = getNewBox ? getNewBox() : nullptr;
    if (!box) {
        // Idle, so an earlier run's countdown cannot end this one a second time.
        StopBoxesFlight();
        OnBoxesEnded.Raise();
        return;
    }
    isProcessingBoxes_ = true;
    const unsigned run = ++run_;
    const engine::Vector3 target = getPositionAction ? getPositionAction(box) : engine::Vector3{0, 0, 0};
    TransferBox(box, target);
    // The start action inside TransferBox may have stopped or restarted the run; writing the wait
    // then would revive a stopped countdown.
    if (run == run_ && isProcessingBoxes_) currentBoxWaitTime = FullDelay();
}

void BoxesFlightHandler::Update() {
    // Negative means idle, while a wait of exactly 0 still counts as running and asks for the next
    // box in this frame.
    if (currentBoxWaitTime < 0) return;
    currentBoxWaitTime -= engine::Time::deltaTime();
    if (currentBoxWaitTime > 0) return;
    TryNextBox();
}

void BoxesFlightHandler::TryNextBox() {
    const unsigned run = run_;
    Box* box = getNewBox ? getNewBox() : nullptr;
    if (run != run_ || !isProcessingBoxes_) return;  // the supplier started or stopped a run itself
    if (!box) {
        // The state is idle before the event goes out, so a listener can start a new run without
        // having it overwritten here.
        currentBoxWaitTime = -1;
        isProcessingBoxes_ = false;
        OnBoxesEnded.Raise();
        return;
    }
    const engine::Vector3 target = getPositionAction ? getPositionAction(box) : engine::Vector3{0, 0, 0};
    const float ratio = TransferBox(box, target);
    // A shortened flight shortens the wait by the same share: a delay of 0.2 with a ratio of 0.5
    // gives 0.1.
    if (run == run_ && isProcessingBoxes_) currentBoxWaitTime = FullDelay() * (1 - ratio);
}

void BoxesFlightHandler::StopBoxesFlight() {
    currentBoxWaitTime = -1;
    isProcessingBoxes_ = false;
    ++run_;
}

float BoxesFlightHandler::FullDelay() const {
    const BoxesData& data = Data();
    return isHangarDelay ? data.BoxFlightDelayHangarCharacter() : data.BoxFlightDelay();
}

float BoxesFlightHandler::FlightDuration() const {
    return overwrittenFlightTime ? *overwrittenFlightTime : Data().BoxFlightDuration();
}

float BoxesFlightHandler::TransferBox(Box* box, const engine::Vector3& position) {
    if (!box) return 0;
    const engine::Ref<Box> boxRef(box);
    if (boxFlightStartAction) boxFlightStartAction(box);
    // The start action may have destroyed the box.
    if (!boxRef) return 0;

    engine::Transform* t = box->transform();
    t->SetParent(spawnRoot.Get(), true);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));

    const BoxesData& data = Data();
    float ratio = 0;
    if (shouldBoundSpeed) {
        const engine::Vector2 borders = data.BoxesCountBorders();
        if (borders.x != borders.y) {
            const float distance = glm::length(t->localPosition() - position);
            // Longer distances raise the ratio and cut the duration: with borders 2 and 6, a
            // distance of 5 gives 0.75, so the flight takes a quarter of its time. Equal borders
            // are skipped above because they would divide by zero.
            ratio = std::clamp((distance - borders.x) / (borders.y - borders.x), 0.0f, 1.0f);
        }
    }
    const float duration = FlightDuration() * (1 - ratio);

    // The finish callback is the handler's: it runs only while both the box and the handler live.
    const engine::Ref<BoxesFlightHandler> self(this);
    auto finish = [self, boxRef] {
        BoxesFlightHandler* handler = self.Get();
        Box* landed = boxRef.Get();
        if (handler && landed && handler->boxFlightFinishAction) handler->boxFlightFinishAction(landed);
    };

    if (!shouldUseTween) {
        auto snap = [boxRef, position, finish] {
            Box* landed = boxRef.Get();
            if (!landed) return;
            landed->transform()->SetLocalPosition(position);
            finish();
        };
        if (Scheduler* scheduler = Scheduler::Instance()) {
            scheduler->ScheduleMethod(box, snap, duration);
        } else {
            engine::Tween::DelayedCall(duration, snap, false).SetLink(box);
        }
        return ratio;
    }

    engine::DOLocalMoveX(t, position.x, duration).SetEase(xzEase);
    engine::DOLocalMoveZ(t, position.z, duration).SetEase(xzEase);
    const engine::AnimationCurve& yCurve = data.FlightYCurve();
    // The captures are by value because the fall may start after TransferBox has returned.
    auto fall = [t, position, duration, yCurve, finish](float share) {
        engine::Tween tween = engine::DOLocalMoveY(t, position.y, duration * share);
        if (yCurve.empty()) tween.SetEase(engine::Ease::Linear);
        else tween.SetEase(yCurve);
        tween.OnComplete(finish);
    };
    if (shouldCreateYCUrve) {
        const float top = t->localPosition().y + data.YHeightAdditive();
        // For a duration of 1 the rise takes 0.35 and the fall 0.55, so the landing callback comes
        // at 0.9, before the sideways moves end at 1.
        engine::DOLocalMoveY(t, top, duration * 0.35f).OnComplete([fall] { fall(0.55f); });
    } else {
        fall(1.0f);
    }
    return ratio;
}

}  // namespace game
