// The stack wobble, the pushed pile and the run-away pile.
#include <gtest/gtest.h>

#include <cmath>

#include "character/movement_controller.h"
#include "character/pile_animation_handler.h"
#include "character/pile_force_effect_handler.h"
#include "character/pile_run_behaviour.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace game {
namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are built in declaration order, so the world exists before the object and its component
// are created in it. The tests call FixedUpdate on the handler themselves, which keeps every step
// under their control.
struct WobbleTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("Stack");
    PileAnimationHandler* handler = object->AddComponent<PileAnimationHandler>();
};

TEST_F(WobbleTest, ClampKeepsPointsInsideAndPullsOthersOntoTheSphere) {
    struct Case {
        Vector3 point;
        Vector3 expected;
    };
    const Vector3 from{1, 0, 1};
    // The limit is 4 around (1, 0, 1). The point (5, 0, 1) lies exactly on the sphere and comes
    // back unchanged, while (11, 0, 1) is 10 away and is pulled along its own direction to x = 1 +
    // 4. The last case shows that the limit counts vertically too: 9 below becomes 4 below.
    for (const Case& c : {Case{{2, 0, 1}, {2, 0, 1}}, Case{{5, 0, 1}, {5, 0, 1}}, Case{{11, 0, 1}, {5, 0, 1}},
                          Case{{1, -9, 1}, {1, -4, 1}}}) {
        ExpectNear(PileAnimationHandler::ClampPointToCoordsDistance(c.point, from, 4), c.expected);
    }
}

TEST_F(WobbleTest, HorizontalAmplitudeFallsFromMaxToMinOverTenUnits) {
    struct Case {
        float height;
        float expected;
    };
    // Between the ends the fall is linear: at height 5, half of the drop from 30 to 2 is gone, 30
    // - 14 = 16. Heights outside 0 to 10 are held at the nearer end, so a negative height cannot
    // raise the amplitude above 30.
    for (const Case& c : {Case{-3, 30}, Case{0, 30}, Case{5, 16}, Case{10, 2}, Case{25, 2}})
        EXPECT_FLOAT_EQ(handler->GetHorizontalAmplitude(c.height), c.expected) << c.height;
}

TEST_F(WobbleTest, SlopedPointFollowsTheCubeBelowTheFloatingHeightAndLinearAbove) {
    handler->floatingPointPositionSmoothed = {1, 0, 0};
    struct Case {
        float height;
        float t;  // share of the floating point's offset
    };
    // The curve reaches the whole offset at height 20. Below that the share is the cube, (10 /
    // 20)^3 = 0.125, and above it the plain ratio, 40 / 20 = 2, so the two parts meet at 1. The
    // offset of 1 counts once for itself and twice more for the amplitude of 2, hence the factor 3
    // in the expected x.
    for (const Case& c : {Case{0, 0}, Case{10, 0.125f}, Case{20, 1}, Case{40, 2}}) {
        const Vector3 p = handler->GetSlopedPoint(c.height, {0, 0, 0}, 2);
        ExpectNear(p, {c.t * 3, c.height, 0});
    }
}

TEST_F(WobbleTest, FloatingPointTrailsWithInertiaAndNeverFurtherThanMaxSlope) {
    handler->FixedUpdate();  // starts at the object's position
    EXPECT_TRUE(handler->inited);
    ExpectNear(handler->floatingPointPosition, {0, 0, 0});

    // The gap of 1 is added to the speed, then damped: (0 + 1) * 0.9 = 0.9. The point moves by 0.9
    // * 0.025 = 0.0225, and the smoothed point covers 0.8 of the way to it, 0.018.
    object->transform()->SetPosition({1, 0, 0});
    handler->FixedUpdate();
    EXPECT_FLOAT_EQ(handler->lastUpdateSpeed, 1);
    EXPECT_FLOAT_EQ(handler->passedPath, 1);
    ExpectNear(handler->speed, {0.9f, 0, 0});
    ExpectNear(handler->floatingPointPosition, {0.0225f, 0, 0});
    ExpectNear(handler->floatingPointPositionSmoothed, {0.018f, 0, 0});

    object->transform()->SetPosition({21, 0, 0});  // far ahead: the point is pulled to 4 behind first
    handler->FixedUpdate();
    EXPECT_FLOAT_EQ(handler->passedPath, 21);
    // The clamp comes before the speed is updated, so the gap that feeds the speed is 4 and not
    // nearly 21. That gives (0.9 + 4) * 0.9 = 4.41, and the point ends at 17 + 4.41 * 0.025 =
    // 17.11.
    const Vector3 expectedSpeed = (Vector3(0.9f, 0, 0) + Vector3(4, 0, 0)) * 0.9f;
    ExpectNear(handler->speed, expectedSpeed);
    ExpectNear(handler->floatingPointPosition, Vector3(17, 0, 0) + expectedSpeed * 0.025f);
}

