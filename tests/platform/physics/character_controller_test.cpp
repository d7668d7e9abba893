/*
 * Drives a CharacterController against boxes, stairs, a wall, ramps and a moving platform, and
 * checks where it ends up and what it reports. The fixture builds the ground and a player carrying
 * the controller and a Walker, then lets the player settle. A test usually places the player, sets
 * the Walker's velocity and steps the world; FixedUpdate turns that velocity into Move calls, and
 * the test then reads the feet position, the grounded state and the collision flags. Loops over
 * several cases share one world, so they stop the walker, and where obstacles differ remove the
 * old one, before the next case.
 */
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/time/time.h"

namespace {

using namespace engine;
using namespace physics_test;

// Walks a controller with a fixed velocity and gravity from FixedUpdate.
class Walker : public Component {
public:
    // In metres per second. It stays in force until a test changes it, so a case that ends must
    // set it back to zero.
    Vector3 velocity{0};
    float fall = 0;
    void FixedUpdate() override {
        auto* cc = gameObject()->GetComponent<CharacterController>();
        // On the ground a steady -1 m/s keeps pressing the capsule down, 0.02 m per 0.02 s step,
        // so contact is tested again by each Move. In the air the speed builds up by about 0.196
        // m/s a step, starting from that -1. The grounded state read here is the one left before
        // this step's Move.
        fall = cc->isGrounded() ? -1.0f : fall - 9.81f * Time::fixedDeltaTime();
        cc->Move((velocity + Vector3(0, fall, 0)) * Time::fixedDeltaTime());
    }
};

struct ControllerTest : ::testing::Test {
    // Members are initialised in the order they are declared: the world must come before the
    // objects, and the player before the components added to it.
    testing_support::TestWorld world{0.02f};
    GameObject* ground = MakeGround();
    GameObject* player = GameObject::Create("Player");
    CharacterController* cc = player->AddComponent<CharacterController>();
    Walker* walker = player->AddComponent<Walker>();

