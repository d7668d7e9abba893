/*
 * Checks how a Rigidbody moves, collides, sleeps and reacts to changes made from code. Most tests
 * follow one pattern: build bodies with the helpers, advance the world by frames or seconds, then
 * compare the transform or velocity with a value that follows from simple mechanics. Settings such
 * as useGravity, isKinematic and constraints are plain fields written between steps, and the tests
 * expect the next step to honour them. The sleeping tests build several worlds in turn, each ended
 * by its scope before the next one begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_test_util.h"

namespace {

using namespace engine;
using namespace physics_test;

struct RigidbodyTest : ::testing::Test {
    // Declared before the world and so destroyed after it, because recorders may still write to it
    // while the world is torn down.
    std::vector<std::string> log;
    testing_support::TestWorld world{0.02f};
};

TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheGroundAndSleeps) {
    MakeGround();
    Rigidbody* box = MakeBody("Box", {0, 3, 0});
    // Half a second of free fall covers about 1.2 m and gives about 4.9 m/s, so the box is near y
    // 1.8 and still in the air.
    world.Step(0.5f);
    EXPECT_LT(box->transform()->position().y, 2.0f);  // falling, pose written back
    EXPECT_LT(box->velocity().y, -1.0f);
    world.Step(5.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(box->IsSleeping());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(RigidbodyTest, CollisionEnterCarriesImpactPointNormalAndRelativeVelocity) {
    GameObject* ground = MakeGround();
    Rigidbody* box = MakeBody("Box", {0, 2.5f, 0});
    std::vector<Collision> hits;
    // Both recorders write to the log, but only the one on the box also keeps its Collision
    // objects, so hits.front() is the impact as seen from the box.
    Record(box->gameObject(), log)->collisions = &hits;
    Record(ground, log);
    world.Step(2.0f);
    // The box stays on the ground after landing, so a count of exactly one shows that lasting
    // contact does not report the hit again.
    ASSERT_EQ(Count(log, "hit Box Ground"), 1);
    ASSERT_EQ(Count(log, "hit Ground Box"), 1);
    const Collision& c = hits.front();
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 0.01f);  // from the ground towards the box
    // Fell 2 m: about sqrt(2 g h) = 6.3 m/s; the ground comes up at the box.
    EXPECT_NEAR(c.relativeVelocity.y, 6.3f, 0.5f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of 0.02 s on a 2 kg body, push of 10
    };
    // Force is divided by mass and multiplied by time, 10 / 2 * 0.02 = 0.1. Acceleration leaves
    // out the mass (0.2), Impulse leaves out the time (5), and VelocityChange leaves out both
    // (10).
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        // Each row has a world of its own, so no push or speed carries over from the row before.
        testing_support::TestWorld w{0.02f};
        Rigidbody* rb = MakeBody("Body", {0, 10, 0}, {1, 1, 1}, 2.0f);
        rb->useGravity = false;
        w.Frame();
        // The push is given between two frames, so a single step applies it and the speeds above
        // can be exact.
        rb->AddForce({10, 0, 0}, c.mode);
        w.Frame();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
    }
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointAlsoSpinsAndTorqueTurns) {
    Rigidbody* a = MakeBody("A", {0, 10, 0});
    Rigidbody* b = MakeBody("B", {5, 10, 0});
    a->useGravity = b->useGravity = false;
    world.Frame();
    // The arm is 0.5 along x and the push runs along z, so the torque is about y with a value of
    // -0.5; the check below therefore takes the absolute value. The offset takes nothing from the
    // linear change, which is still the full 1 m/s.
    a->AddForceAtPosition({0, 0, 1}, a->worldCenterOfMass() + Vector3(0.5f, 0, 0), ForceMode::Impulse);
    b->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    world.Frame();
    EXPECT_NEAR(a->velocity().z, 1.0f, 1e-3f);
    EXPECT_GT(std::abs(a->angularVelocity().y), 0.1f);
    EXPECT_NEAR(b->angularVelocity().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SwitchesAndConstraintsApplyBeforeTheNextStep) {
    Rigidbody* floating = MakeBody("Floating", {0, 10, 0});
    floating->useGravity = false;
    Rigidbody* frozen = MakeBody("Frozen", {5, 10, 0});
    frozen->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    Rigidbody* kinematic = MakeBody("Kinematic", {10, 10, 0});
    kinematic->isKinematic = true;
    world.Step(1.0f);
    EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(frozen->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(kinematic->transform()->position().y, 10.0f, 1e-4f);

    // Clearing the flag hands the body back to gravity. In 0.5 s it falls about 1.2 m from y 10,
    // which is enough to pass below 9.
    kinematic->isKinematic = false;
    world.Step(0.5f);
    EXPECT_LT(kinematic->transform()->position().y, 9.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
    MakeGround();
    Rigidbody* pusher = MakeBody("Pusher", {-2, 0.5f, 0});
    pusher->isKinematic = true;
    Rigidbody* box = MakeBody("Box", {0, 0.5f, 0});
    world.Step(0.5f);
    for (int i = 0; i < 50; ++i) {
        // MovePosition takes a target rather than a speed, so a new one is set before each frame.
        // The faces start 1 m apart and meet after about 25 moves; the other 25 push the box about
        // 1 m further.
        pusher->MovePosition(pusher->position() + Vector3(0.04f, 0, 0));
        world.Frame();
    }
    EXPECT_NEAR(pusher->transform()->position().x, -2.0f + 50 * 0.04f, 1e-3f);
    EXPECT_GT(box->transform()->position().x, 0.5f);
}

// A stack that fell asleep is woken as one by whatever reaches its bottom box, and the boxes above
// move with it: a box knocked out from under them leaves them falling.
TEST(SleepingStackTest, WhateverWakesTheBottomBoxWakesTheBoxesAbove) {
    struct Case {
        const char* waker;
        std::function<void(Rigidbody* bottom)> wake;
    };
    const Case cases[] = {
        {"a box thrown at it",
         [](Rigidbody*) {
             // The faces are 2 m apart, so at 12 m/s the box arrives after about 0.17 s, within
             // the 0.3 s that the loop below waits.
             Rigidbody* thrown = MakeBody("Thrown", {-3, 0.5f, 0}, {1, 1, 1}, 0.25f);
             thrown->SetVelocity({12, 0, 0});
         }},
        {"a kinematic pusher",
         [](Rigidbody*) {
             Rigidbody* pusher = MakeBody("Pusher", {-1.6f, 0.5f, 0});
             pusher->isKinematic = true;
             // The gap between the faces is 0.6 m and the moves add up to 0.75 m, so the pusher
             // reaches the box during the last few of them.
             for (int i = 0; i < 15; ++i) {
                 pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
                 // The callback is not given the world, so it advances the engine itself, with the
                 // same step length.
                 Engine::Step(0.02f);
             }
         }},
        {"a velocity set on it",
         [](Rigidbody* bottom) {
             bottom->SetVelocity({6, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world{0.02f};
        MakeGround();
        std::vector<Rigidbody*> stack;
        // Centres at 0.5, 1.5 and 2.5 put the unit boxes exactly on top of each other, so the
        // stack has no drop to settle from.
        for (int i = 0; i < 3; ++i) stack.push_back(MakeBody("Box" + std::to_string(i), {0, 0.5f + float(i), 0}));
        world.Step(6.0f);
        // The later checks mean nothing unless every box really slept first, so a box still awake
        // ends the test.
        for (Rigidbody* box : stack) ASSERT_TRUE(box->IsSleeping()) << c.waker;
        c.wake(stack[0]);
        world.Step(0.3f);
        for (Rigidbody* box : stack) EXPECT_FALSE(box->IsSleeping()) << c.waker << ": " << box->GetName();
        EXPECT_GT(stack[0]->position().x, 0.2f) << c.waker;
    }
    {
        // A row of touching boxes is one island: the step that wakes its first box wakes them all.
        testing_support::TestWorld world{0.02f};
        MakeGround();
        std::vector<Rigidbody*> row;
        for (int i = 0; i < 5; ++i) row.push_back(MakeBody("Row" + std::to_string(i), {float(i), 0.5f, 0}));
        world.Step(6.0f);
        for (Rigidbody* box : row) ASSERT_TRUE(box->IsSleeping());
        MakeBody("Thrown", {-3, 0.5f, 0})->SetVelocity({10, 0, 0});
        // The loop ends at the first frame that finds the first box awake, so the check below sees
        // that very step and would catch a wake that spreads box by box. The cap of 50 frames ends
        // the wait if nothing arrives.
        for (int i = 0; i < 50 && row[0]->IsSleeping(); ++i) world.Frame();
        for (Rigidbody* box : row) EXPECT_FALSE(box->IsSleeping()) << box->GetName();
    }
    testing_support::TestWorld world{0.02f};
    MakeGround();
    Rigidbody* bottom = MakeBody("Bottom", {0, 0.5f, 0});
    Rigidbody* top = MakeBody("Top", {0, 1.5f, 0});
    world.Step(6.0f);
    ASSERT_TRUE(top->IsSleeping());
    // Only the bottom box is given a speed. Once it has slid away, the top one needs about 0.45 s
    // to fall 1 m to the ground, and the step below allows a full second.
    bottom->SetVelocity({8, 0, 0});
    world.Step(1.0f);
    EXPECT_NEAR(top->position().y, 0.5f, 0.05f) << "the top box hangs where it slept";
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
    Rigidbody* box = MakeBody("Box", {0, 5, 0});
    world.Step(0.2f);
    box->transform()->SetPosition({20, 5, 0});
    // The body must take over the new position; if it kept its own, the pose written back by this
    // frame would return x to 0.
    world.Frame();
    EXPECT_NEAR(box->transform()->position().x, 20.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AddedAndRemovedAtRunTime) {
    GameObject* go = MakeBox("Box", {0, 5, 0}, {1, 1, 1});
    world.Step(0.2f);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-4f);  // static collider
    auto* rb = go->AddComponent<Rigidbody>();
    world.Step(0.5f);
    EXPECT_LT(go->transform()->position().y, 4.0f);
    Destroy(rb);
    world.Frame();  // the destroy lands at the end of this frame
    // The height is taken after the frame in which the body goes away, so its last bit of falling
    // is not counted as movement afterwards.
    float y = go->transform()->position().y;
    world.Step(0.5f);
    EXPECT_NEAR(go->transform()->position().y, y, 0.05f);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down, 20.0f));  // the collider stays, static
}

TEST_F(RigidbodyTest, CentreOfMassIsTheCentreOfTheSolidColliders) {
    GameObject* go = GameObject::Create("Offset");
    go->transform()->SetPosition({0, 10, 0});
    // The collider sits 0.5 above the object's origin, so the centre of mass is at 0.5 locally and
    // 10.5 in the world.
    go->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    world.Frame();
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 10.5f, 1e-4f);
    // The transform follows the object's origin; writing the centre of mass back in its place
    // would lift the object to 10.5.
    EXPECT_NEAR(go->transform()->position().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BadSizesAreClampedWithALoggedError) {
    MakeGround();
    // One size is zero and another negative, so the test covers both kinds of bad value on one
    // box.
    GameObject* flat = MakeBox("Flat", {0, 2, 0}, {1, 0, -1});
    flat->AddComponent<Rigidbody>();
    GameObject* capsule = GameObject::Create("Squat");
    capsule->transform()->SetPosition({3, 2, 0});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    // With radius 0.5 the two round ends alone need a height of 1, so 0.2 cannot form a capsule.
    cap->height = 0.2f;
    GameObject* empty = GameObject::Create("Empty");
    empty->transform()->SetPosition({6, 2, 0});
    empty->AddComponent<MeshCollider>()->mesh = PrimitiveMesh::None;
    GameObject* sphere = GameObject::Create("Point");
    sphere->AddComponent<SphereCollider>()->radius = -1;
    world.Step(2.0f);
    EXPECT_TRUE(world.LoggedError("'Flat'"));
    EXPECT_TRUE(world.LoggedError("shorter than its diameter"));
    EXPECT_TRUE(world.LoggedError("no triangles"));
    EXPECT_TRUE(world.LoggedError("sphere radius"));
    EXPECT_NEAR(flat->transform()->position().y, 0.0f, 0.05f);  // a thin box resting on the ground
    std::vector<Vector3> tris;
    // The squat capsule must still give usable geometry after its height has been corrected.
    cap->CollectTriangles(tris);
    EXPECT_FALSE(tris.empty());
}

}  // namespace