TEST_F(WobbleTest, ItemSlopeAtRestStandsStraightAndLeansTowardsADisplacedPoint) {
    object->transform()->SetPosition({2, 1, 3});
    // The first step puts the floating point on the object itself, so there is no displacement to
    // lean towards and no travelled path to bounce with.
    handler->FixedUpdate();
    PileAnimationHandler::ItemSlope rest = handler->CalculateItemSlope(2, 5);
    EXPECT_FLOAT_EQ(rest.x, 2);
    EXPECT_FLOAT_EQ(rest.z, 3);
    EXPECT_FLOAT_EQ(rest.verticalOffset, 0);
    EXPECT_NEAR(engine::Math::QuatAngle(rest.rotation, engine::Math::Identity()), 0, 1e-3f);

    // The slope is read from the smoothed point, so setting that field alone is enough to tip the
    // stack.
    handler->floatingPointPositionSmoothed = {2 + 20, 1, 3};  // trails along +x
    const PileAnimationHandler::ItemSlope lean = handler->CalculateItemSlope(21, 0);
    // height 20 above the handler: k = 1, full offset, amplified by 30
    EXPECT_NEAR(lean.x, 2 + 20 + 20 * 30, 1e-2f);
    EXPECT_FLOAT_EQ(lean.z, 3);
    const Vector3 leanedUp = lean.rotation * engine::Vec3::Up;
    EXPECT_GT(leanedUp.x, 0.9f);  // tipped over towards +x
    EXPECT_NEAR(leanedUp.z, 0, 1e-4f);
}

TEST_F(WobbleTest, VerticalOffsetBouncesWithPathAndSpeed) {
    handler->FixedUpdate();
    // With the sine at 1 the bounce shows its full size. The expected values fit height times
    // speed, with the speed held at 0.1 and the product at 0.3: 1 * 0.05 = 0.05, 2 * 0.1 = 0.2,
    // and 10 * 0.1 cut down to 0.3.
    handler->passedPath = engine::Math::Pi / 4;  // sin(2 x path) = 1
    struct Case {
        float worldY;
        float lastSpeed;
        float expected;
    };
    for (const Case& c : {Case{1, 0.05f, 0.05f}, Case{2, 0.5f, 0.2f}, Case{10, 0.1f, 0.3f}}) {
        handler->lastUpdateSpeed = c.lastSpeed;
        EXPECT_NEAR(handler->CalculateItemSlope(c.worldY, 0).verticalOffset, c.expected, 1e-5f) << c.worldY;
    }
}

struct PushTest : ::testing::Test {
    testing_support::TestWorld world{0.02f};
    engine::GameObject* object = engine::GameObject::Create("Pile");
    PileForceEffectHandler* handler = object->AddComponent<PileForceEffectHandler>();
};

TEST_F(PushTest, OnePushMovesByHalvingStepsUntilItFades) {
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    object->AddComponent<engine::BoxCollider>();
    handler->body = body;
    world.Frame();

    handler->ApplyForce({1, 0, 0});
    const float dt = engine::Time::fixedDeltaTime();
    float expectedX = 0;
    // Seven shares pass the limit, from 1 down to 0.015625, so the whole push carries the body
    // 1.984375 * dt. Each pass expects exactly one share, which relies on one Frame running one
    // physics step.
    for (float share = 1; share >= 0.01f; share *= 0.5f) {
        world.Frame();
        expectedX += share * dt;
        EXPECT_NEAR(object->transform()->position().x, expectedX, 1e-5f) << share;
    }
    // The next share, about 0.0078, is under the limit. The force must then be exactly zero, not
    // merely small, and the frames after it show that the body keeps no leftover velocity.
    world.Frame();
    EXPECT_EQ(handler->calculatedForce, Vector3(0));
    world.Frames(3);
    EXPECT_NEAR(object->transform()->position().x, expectedX, 1e-5f);
}

TEST_F(PushTest, AHandlerWithoutABodyIgnoresPushes) {
    handler->ApplyForce({5, 0, 0});
    world.Frames(3);
    // Halving alone would still leave 0.625 of a push of 5 after three frames, so an exact zero
    // means the push was never kept.
    EXPECT_EQ(handler->calculatedForce, Vector3(0));
    EXPECT_EQ(object->transform()->position(), Vector3(0));
}

