/*
 * Runs a small three-state controller on a character with a body and an arm, and checks states,
 * parameters, poses and events as time passes. Tests steer it by setting parameters or calling
 * Play, then advance time with the world's frames or by calling Update by hand. Results come back
 * as the name of the current state, the arm's rotation and the messages received by a log
 * component on the same object. The last test does without the fixture and reads a controller from
 * JSON.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorStateTransition;
using engine::ClipCurve;
using engine::GameObject;
using Type = engine::AnimatorControllerParameterType;

// An eighth of a second is exact in binary, so frames add up to 0.25, 0.5 or 1.5 without rounding,
// and events and fades that end right on a frame are hit there.
constexpr float kFrame = 0.125f;

// Counts the named messages its object receives (animation events).
class MessageLog : public engine::Component {
public:
    std::vector<std::string> messages;
    bool OnMessage(std::string_view name) override {
        messages.emplace_back(name);
        return true;
    }
    int Count(std::string_view name) const { return int(std::count(messages.begin(), messages.end(), name)); }
};

AnimatorStateTransition When(std::string to, std::vector<AnimatorCondition> conditions, float duration = 0) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

engine::AnimationClipData Clip(std::string name, float length, std::vector<ClipCurve> curves = {},
                               std::vector<engine::AnimationEvent> events = {}) {
    return {std::move(name), length, std::move(curves), std::move(events)};
}

// Idle <-> Walk on "Blend"; any state -> Throw on the "Throw" trigger; Throw back to Idle at its end.
std::unique_ptr<AnimatorController> CharacterController() {
    auto c = std::make_unique<AnimatorController>();
    // The values after the type are the float, int and bool defaults, in that order; the one that
    // matches the type counts.
    c->parameters = {{"Blend", Type::Float, 0.5f, 0, false},
                     {"Level", Type::Int, 0, 3, false},
                     {"HasBoxes", Type::Bool, 0, 0, true},
                     {"Throw", Type::Trigger, 0, 0, false}};
    // The arm swings to 90 degrees at 0.5 s and back to 0 at 1 s, so it passes 45 at 0.25 s. The
    // single key of the rest clip holds it at 0.
    ClipCurve swing{
        "Body/ArmL", ClipCurve::Property::LocalRotation, {{0, {0, 0, 0}}, {0.5f, {90, 0, 0}}, {1, {0, 0, 0}}}};
    ClipCurve rest{"Body/ArmL", ClipCurve::Property::LocalRotation, {{0, {0, 0, 0}}}};
    c->clips = {Clip("walk", 1, {swing}, {{0.5f, "Step"}}), Clip("idle", 1, {rest}),
                Clip("throw", 0.5f, {}, {{0.25f, "Release"}})};
    // Idle is the state the animator starts in. Both thresholds are 0.6 and both comparisons are
    // strict, so the default Blend of 0.5 keeps Idle, 1 leads to Walk, and a value equal to the
    // threshold would leave either state alone.
    c->states = {{"Idle", "idle", 1, true, {When("Walk", {{AnimatorConditionMode::Greater, "Blend", 0.6f}})}},
                 {"Walk", "walk", 1, true, {When("Idle", {{AnimatorConditionMode::Less, "Blend", 0.6f}}, 0.5f)}},
                 {"Throw", "throw", 1, false, {}}};
    // Exit time is a fraction of the clip, so 1 means its end, 0.5 s for the throw. There are no
    // conditions: time alone brings the character back.
    AnimatorStateTransition back;
    back.destinationState = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0;
    c->states[2].transitions = {back};
    c->anyStateTransitions = {When("Throw", {{AnimatorConditionMode::If, "Throw", 0}})};
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in this order and depend on it: the objects are made after the
    // world, and Make needs both the controller and the character.
    testing_support::TestWorld world{kFrame};
    std::unique_ptr<AnimatorController> controller = CharacterController();
    GameObject* character = GameObject::Create("Character");
    GameObject* body = GameObject::Create("Body", character->transform());
    GameObject* arm = GameObject::Create("ArmL", body->transform());
    MessageLog* log = character->AddComponent<MessageLog>();
    Animator* animator = Make();

    Animator* Make() {
        Animator* a = character->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(controller.get());
        return a;
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }
    float ArmAngle() const {
        return engine::Math::QuatAngle(arm->transform()->localRotation(), engine::Math::Identity());
    }
};

TEST_F(AnimatorTest, ParameterDefaultsAreReadableBeforeAnySet) {
    ASSERT_EQ(animator->parameterCount(), 4);
    EXPECT_EQ(animator->parameters()[1].name, "Level");
    EXPECT_EQ(animator->parameters()[1].type, Type::Int);
    EXPECT_EQ(animator->parameters()[3].nameHash(), Animator::StringToHash("Throw"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Level")), 3);
    EXPECT_TRUE(animator->GetBool("HasBoxes"));
    EXPECT_EQ(State(), "Idle");
    animator->SetBool(Animator::StringToHash("HasBoxes"), false);
    EXPECT_FALSE(animator->GetBool("HasBoxes"));
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    animator->SetTrigger("Throw");
    world.Frame();
    EXPECT_EQ(State(), "Throw");
    world.Step(0.5f);  // the throw ends and goes back to idle
    EXPECT_EQ(State(), "Idle");
    // A trigger that was still set would start another throw within this second and send a second
    // Release.
    world.Step(1);
    EXPECT_EQ(State(), "Idle") << "the trigger was used up by the transition it fired";
    EXPECT_EQ(log->Count("Release"), 1);

    animator->SetTrigger(Animator::StringToHash("Throw"));
    animator->ResetTrigger("Throw");
    world.Frame();
    EXPECT_EQ(State(), "Idle");
}

// The pairs with equal values show that Greater and Less are strict: 0.5 is not greater than 0.5,
// nor 3 less than 3. A trigger that is not set reads as false.
TEST_F(AnimatorTest, ConditionsCompareParametersWithTheirThresholds) {
    struct Case {
        AnimatorConditionMode mode;
        const char* parameter;
        float threshold;
        bool fires;
    };
    // Defaults: Blend 0.5, Level 3, HasBoxes true.
    const Case cases[] = {
        {AnimatorConditionMode::Greater, "Blend", 0.4f, true}, {AnimatorConditionMode::Greater, "Blend", 0.5f, false},
        {AnimatorConditionMode::Less, "Level", 4, true},       {AnimatorConditionMode::Less, "Level", 3, false},
        {AnimatorConditionMode::Equals, "Level", 3, true},     {AnimatorConditionMode::Equals, "Level", 2, false},
        {AnimatorConditionMode::NotEqual, "Level", 2, true},   {AnimatorConditionMode::NotEqual, "Level", 3, false},
        {AnimatorConditionMode::If, "HasBoxes", 0, true},      {AnimatorConditionMode::IfNot, "HasBoxes", 0, false},
        {AnimatorConditionMode::If, "Throw", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.mode) + std::string(" ") + c.parameter + " " + std::to_string(c.threshold));
        // Idle gets just the transition under test and Walk gets none, so a case that fires stays
        // in Walk. Assigning the controller again restarts it in Idle, which is needed after a
        // case that ended in Walk.
        controller->states[0].transitions = {When("Walk", {{c.mode, c.parameter, c.threshold}})};
        controller->states[1].transitions.clear();
        animator->SetRuntimeAnimatorController(controller.get());
        animator->Update(0.1f);
        EXPECT_EQ(State(), c.fires ? "Walk" : "Idle");
    }
}

TEST_F(AnimatorTest, AnimationEventFiresOncePerPassOfItsClip) {
    // Blend has to stay above 0.6, or Walk would leave for Idle.
    animator->SetFloat("Blend", 1);
    animator->Play("Walk");
    world.Step(2.5f);
    EXPECT_EQ(log->Count("Step"), 3) << "at 0.5, 1.5 and 2.5";
    animator->SetUpdateAutomatically(false);
    // The walk goes from 2.5 s to 4.5 s, passing the event at 3.5 and ending on the one at 4.5.
    // The one at 2.5 is not sent again: an advance includes its end but not its start.
    animator->Update(2.0f);  // one long advance passes the event twice
    EXPECT_EQ(log->Count("Step"), 5);

    animator->Play("Throw");  // not looping: once, then it holds
    animator->Update(0.25f);
    animator->Update(0.25f);
    EXPECT_EQ(log->Count("Release"), 1);
}

TEST_F(AnimatorTest, PosesChildTransformsAndCrossFadesBetweenStates) {
    animator->SetFloat("Blend", 1);
    world.Frame();  // Idle -> Walk at once
    ASSERT_EQ(State(), "Walk");
    // The frame that switched left the walk at 0 s, so after 0.25 s the arm is half-way to 90
    // degrees.
    world.Step(0.25f);
    EXPECT_NEAR(ArmAngle(), 45, 0.01f);
    animator->SetFloat("Blend", 0);
    world.Frame();  // Walk -> Idle over 0.5 s, from 0.375 s into the walk
    // The target state is reported as soon as the fade begins, although the walk keeps running and
    // is still blended in.
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->IsInTransition());
    // The walk is then 0.125 s past its peak, a quarter of the 0.5 s fall: 90 - 22.5 = 67.5.
    world.Step(0.25f);  // half-way: half of the walk's pose at 0.625 s (67.5 degrees) blended with idle's 0
    EXPECT_NEAR(ArmAngle(), 33.75f, 0.01f);
    world.Step(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);
}

TEST_F(AnimatorTest, UnknownParameterIsLoggedOncePerNameAndIgnored) {
    // The three uses of Speed share one message, Missing gives the second and Blend used as an int
    // the third. Unknown parameters read as 0 or false.
    animator->SetFloat("Speed", 2);
    animator->SetFloat("Speed", 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_FALSE(animator->GetBool("Missing"));
    animator->SetInteger("Blend", 1);  // a parameter of another kind counts as unknown
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    ASSERT_EQ(world.errors().size(), 3u);
    EXPECT_TRUE(world.LoggedError("\"Speed\""));
    EXPECT_TRUE(world.LoggedError("\"Missing\""));
    animator->Play("Fly");
    animator->Play("Fly");
    EXPECT_EQ(world.errors().size(), 4u);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorWaitsAndRestartsFromDefaultsWhenEnabled) {
    animator->SetFloat("Blend", 1);
    animator->SetEnabled(false);
    world.Step(1);
    EXPECT_EQ(State(), "Idle") << "a disabled animator does not advance by itself";
    // Blend was set before disabling and is still 1, so one manual update takes Idle to Walk.
    // Enabling then drops both the state and the value.
    animator->Update(0.1f);
    EXPECT_EQ(State(), "Walk") << "by hand it does";
    animator->SetEnabled(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
}

TEST_F(AnimatorTest, StateInfoReportsNormalisedTime) {
    animator->SetFloat("Blend", 1);
    animator->Play("Walk");
    world.Step(1.5f);
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Walk"));
    // Whole loops stay in the figure, so 1.5 is half-way through the second pass. The clip lasts 1
    // s, so at speed 2 another 0.25 s adds 0.5.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
    animator->SetSpeed(2);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f);
}

TEST(AnimatorAssets, ControllerReadsFromItsDataFile) {
    testing_support::TestWorld world;
    engine::RegisterAnimComponents();
    std::string file = ::testing::TempDir() + "/Character.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(file) << R"({"type": "AnimatorController",
        "parameters": [{"name": "Throw", "type": "Trigger"}, {"name": "Blend", "type": "Float", "defaultFloat": 0.25}],
        "states": [{"name": "Idle", "clip": "idle"},
                   {"name": "Walk", "clip": "idle", "speed": 2,
                    "transitions": [{"destinationState": "Idle", "hasExitTime": true, "exitTime": 0.9,
                                     "conditions": [{"mode": "Less", "parameter": "Blend", "threshold": 0.1}]}]}],
        "clips": [{"name": "idle", "length": 2,
                   "curves": [{"path": "Body", "property": "LocalScale", "keys": [{"time": 0, "value": [1, 1, 1]}]}],
                   "events": [{"time": 1, "functionName": "Breathe"}]}]})";
    std::vector<std::string> errors;
    std::unique_ptr<engine::DataAsset> asset = engine::DataAssets::ReadFile(file, "Character", errors);
    // Removed ahead of the first assertion, so a failing one leaves no file behind.
    std::remove(file.c_str());
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* c = dynamic_cast<AnimatorController*>(asset.get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->parameters.size(), 2u);
    EXPECT_EQ(c->parameters[0].type, Type::Trigger);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultFloat, 0.25f);
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_FLOAT_EQ(c->states[1].transitions[0].exitTime, 0.9f);
    EXPECT_EQ(c->states[1].transitions[0].conditions[0].mode, AnimatorConditionMode::Less);
    const engine::AnimationClipData* clip = c->FindClip("idle");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->curves[0].property, ClipCurve::Property::LocalScale);
    EXPECT_EQ(clip->events[0].functionName, "Breathe");
    EXPECT_NE(engine::ComponentRegistry::Find("Animator"), nullptr);
}

}  // namespace
