/*
 * Checks how animation drivers turn event hub messages about speed, box counts and throws into
 * animator parameters, and what happens while an animator is parked, that is, disabled because its
 * object is out of view. Each test builds animators on one shared controller, binds them through a
 * driver to a carrier, raises an event and reads the animator back. Float and bool values sent
 * during parking must show up on return, while triggers must be lost. Parking depends on a global
 * switch, which is saved and restored around each test.
 */
#include <memory>
#include <vector>

#include "character/animation_controller.h"
#include "character/boxes_holder.h"
#include "framework/cheat_options.h"
#include "framework/on_screen_checker.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::AnimatorControllerParameterType;

// Animators on a controller with the four character parameters, an integer and a throw state.
struct AnimationTest : PlayerWorld {
    // Animators receive a raw pointer to this controller, so it has to outlive their use of it. As
    // a fixture member it is destroyed only after TearDown has run.
    std::unique_ptr<engine::AnimatorController> controller = std::make_unique<engine::AnimatorController>();
    CharacterCollectingController* carrier = nullptr;
    CharacterCollectingController* worker = nullptr;
    // Read while the fixture is being constructed, before SetUp forces the switch on, so TearDown
    // can hand the earlier value to the tests that follow.
    bool savedSwitch = CheatOptions::UseAnimationOptimisation;

    void SetUp() override {
        PlayerWorld::SetUp();
        CheatOptions::UseAnimationOptimisation = true;
        auto parameter = [](const char* name, AnimatorControllerParameterType type) {
            engine::AnimatorControllerParameter p;
            p.name = name;
            p.type = type;
            return p;
        };
        controller->parameters = {parameter("Blend", AnimatorControllerParameterType::Float),
                                  parameter("HasBoxes", AnimatorControllerParameterType::Bool),
                                  parameter("Throw", AnimatorControllerParameterType::Trigger),
                                  parameter("NeedHelp", AnimatorControllerParameterType::Bool),
                                  parameter("Mood", AnimatorControllerParameterType::Int)};
        // Reaches "Mood" through back(), so that parameter has to stay last in the list. A default
        // other than zero shows that the cache really read it.
        controller->parameters.back().defaultInt = 3;
        engine::AnimatorState idle, thrown;
        idle.name = "Idle";
        thrown.name = "Thrown";
        controller->states = {idle, thrown};
        engine::AnimatorStateTransition toThrown;
        toThrown.destinationState = "Thrown";
        toThrown.conditions = {{engine::AnimatorConditionMode::If, "Throw", 0}};
        // With no blend time the throw state becomes current at once, so one frame after the
        // trigger is enough to see it.
        toThrown.duration = 0;
        // No transition leads out of "Thrown", so a throw stays visible however many frames later
        // a test looks.
        controller->anyStateTransitions = {toThrown};
        carrier = engine::GameObject::Create("Carrier")->AddComponent<CharacterCollectingController>();
        worker = engine::GameObject::Create("Worker")->AddComponent<CharacterCollectingController>();
    }
    void TearDown() override {
        CheatOptions::UseAnimationOptimisation = savedSwitch;
        PlayerWorld::TearDown();
    }
    engine::Animator* MakeAnimator(const char* name = "Body") {
        auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
        return animator;
    }
    // The final false leaves out the driver's own on-screen check, so these tests park and wake
    // animators themselves through UpdateInCameraState.
    AnimationController* MakeDriver(const std::vector<engine::Animator*>& animators,
                                    CharacterCollectingController* owner) {
        auto* driver = engine::GameObject::Create("Driver")->AddComponent<AnimationController>();
        driver->Initialize(animators, owner, false);
        return driver;
    }
    static bool Thrown(const engine::Animator* a) { return a->GetCurrentAnimatorStateInfo().IsName("Thrown"); }
};

TEST_F(AnimationTest, InitializeCachesEveryParameterWithItsKindAndDefault) {
    engine::Animator* animator = MakeAnimator();
    AnimationController* driver = MakeDriver({animator}, carrier);
    EXPECT_TRUE(driver->wasInitialized);
    EXPECT_EQ(driver->MovementBlendHash, engine::Animator::StringToHash("Blend"));
    // The cache has two levels: animator instance id first, then parameter name hash.
    const AnimatorParameterCache& cache = driver->animatorParameters.at(animator->GetInstanceId());
    // Five is the number of parameters built in SetUp. Adding one there changes this count and the
    // one in the customer twin test.
    ASSERT_EQ(cache.size(), 5u);
    EXPECT_EQ(cache.at(driver->ThrowTrigger).type, AnimatorControllerParameterType::Trigger);
    EXPECT_EQ(cache.at(engine::Animator::StringToHash("Mood")).intValue, 3);
    EXPECT_EQ(cache.count(engine::Animator::StringToHash("Missing")), 0u);
}

