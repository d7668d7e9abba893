/*
 * Checks rays, sphere casts and sphere overlaps against three boxes in a row along +x, placed so
 * that each expected distance can be worked out by hand. The fixture creates the boxes as member
 * initialisers and runs one frame before each test, so the queries meet colliders that have
 * already been through a frame. The earlier tests leave the boxes alone and vary mask, length and
 * trigger setting. The later ones move, disable or deactivate boxes and run another frame before
 * they query again, and the last one drops bodies of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_util.h"
#include "platform/scene/layers.h"

namespace {

using namespace engine;
using namespace physics_test;

// Along +x from the origin: a trigger at 2, a box on "Ground" at 4, a box on "Default" at 6.
struct QueryTest : ::testing::Test {
    // Members are initialised in the order they are declared: the world has to exist before the
    // boxes made in it, and groundLayer before near, which uses it.
    testing_support::TestWorld world{0.02f};
    int groundLayer = Layers::NameToLayer("Ground");
    GameObject* trigger = MakeBox("Trigger", {2, 0, 0}, {1, 1, 1}, true);
    GameObject* near = MakeBox("Near", {4, 0, 0}, {1, 1, 1}, false, groundLayer);
    GameObject* far = MakeBox("Far", {6, 0, 0}, {1, 1, 1});
    void SetUp() override { world.Frame(); }
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitOnItsMask) {
    struct Case {
        const char* name;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // A mask holds one bit per layer, so the layer number is shifted into place; the bare number
    // would select other layers.
    uint32_t ground = 1u << groundLayer;
    // The near face of a unit box lies half a unit before its centre, so the ray meets the faces
    // at 1.5, 3.5 and 5.5. The "too short" row ends at 3.0, before the 3.5 face of the one box on
    // its mask.
    const Case cases[] = {
        {"all, triggers hit", Physics::AllLayers, QueryTriggerInteraction::Collide, Physics::Infinity, "Trigger", 1.5f},
        {"triggers ignored", Physics::AllLayers, QueryTriggerInteraction::Ignore, Physics::Infinity, "Near", 3.5f},
        {"only Default", 1u, QueryTriggerInteraction::Ignore, Physics::Infinity, "Far", 5.5f},
        {"only Ground", ground, QueryTriggerInteraction::Collide, Physics::Infinity, "Near", 3.5f},
        {"too short", ground, QueryTriggerInteraction::Collide, 3.0f, nullptr, 0},
        {"empty mask", 0u, QueryTriggerInteraction::Collide, Physics::Infinity, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // hit is read only after a reported hit, so the rows that expect none stop here.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at x 0 and runs along x, so the x of the hit point equals the distance.
        // The normal faces back towards the origin of the ray, hence -1.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, GlobalTriggerSwitchDecidesUseGlobal) {
    RaycastHit hit;
    // The two calls below pass no trigger argument, so this switch alone changes the answer of the
    // same ray from Near to Trigger.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject(), near);
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject(), trigger);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject(), trigger);
    EXPECT_EQ(hits[1].gameObject(), near);
    EXPECT_EQ(hits[2].gameObject(), far);
    // A length of 5 reaches the face at 3.5 but not the one at 5.5, and the trigger is left out,
    // so Near alone remains.
    EXPECT_EQ(
        Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 5.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(),
        1u);
}

TEST_F(QueryTest, SphereCastTouchesEarlierThanARayAndSkipsWhatItStartsIn) {
    RaycastHit hit;
    // The boxes end at y 0.5. A sphere of radius 0.5 centred at y 0.8 reaches down to 0.3 and so
    // catches the top edge.
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, {1, 0, 0}, hit, 100.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), near);  // the ray at y 0.8 would pass over it
    EXPECT_FALSE(
        Physics::Raycast({0, 0.8f, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    // The hit point is the contact on the box, not the centre of the sphere, which is then at
    // about 3.5 - 0.4 = 3.1.
    EXPECT_NEAR(hit.point.x, 3.5f, 0.05f);
    // Starting inside "Near": it is not reported; "Far" is.
    ASSERT_TRUE(Physics::SphereCast({4, 0, 0}, 0.2f, {1, 0, 0}, hit, 100.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), far);
}

TEST_F(QueryTest, OverlapSphereFindsTouchingColliders) {
    // The sphere covers x from 1.8 to 4.2. The trigger ends at 2.5 and Near begins at 3.5, so both
    // overlap it; Far begins at 5.5.
    auto found = Physics::OverlapSphere({3, 0, 0}, 1.2f);
    auto has = [&](GameObject* go) {
        return std::any_of(found.begin(), found.end(), [&](Collider* c) { return c->gameObject() == go; });
    };
    EXPECT_TRUE(has(trigger));
    EXPECT_TRUE(has(near));
    EXPECT_FALSE(has(far));
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 1.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
}

TEST_F(QueryTest, QueriesFollowMovedStaticColliders) {
    near->transform()->SetPosition({4, 10, 0});
    // This frame lies between the move and the ray, so the query sees Near at its new height, well
    // above the ray.
    world.Frame();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), far);
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    // Far is the last box on the ray's path, so deactivating its object leaves nothing to hit.
    far->SetActive(false);
    world.Frame();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, IgnoreCollisionLetsABodyFallThroughTheGround) {
    // The top of the floor is at y 0, and it spans x 15 to 25, clear of the fixture's boxes and
    // wide enough for both bodies.
    GameObject* ground = MakeBox("Floor", {20, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ghost = MakeBody("Ghost", {20, 2, 0});
    Rigidbody* solid = MakeBody("Solid", {22, 2, 0});
    Physics::IgnoreCollision(ghost->gameObject()->GetComponent<BoxCollider>(), ground->GetComponent<BoxCollider>());
    // The pair is asked for in the opposite order to the one it was set in: the rule belongs to
    // the pair, not to one side.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<BoxCollider>(),
                                            ghost->gameObject()->GetComponent<BoxCollider>()));
    world.Step(2.0f);
    // Two seconds of free fall cover far more than the 4 m from y 2 to -2, while the solid box
    // stops with its centre half its height above the floor.
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
