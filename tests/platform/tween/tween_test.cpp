/*
 * Drives tweens and sequences through whole frames and checks values, callbacks and handle state
 * after each stretch of time. Most tests bind a tween to a local variable or to the fixture's
 * object, step the world and compare with a value worked out from elapsed time. They cover a
 * single tween's life from delay to completion or kill, the transform shortcuts, and sequences
 * that place tweens and callbacks on a common timeline. Callbacks write into locals of the test,
 * so those have to outlive the tweens that use them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "support/test_world.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Transform;
using engine::Tween;
using engine::UpdateType;
using engine::Vector3;

// Frames of 1/8 s add up exactly in floating point.
constexpr float kFrame = 0.125f;

class TweenTest : public ::testing::Test {
protected:
    testing_support::TestWorld world{kFrame};
    // Members are initialized in declaration order, so the world exists before this object is
    // created.
    GameObject* object = GameObject::Create("Tweened");
    Transform* t = object->transform();

    // A linear float tween of `value` bound to the object.
    Tween Value(float& value, float to, float duration) {
        // Both lambdas keep a reference to the caller's variable. Linear is set explicitly because
        // a new tween otherwise uses the default ease, which would spoil the simple fractions the
        // tests expect.
        return Tween::To(
                   object, [&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, RunsToTheEndThenCompletesOnceAndItsHandleGoesInactive) {
    float value = 2;
    int completed = 0, updates = 0, kills = 0;
    Tween tween =
        Value(value, 6, 1).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; }).OnKill([&] { ++kills; });
    // Four frames, half of the duration: 2 + (6 - 2) * 0.5 = 4.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(tween.IsPlaying());
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(kills, 1);
    // One second is eight frames of 1/8 s, and the completing frame counts as an update too.
    EXPECT_EQ(updates, 8);
    EXPECT_FALSE(tween.IsActive());
    // A stale handle does nothing, also once its slot is reused.
    float other = 0;
    Tween next = Value(other, 1, 1);
    // If the old handle reached the new tween, the kill would end it or the 5 s delay would keep
    // other at 0 after the next second.
    tween.Kill(true);
    tween.SetDelay(5).Restart();
    world.Step(1);
    EXPECT_FLOAT_EQ(other, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenTest, DefaultEaseAndCustomCurveShapeTheProgress) {
    float a = 0, b = 0;
    Tween::To(
        object, [&] { return a; }, [&](float v) { a = v; }, 1, 1);
    // The curve's 2 s of keys are mapped onto a tween of 1 s, so a quarter of the tween reads the
    // curve at time 0.5.
    engine::AnimationCurve curve({{0, 0, 0, 0}, {2, 1, 0, 0}});  // stretched over the tween's second
    Value(b, 10, 1).SetEase(curve);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(a, engine::Evaluate(engine::kDefaultEase, 0.25f));
    EXPECT_FLOAT_EQ(b, 10 * curve.Evaluate(0.5f));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0;
    Value(value, 10, 1).SetDelay(0.5f);
    world.Step(0.25f);
    value = 6;  // changed during the delay
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 6);
    // The start was read as 6 when the delay ran out, so half of the tween gives 6 + (10 - 6) *
    // 0.5 = 8. A start read at creation would give 5.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float afterOneAndAHalf, atEnd;
    };
    // The second pass is half done at 1.5 s. Restart goes from 0 again and reads 5, Yoyo runs back
    // from 10 and also reads 5, and Incremental builds on the first pass and reads 10 + 5 = 15.
    const Case cases[] = {
        {LoopType::Restart, 2, 5, 10},
        {LoopType::Yoyo, 2, 5, 0},
        {LoopType::Incremental, 2, 15, 20},
        {LoopType::Yoyo, -1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + " x" + std::to_string(c.loops));
        float value = 0;
        Tween tween = Value(value, 10, 1).SetLoops(c.loops, c.type);
        world.Step(1.5f);
        EXPECT_FLOAT_EQ(value, c.afterOneAndAHalf);
        world.Step(0.5f);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_EQ(tween.IsActive(), c.loops < 0);
        world.Step(10);
        EXPECT_EQ(tween.IsActive(), c.loops < 0) << "infinite loops never end";
        // The endless row is still running and refers to this iteration's value, so it has to stop
        // before that variable goes out of scope.
        tween.Kill();
    }
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZeroWhileAScaledOneWaits) {
    float scaled = 0, unscaled = 0;
    bool unscaledCall = false, scaledCall = false;
    Value(scaled, 1, 1);
    Value(unscaled, 1, 1).SetUpdate(true);
    // Without a last argument a delayed call runs on unscaled time; the false passed to the next
    // one puts it on scaled time.
    Tween::DelayedCall(0.5f, [&] { unscaledCall = true; });
    Tween::DelayedCall(
        0.5f, [&] { scaledCall = true; }, false);
    Time::SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_TRUE(unscaledCall);
    EXPECT_FALSE(scaledCall);
    Time::SetTimeScale(2);
    // 0.25 s at scale 2 gives the scaled tween 0.5 s, which is also just enough for the scaled
    // call to fire.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceByFixedSteps) {
    world.Frame();  // settle the fixed-step accumulator at 0.125 - 6 * 0.02
    float value = 0;
    Value(value, 1, 1).SetUpdate(UpdateType::Fixed);
    world.Frame();  // 0.005 + 0.125 holds six steps of 0.02
    // Six steps of 0.02 s. A tween advanced by the frame would read 0.125, well outside the
    // tolerance.
    EXPECT_NEAR(value, 0.12f, 1e-5f);
}

TEST_F(TweenTest, DestroyedTargetOrLinkStopsTheTweenWithoutCompleting) {
    GameObject* linked = GameObject::Create("Link");
    float a = 0, b = 0;
    int completed = 0, kills = 0;
    Value(a, 1, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++kills; });
    // A plain value tween has no target object, so the link is what ties its life to one.
    Tween::Float(0, 1, 1, [&](float v) { b = v; }).SetLink(linked).OnComplete([&] { ++completed; });
    Tween call = Tween::DelayedCall(1, [&] { ++completed; }).SetLink(linked);
    world.Step(0.5f);
    engine::Destroy(object);
    engine::Destroy(linked);
    world.Step(1);
    EXPECT_LT(a, 1);
    EXPECT_LT(b, 1);
    EXPECT_EQ(completed, 0);
    // A tween stopped by its target's death still reports the kill, but not a completion.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingEveryTweenOfATarget) {
    GameObject* other = GameObject::Create("Other");
    int completed = 0;
    engine::DOMove(t, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    engine::DOScale(t, 3, 1).OnComplete([&] { ++completed; });
    Sequence seq = Tween::NewSequence();
    seq.Append(engine::DOLocalMoveY(t, 2, 1));
    Tween untouched = engine::DOMove(other->transform(), {1, 1, 1}, 1);
    world.Step(0.25f);
    EXPECT_TRUE(Tween::IsTweening(t));
    // The third one is the child inside the sequence: killing by target reaches nested tweens as
    // well.
    EXPECT_EQ(Tween::Kill(t), 3);
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(Tween::IsTweening(other->transform()));
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_FLOAT_EQ(t->position().x, 1) << "a kill without completing leaves the value where it is";
    EXPECT_EQ(completed, 0);

    engine::DOMove(t, {4, 0, 0}, 1).OnComplete([&] { ++completed; });
    engine::DOScale(t, 3, 1).SetDelay(5).OnComplete([&] { ++completed; });
    world.Frame();
    // The scale tween is still waiting in its 5 s delay, yet it is completed and counted like the
    // move.
    EXPECT_EQ(Tween::Kill(t, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3)) << "completing jumps over the delay";
}

TEST_F(TweenTest, PauseHoldsAndRestartGoesBackToTheStart) {
    float value = 0;
    Tween tween = Value(value, 8, 1);
    world.Step(0.25f);
    tween.Pause();
    // A whole paused second adds nothing: the value stays at 8 * 0.25 = 2, and playing on for 0.25
    // s brings it to 4.
    world.Step(1);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 4);
    tween.Restart();
    // Restart writes the start value at once, without waiting for a frame, and uses the original 0
    // instead of reading the current 4.
    EXPECT_FLOAT_EQ(value, 0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(TweenTest, CompletionThatRestartsKeepsTheTweenUntilTheCallbackIsCleared) {
    float value = 0;
    int cycles = 0;
    Tween bounce = Value(value, 1, 0.5f);
    // The handle is captured by copy, so the callback holds its own; mutable lets it call Restart
    // on that copy. Restarting inside the completion callback must keep the tween from being
    // retired.
    bounce.OnComplete([&cycles, bounce]() mutable {
        ++cycles;
        bounce.Restart();
    });
    // Three cycles of 0.5 s, each ended by the callback that starts the next.
    world.Step(1.5f);
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(bounce.IsActive());
    bounce.OnComplete(nullptr);  // the bounce ends with its current cycle
    world.Step(0.5f);
    EXPECT_FALSE(bounce.IsActive());
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, TweenCreatedDuringTheAdvanceStartsNextFrame) {
    float value = 0;
    Tween second;
    Tween::DelayedCall(
        kFrame, [&] { second = Value(value, 1, 1); }, false);
    world.Frame();
    ASSERT_TRUE(second.IsActive());
    // The new tween was made while the frame was advancing tweens, so it must not receive that
    // frame's time as well.
    EXPECT_FLOAT_EQ(second.Elapsed(), 0);
    world.Frame();
    EXPECT_FLOAT_EQ(value, kFrame);
}

TEST_F(TweenTest, ValueTweenCallsBackEveryStepAndEndsOnItsTarget) {
    std::vector<int> shown;
    Tween::Float(0, 100, 1, [&](float v) { shown.push_back(int(v)); }).SetEase(Ease::Linear).SetLink(object);
    world.Step(1);
    // Eight frames move the value by 12.5 each. The cast cuts off decimals, so the first entry is
    // 12, and a last value slightly below 100 would show as 99.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 12);
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(TweenTest, PerAxisAndBlendableMovesCombine) {
    t->SetPosition({1, 1, 1});
    engine::DOMoveX(t, 3, 1).SetEase(Ease::Linear);
    engine::DOLocalMoveZ(t, 0, 0.5f).SetEase(Ease::Linear);
    engine::DOBlendableMoveBy(t, {0, 2, 0}, 1).SetEase(Ease::Linear);
    engine::DOBlendableMoveBy(t, {0, 1, 0}, 0.5f).SetEase(Ease::Linear);
    // For y, the first blendable move has added half of 2 and the second all of 1, so 1 + 1 + 1 =
    // 3. Each adds its own change to the position instead of writing an absolute value, which is
    // why they can overlap.
    world.Step(0.5f);
    EXPECT_NEAR(t->position().x, 2, 1e-5f);
    EXPECT_NEAR(t->position().y, 3, 1e-5f) << "both blendable moves add up";
    EXPECT_NEAR(t->position().z, 0, 1e-5f) << "each axis tween writes only its axis";
    world.Step(0.5f);
    EXPECT_NEAR(t->position().x, 3, 1e-5f);
    EXPECT_NEAR(t->position().y, 4, 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    t->SetLocalEulerAngles({0, 350, 0});
    engine::DOLocalRotate(t, Vector3(0, 10, 0), 1).SetEase(Ease::Linear);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so the midpoint is no rotation
    // at all. The long way would be at 180 here.
    world.Step(0.5f);
    EXPECT_NEAR(engine::Math::QuatAngle(t->localRotation(), engine::Math::Identity()), 0, 0.01f);
    world.Step(0.5f);
    EXPECT_NEAR(engine::Math::QuatAngle(t->localRotation(), engine::Math::Euler(0, 10, 0)), 0, 0.01f);
}

TEST_F(TweenTest, JumpArcsAboveThePathAndLandsOnTheEnd) {
    engine::DOJump(t, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    // Halfway along, x has covered 2 of 4 and the arc is at its peak height of 2.
    world.Step(0.5f);
    EXPECT_NEAR(t->position().x, 2, 1e-5f);
    EXPECT_NEAR(t->position().y, 2, 1e-5f);
    world.Step(0.5f);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, TweensOnANullTargetDoNothing) {
    // The call still returns a handle, inactive but fit for chaining, so callers need no null
    // check before SetEase.
    EXPECT_FALSE(engine::DOMove(nullptr, {1, 1, 1}, 1).SetEase(Ease::Linear).IsActive());
    EXPECT_FALSE(Tween::IsTweening(nullptr));
    EXPECT_EQ(Tween::Kill(nullptr), 0);
    world.Step(1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// ---- sequences ----

TEST_F(TweenTest, SequenceCallbacksFireAtTheirTimesAndInsertionsOverlap) {
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        // Frames of 1/8 s give exact times, so the printed decimals can be compared as text.
        return [&log, what] { log.push_back(what + "@" + std::to_string(Time::time())); };
    };
    float a = 0, b = 0;
    Sequence seq = Tween::NewSequence();
    // The first tween fills 0 to 1 and the inserted one 0.5 to 1.5, which moves the sequence's end
    // to 1.5. The appended interval therefore ends at 1.75, where the last callback sits.
    seq.AppendCallback(note("start"))
        .Append(Value(a, 1, 1).OnComplete(note("a done")))
        .Insert(0.5f, Value(b, 1, 1))
        .AppendInterval(0.25f)
        .AppendCallback(note("end"))
        .InsertCallback(0.25f, note("quarter"));
    seq.OnComplete(note("sequence done"));
    world.Step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.25f) << "the insertion runs alongside the first tween";
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(b, 1);
    // The callback at time 0 fires in the first frame that advances the sequence, so it is logged
    // at 0.125. At 1.75 the callback comes before the sequence's own completion.
    const std::vector<std::string> expected = {"start@0.125000", "quarter@0.250000", "a done@1.000000", "end@1.750000",
                                               "sequence done@1.750000"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceAppendChainsJoinRunsTogetherAndPrependShifts) {
    Sequence seq = Tween::NewSequence();
    seq.Append(engine::DOLocalMoveX(t, 2, 1).SetEase(Ease::Linear))
        .Join(engine::DOScaleY(t, 3, 1).SetEase(Ease::Linear))
        .Append(engine::DOLocalMoveX(t, 0, 1).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    // The prepended 0.5 s shifts everything, so the joined tweens are half done: x is 1 of 2, and
    // the scale is halfway from 1 to 3.
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1);
    EXPECT_FLOAT_EQ(t->localScale().y, 2);
    world.Step(1.0f);
    // The second move runs from 1.5 to 2.5 s and is halfway from 2 to 0. A start read when it was
    // created would have been 0.
    EXPECT_FLOAT_EQ(t->localPosition().x, 1) << "the second move starts from where the first ended";
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindTheirChildren) {
    Sequence seq = Tween::NewSequence();
    int passes = 0;
    seq.Append(engine::DOLocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear))
        .Append(engine::DOLocalMoveX(t, 4, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++passes; })
        .SetLoops(2);
    // The second pass is 0.25 s in, halfway through the first move. Rewound to 0 it reads 1;
    // starting from the 4 left by the first pass it would read 3.
    world.Step(1.25f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1);
    world.Step(0.75f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 4);
    EXPECT_EQ(passes, 2);
}

TEST_F(TweenTest, SequenceChildWhoseTargetDiesIsDroppedAndTheRestGoesOn) {
    GameObject* doomed = GameObject::Create("Doomed");
    float value = 0;
    int childCompleted = 0;
    bool done = false;
    Sequence seq = Tween::NewSequence();
    seq.Append(engine::DOScale(doomed->transform(), 2, 1).OnComplete([&] { ++childCompleted; }))
        .Join(Value(value, 1, 1))
        .OnComplete([&] { done = true; });
    world.Step(0.25f);
    engine::Destroy(doomed);
    // The dead child is removed without its completion callback, while the joined tween reaches
    // its end and the sequence still completes.
    world.Step(1);
    EXPECT_EQ(childCompleted, 0);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, CompletingASequenceRunsItsRemainingCallbacks) {
    std::vector<int> fired;
    float value = 0;
    Sequence seq = Tween::NewSequence();
    seq.AppendCallback([&] { fired.push_back(1); }).Append(Value(value, 5, 1)).AppendCallback([&] {
        fired.push_back(2);
    });
    world.Frame();
    // The first callback already ran in the frame above, so completing must fire just the second
    // one and put the tween on its end value.
    seq.Kill(true);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, SequenceRefusesTweensThatAlreadyBelongOrRan) {
    float value = 0;
    Tween running = Value(value, 1, 1);
    world.Frame();
    Sequence seq = Tween::NewSequence();
    seq.Append(running);
    EXPECT_TRUE(world.LoggedError("cannot be added"));
    // A refused tween adds no length, so the sequence stays empty.
    EXPECT_FLOAT_EQ(seq.Duration(), 0);
    world.Frame();
    EXPECT_FLOAT_EQ(value, 2 * kFrame) << "the refused tween keeps running on its own";
}

}  // namespace

namespace {

TEST(TweenReset, EngineResetDropsUnboundTweensWithoutCallbacks) {
    testing_support::TestWorld world;
    int calls = 0;
    // Neither callback may run: unlike the death of a target, a reset drops the tween without even
    // reporting the kill.
    Tween::DelayedCall(0.1f, [&] { ++calls; }).OnKill([&] { ++calls; });
    engine::Engine::Reset();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    world.Step(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