// The event carries the old and the new count, and the pose is written only when the count leaves
// or reaches zero. Some cases start with a pose that contradicts the count, such as false at 3 to
// 2. A driver that simply wrote "now is above zero" would turn that into true and fail.
TEST_F(AnimationTest, TheCarryingPoseFollowsOnlyTheEmptyToCarryingChanges) {
    struct Case {
        const char* name;
        bool before;
        int previous, now;
        bool after;
    };
    const Case cases[] = {
        {"0 to 5 sets", false, 0, 5, true},      {"1 to 0 clears", true, 1, 0, false},
        {"3 to 2 keeps true", true, 3, 2, true}, {"3 to 2 keeps false", false, 3, 2, false},
        {"0 to 0 keeps", true, 0, 0, true},
    };
    engine::Animator* animator = MakeAnimator();
    MakeDriver({animator}, carrier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly on the animator, past the driver, to force the starting pose of the case.
        animator->SetBool("HasBoxes", c.before);
        Events().UpdateBoxesCount(carrier, c.previous, c.now, BoxType::Blue);
        EXPECT_EQ(animator->GetBool("HasBoxes"), c.after);
    }
    // Another carrier's count leaves this one alone.
    animator->SetBool("HasBoxes", false);
    Events().UpdateBoxesCount(worker, 0, 4, BoxType::Blue);
    EXPECT_FALSE(animator->GetBool("HasBoxes"));
}

TEST_F(AnimationTest, TheWalkBlendFollowsItsOwnCarriersSpeedOnly) {
    engine::Animator* player = MakeAnimator("Player");
    engine::Animator* helper = MakeAnimator("Worker");
    MakeDriver({player}, carrier);
    MakeDriver({helper}, worker);
    // The blend is the length of the speed vector: 0.36 + 0.64 = 1, whose root is 1. The player's
    // blend stays at its default because the event names the worker.
    Events().UpdateCharacterSpeed(worker, {0.6f, 0, 0.8f});
    EXPECT_EQ(player->GetFloat("Blend"), 0.0f);
    EXPECT_NEAR(helper->GetFloat("Blend"), 1.0f, 1e-6f);
    // A negative component still gives a positive blend, as the length of (0, 0, -0.5) is 0.5.
    Events().UpdateCharacterSpeed(carrier, {0, 0, -0.5f});
    EXPECT_NEAR(player->GetFloat("Blend"), 0.5f, 1e-6f);
}

TEST_F(AnimationTest, AParkedAnimatorShowsTheLatestValuesWhenItComesBack) {
    engine::Animator* animator = MakeAnimator();
    AnimationController* driver = MakeDriver({animator}, carrier);
    // Written to the animator behind the driver's back. The 7 must survive parking, so the default
    // of 3 cached at Initialize may not be written over it on return.
    animator->SetInteger("Mood", 7);
    driver->UpdateInCameraState(false);
    EXPECT_FALSE(animator->enabled());

    Events().UpdateCharacterSpeed(carrier, {0.4f, 0, 0});
    Events().UpdateBoxesCount(carrier, 0, 2, BoxType::Pink);
    // Sent through the driver, not the hub, so direct calls are covered by the same catch-up on
    // return.
    driver->SetCustomBool(driver->NeedHelpBool, true);
    world.Frame();

    driver->UpdateInCameraState(true);
    EXPECT_TRUE(animator->enabled());
    EXPECT_NEAR(animator->GetFloat("Blend"), 0.4f, 1e-6f);
    EXPECT_TRUE(animator->GetBool("HasBoxes"));
    EXPECT_TRUE(animator->GetBool("NeedHelp"));
    EXPECT_EQ(animator->GetInteger("Mood"), 7);
}