    void SetUp() override {
        cc->center = {0, 0.9f, 0};  // capsule bottom at the object's position
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->stepOffset = 0.3f;
        // Starts 0.2 m up, a fall of about 0.2 s, so half a second is enough to land before the
        // test body runs.
        player->transform()->SetPosition({0, 0.2f, 0});
        world.Step(0.5f);
    }
    Vector3 feet() const { return player->transform()->position(); }
};

TEST_F(ControllerTest, SettlesOnTheGroundAndReportsIt) {
    EXPECT_TRUE(cc->isGrounded());
    // The controller rests one skin width above the surface, not on it; the height checks in later
    // tests add the same amount.
    EXPECT_NEAR(feet().y, cc->skinWidth, 0.01f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
}

TEST_F(ControllerTest, ClimbsAStepBelowItsStepOffsetAndIsStoppedByOneAbove) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        // The front face is at z = 2 and the top at stepHeight. The two heights, 0.2 and 0.5, lie
        // on either side of the 0.3 step offset.
        GameObject* step = MakeBox("Step", {0, c.stepHeight / 2, 7}, {4, c.stepHeight, 10});
        player->transform()->SetPosition({0, 0.1f, 0});
        walker->velocity = {0, 0, 2};
        world.Step(2.5f);
        if (c.climbs) {
            EXPECT_GT(feet().z, 2.5f);
            EXPECT_NEAR(feet().y, c.stepHeight + cc->skinWidth, 0.05f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // A blocked capsule stops with its surface at the step's face, so its centre gets no
            // further than z = 2 - 0.4 = 1.6.
            EXPECT_LT(feet().z, 2.0f - cc->radius + 0.01f);
            EXPECT_LT(feet().y, 0.15f);
        }
        DestroyImmediate(step);
        walker->velocity = {0, 0, 0};
        world.Step(0.5f);
    }
}

// Each step lower than the step offset: the rounded bottom first lands on the step's edge, at a
// slant steeper than the slope limit, and must still climb on at a walk and at a run.
TEST_F(ControllerTest, WalksUpAFlightOfStairs) {
    std::vector<GameObject*> steps;
    constexpr int kSteps = 6;
    constexpr float kRise = 0.25f, kTread = 0.55f;
    for (int k = 0; k < kSteps; ++k) {
        const float h = kRise * (k + 1);
        // Each step is a solid block from the ground up to its own height: k = 0 covers z from 2
        // to 2.55 and is 0.25 high, k = 5 ends at z = 5.3 and is 1.5 high, level with the landing.
        steps.push_back(MakeBox("Step", {0, h / 2, 2 + kTread * (k + 0.5f)}, {3, h, kTread}));
    }
    const float top = 2 + kTread * kSteps;
    steps.push_back(MakeBox("Landing", {0, kRise * kSteps / 2, top + 5}, {3, kRise * kSteps, 10}));
    for (float speed : {2.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        player->transform()->SetPosition({0, 0.1f, 0});
        walker->velocity = {0, 0, 0};
        world.Step(0.5f);
        walker->velocity = {0, 0, speed};
        // Time to get 2 m past the last step at full speed, plus half a second. The check asks for
        // just 1 m past it, which leaves room for some loss of speed on the stairs.
        world.Step((top + 2) / speed + 0.5f);
        EXPECT_GT(feet().z, top + 1);
        EXPECT_NEAR(feet().y, kRise * kSteps + cc->skinWidth, 0.05f);
        EXPECT_TRUE(cc->isGrounded());
    }
    for (GameObject* step : steps) DestroyImmediate(step);
}

TEST_F(ControllerTest, SlidesAlongAWallAndRaisesHits) {
    MakeBox("Wall", {0, 1, 2}, {10, 2, 1});
    std::vector<ControllerColliderHit> hits;
    cc->onControllerColliderHit.Subscribe(nullptr, [&](const ControllerColliderHit& h) {
        // Keeps the wall's hits alone, so that a hit on the ground cannot end up as the last entry
        // checked below.
        if (h.gameObject()->name() == "Wall") hits.push_back(h);
    });
    walker->velocity = {1, 0, 1};  // into the wall at 45 degrees
    world.Step(2.0f);
    EXPECT_LT(feet().z, 1.5f - cc->radius + 0.01f);
    EXPECT_GT(feet().x, 1.5f);  // kept going along it
    ASSERT_FALSE(hits.empty());
    // The normal points from the wall back to the player, towards -z, and the hit point lies on
    // the wall's front face at z = 1.5.
    EXPECT_NEAR(hits.back().normal.z, -1.0f, 0.05f);
    EXPECT_NEAR(hits.back().point.z, 1.5f, 0.05f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(ControllerTest, SteepSlopeStopsItAndAGentleOneIsWalkedUp) {
    // The angles must lie on either side of the controller's slope limit, which is left at its
    // default here; otherwise both cases would take the same branch below.
    for (float angle : {20.0f, 60.0f}) {
        SCOPED_TRACE(angle);
        GameObject* ramp = MakeBox("Ramp", {0, 1, 3}, {4, 0.2f, 6});
        ramp->transform()->SetRotation(Math::Euler(-angle, 0, 0));  // rises towards +z
        player->transform()->SetPosition({0, 0.1f, -1.0f});
        walker->velocity = {0, 0, 1.5f};
        world.Step(2.0f);
        // Two seconds at 1.5 m/s lead from z = -1 to about 2, where the top of the 20 degree ramp
        // is roughly 0.74 high.
        if (angle < cc->slopeLimit) EXPECT_GT(feet().y, 0.5f);
        else EXPECT_LT(feet().y, 0.4f);
        DestroyImmediate(ramp);
        walker->velocity = {0, 0, 0};
        world.Step(0.5f);
    }
}

TEST_F(ControllerTest, RidesAMovingKinematicPlatform) {
    Rigidbody* platform = MakeBody("Platform", {10, 0.25f, 0}, {3, 0.5f, 3});
    platform->isKinematic = true;
    player->transform()->SetPosition({10, 0.6f, 0});
    world.Step(0.5f);
    ASSERT_TRUE(cc->isGrounded());
    float startX = feet().x;
    for (int i = 0; i < 50; ++i) {
        // The walker's own velocity is zero, so sideways movement of the player has to come from
        // the platform: 50 frames of 0.02 m make the 1 m expected below.
        platform->MovePosition(platform->position() + Vector3(0.02f, 0, 0));
        world.Frame();
    }
    EXPECT_NEAR(feet().x - startX, 1.0f, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, DisabledControllerNeitherMovesNorBlocks) {
    cc->SetEnabled(false);
    // With the walker off, the explicit Move below is the one attempt to move the player.
    walker->SetEnabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(feet().x, 0.0f, 1e-5f);
    // The ray runs at height 1, through the place where the capsule stands, and asks for all
    // layers, so a miss cannot come from layer filtering.
    EXPECT_FALSE(Physics::Raycast({-3, 1, 0}, {1, 0, 0}, 10.0f, Physics::AllLayers));
    cc->SetEnabled(true);
    world.Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 1, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider, cc);
}

}  // namespace