struct RunAwayTest : ::testing::Test {
    testing_support::TestWorld world{0.02f};
    engine::GameObject* character = engine::GameObject::Create("Character");
    engine::GameObject* object = engine::GameObject::Create("Pile");
    engine::Rigidbody* body = object->AddComponent<engine::Rigidbody>();
    PileRunBehaviour* run = object->AddComponent<PileRunBehaviour>();

    // Coefficients of a half and a quarter keep the expected vectors easy to work out by hand.
    void SetUp() override {
        body->useGravity = false;
        run->maxDistanceFromCharacter = 5;
        run->movementSpeed = 2;
        run->directionInterpolationCoeff = 0.5f;
        run->speedInterpolationCoeff = 0.5f;
        run->boxesPushForceInterpolationCoeff = 0.25f;
        run->Initialize(character->AddComponent<MovementControllerBase>());
    }
};

TEST_F(RunAwayTest, SteersAwayNearTheCharacterAndSlowsDownFarFromIt) {
    struct Case {
        const char* name;
        Vector3 pile;
        Vector3 movement;
        Vector3 expected;
    };
    // The character stands at the origin, so away from it is +x. The blended direction is not
    // brought back to length 1: from rest it is (0.5, 0, 0) and the speed lerp(0, 2, 0.5) = 1. A
    // distance of exactly 5 still counts as near. Beyond it the movement halves each step, and
    // 0.015 is snapped to zero instead of becoming 0.0075.
    const Case cases[] = {
        // direction lerp((0,0,1), (1,0,0), 0.5), speed lerp(1, 2, 0.5)
        {"near", {3, 0, 0}, {0, 0, 1}, Vector3(0.5f, 0, 0.5f) * 1.5f},
        {"near from rest", {3, 0, 0}, {0, 0, 0}, Vector3(0.5f, 0, 0) * 1.0f},
        {"at the limit", {5, 0, 0}, {0, 0, 0}, Vector3(0.5f, 0, 0) * 1.0f},
        {"far", {8, 0, 0}, {0, 0, 1}, {0, 0, 0.5f}},
        {"far and slow stops", {8, 0, 0}, {0, 0, 0.015f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        object->transform()->SetPosition(c.pile);
        run->movementVector = c.movement;
        run->FixedUpdate();
        ExpectNear(run->movementVector, c.expected);
        EXPECT_FALSE(run->isCollisionPending) << c.name;
    }
}

TEST_F(RunAwayTest, ACollisionBlendsInTheOtherBodysVelocityOnce) {
    engine::GameObject* pusher = engine::GameObject::Create("Pusher");
    pusher->SetLayer(engine::Layers::NameToLayer("PileCollidable"));
    auto* pusherCollider = pusher->AddComponent<engine::BoxCollider>();
    // The body sits on a child of the object that has the collider, so the behaviour has to look
    // below the collider's object to find the velocity.
    engine::GameObject* pusherChild = engine::GameObject::Create("Body", pusher->transform());
    auto* pusherBody = pusherChild->AddComponent<engine::Rigidbody>();
    pusherBody->useGravity = false;
    world.Frame();
    pusherBody->SetVelocity({0, 0, 8});

    engine::Collision other;
    other.collider = pusherCollider;
    // At 30 the pile is far outside the limit and does not steer, so only the collision can move
    // it: a quarter of the way from 0 to 8 is 2. Were the slowdown applied after the blend, the
    // result would be 1.
    object->transform()->SetPosition({30, 0, 0});
    run->movementVector = {0, 0, 0};
    run->OnCollisionEnter(other);
    EXPECT_TRUE(run->isCollisionPending);
    run->FixedUpdate();
    ExpectNear(run->movementVector, {0, 0, 2});
    EXPECT_FALSE(run->isCollisionPending);

    // The layer is checked on the object of the collider when the collision arrives, so the same
    // collision now leaves nothing pending.
    pusher->SetLayer(0);  // not PileCollidable
    run->OnCollisionEnter(other);
    EXPECT_FALSE(run->isCollisionPending);
}

TEST_F(RunAwayTest, MovesTheBodyByItsMovementEveryStep) {
    object->transform()->SetPosition({3, 0, 0});
    world.Frame();
    // At distance 3 the pile already runs during the first frame, so the start is read after it
    // and the movement is set afresh.
    const float x0 = object->transform()->position().x;
    run->movementVector = {1, 0, 0};
    world.Frame();
    // lerp speed 1 -> 2 by 0.5: 1.5 units per second for one step
    EXPECT_NEAR(object->transform()->position().x - x0, 1.5f * engine::Time::fixedDeltaTime(), 1e-4f);
}

}  // namespace
}  // namespace game