TEST_F(AnimationTest, AThrowFiresOnEveryEnabledAnimatorAndIsLostOnAParkedOne) {
    engine::Animator* visible = MakeAnimator("Visible");
    engine::Animator* parked = MakeAnimator("Parked");
    AnimationController* a = MakeDriver({visible}, carrier);
    AnimationController* b = MakeDriver({parked}, worker);
    (void)a;
    b->UpdateInCameraState(false);
    // This event names no carrier, so it reaches the drivers of both the carrier and the worker.
    // Only parking keeps the second animator from throwing.
    Events().ThrowBox();
    world.Frame();
    EXPECT_TRUE(Thrown(visible));
    b->UpdateInCameraState(true);
    // Gives a trigger kept during parking time to fire, so the check below would catch a late
    // throw.
    world.Frames(3);
    EXPECT_FALSE(Thrown(parked));
    // An uninitialised driver ignores the hub.
    engine::Animator* idle = MakeAnimator("Idle");
    auto* inert = engine::GameObject::Create("Inert")->AddComponent<AnimationController>();
    // The animator is listed by hand without calling Initialize, so the driver has a target but
    // has not been set up to react.
    inert->animators.emplace_back(idle);
    Events().ThrowBox();
    world.Frame();
    EXPECT_FALSE(Thrown(idle));
}

TEST_F(AnimationTest, WithTheSwitchOffTheCameraStateChangesNothing) {
    // Turned off before the driver is made, so both its Initialize and the later camera call run
    // with the switch off.
    CheatOptions::UseAnimationOptimisation = false;
    engine::Animator* animator = MakeAnimator();
    AnimationController* driver = MakeDriver({animator}, carrier);
    driver->UpdateInCameraState(false);
    EXPECT_TRUE(animator->enabled());
}

TEST_F(AnimationTest, TheCustomerTwinCachesWhileParkedAndDropsTriggers) {
    engine::Animator* animator = MakeAnimator();
    // The twin sits on the animator's own object and is driven by direct calls with parameter
    // hashes; no carrier is bound to it.
    auto* twin = animator->gameObject()->AddComponent<HangarCustomeAnimationController>();
    twin->Initialize(animator);
    EXPECT_EQ(twin->animatorParameters.size(), 5u);
    const int hasBoxes = engine::Animator::StringToHash("HasBoxes");
    const int throwHash = engine::Animator::StringToHash("Throw");

    twin->SetBool(hasBoxes, true);
    EXPECT_TRUE(animator->GetBool(hasBoxes));
    twin->UpdateInCameraState(false);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(twin->animatorParameters.at(hasBoxes).boolValue);
    // While parked, the write lands in the cache, replacing the true stored before. The animator
    // must show this false after its return.
    twin->SetBool(hasBoxes, false);
    twin->SetTrigger(throwHash);
    EXPECT_FALSE(twin->animatorParameters.at(hasBoxes).boolValue);

    twin->UpdateInCameraState(true);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(animator->GetBool(hasBoxes));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);  // advanced one frame
    world.Frames(2);
    EXPECT_FALSE(Thrown(animator));
    // The same trigger works once the animator is enabled, so the missing throw above came from
    // parking and not from a wrong hash or transition.
    twin->SetTrigger(throwHash);
    world.Frame();
    EXPECT_TRUE(Thrown(animator));
}

// A driver that runs its own on-screen check against the level's game camera.
struct OnScreenDriverTest : LevelWorld {};

// This fixture does not derive from AnimationTest, so the test saves and restores the switch
// itself and builds a small controller of its own.
TEST_F(OnScreenDriverTest, ADriverCheckingTheCameraParksWhileItsObjectIsOffScreen) {
    const bool saved = CheatOptions::UseAnimationOptimisation;
    CheatOptions::UseAnimationOptimisation = true;
    MakeLevel("");
    engine::AnimatorController controller;
    engine::AnimatorControllerParameter blend;
    blend.name = "Blend";
    controller.parameters = {blend};
    engine::GameObject* worker = engine::GameObject::Create("Worker");
    worker->transform()->SetPosition({100, 0, 0});
    auto* animator = worker->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(&controller);
    auto* driver = worker->AddComponent<AnimationController>();
    // No owner is given, and true asks for the on-screen check, which adds a checker component to
    // the same object. The worker already stands 100 units to the side, so the animator is parked
    // without a frame being run.
    driver->Initialize({animator}, nullptr, true);
    const auto* checker = worker->GetComponent<IsItemOnScreenChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->minSqrMagnitude, 1.0f);
    EXPECT_FALSE(animator->enabled());

    worker->transform()->SetPosition({0, 0, 0});
    // Moving the worker back is followed by a camera report instead of a frame, so waking the
    // animator does not depend on a per-frame update.
    Events().ChangeGameCameraPosition(camera);
    EXPECT_TRUE(animator->enabled());
    // The animator still points at the controller local to this test, so the worker has to go now,
    // before that controller leaves scope.
    engine::DestroyImmediate(worker);
    CheatOptions::UseAnimationOptimisation = saved;
}

}  // namespace
}  // namespace game::player_tests
