/*
 * Checks how a NavMeshSurface turns geometry into a walkable mesh and what the NavMesh queries
 * then answer. Geometry comes either as plain triangles passed to BuildFromTriangles or from
 * colliders in the scene through BuildNavMesh or the first query. Results are mainly probed with
 * OnMesh, which asks for a mesh point close to a given position. The queries name no surface and
 * search what the current world holds, so each test depends on starting in a fresh world. Paths,
 * and component fields read from JSON, are covered at the end.
 */
#include <cmath>

#include "nav_test_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"

namespace {

using namespace nav_test;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using testing_support::TestWorld;

// Two triangles of a square floor at height y, spanning [-half, half] in x and z.
std::vector<Vector3> Quad(float half, float y = 0, Vector3 offset = {0, 0, 0}) {
    Vector3 a = offset + Vector3(-half, y, -half), b = offset + Vector3(half, y, -half);
    Vector3 c = offset + Vector3(half, y, half), d = offset + Vector3(-half, y, half);
    // Six vertices, three to a triangle, with both triangles sharing the diagonal from a to c. The
    // carving test swaps entries 4 and 5 and relies on this order.
    return {a, b, c, a, c, d};
}

// The default reach of 0.2 is shorter than the agent radius, so a point inside the margin along an
// edge can still count as off the mesh. The query may itself trigger a surface's first bake.
bool OnMesh(Vector3 p, float maxDistance = 0.2f) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, maxDistance, hit);
}

class NavSurfaceTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(NavSurfaceTest, TrianglesBuildAWalkableFloorKeptAnAgentRadiusFromItsEdges) {
    NavMeshSurface* surface = Surface();
    ASSERT_TRUE(surface->BuildFromTriangles(Quad(5)));
    EXPECT_TRUE(surface->hasNavMesh());

    struct Case {
        Vector3 point;
        bool onMesh;
    };
    // The floor reaches 5 and the radius takes off 0.5, so the mesh ends near 4.5. The point at
    // 4.3 is on it, while 4.8 is 0.3 away, beyond the reach of 0.2.
    const Case cases[] = {
        {{0, 0, 0}, true},     {{4.3f, 0, 0}, true},
        {{0, 0, -4.3f}, true}, {{4.8f, 0, 0}, false},  // within the agent radius of the edge
        {{8, 0, 0}, false},    {{0, 3, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnMesh(c.point), c.onMesh) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST_F(NavSurfaceTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    Surface()->BuildFromTriangles(Quad(5));
    NavMeshHit hit;
    // The mesh lies 1 m below the point: a reach of 2 finds it and a reach of 0.5 does not.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 1, 0}, 2, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0, 0.1f);
    EXPECT_NEAR(hit.distance, 1, 0.1f);

    EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, 0.5f, hit));
    // The same hit object was filled by the successful query above, so this shows that a failed
    // one overwrites the old result.
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(std::isinf(hit.distance));
    // The point is on the floor, so only the distance can be the reason for failing. Negative and
    // NaN both count as no reach.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, -1, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, NAN, hit));
}

TEST_F(NavSurfaceTest, NothingWalkableLeavesTheSurfaceEmptyWithALoggedError) {
    const Vector3 wallA(-5, 0, 0), wallB(5, 0, 0), wallC(5, 3, 0), wallD(-5, 3, 0);
    // Steeper than the 45 degree limit: rises 2 per 1.
    const Vector3 s0(-5, 0, -5), s1(5, 0, -5), s2(5, 20, 5), s3(-5, 20, 5);
    struct Case {
        const char* name;
        std::vector<Vector3> triangles;
    };
    // Two vertices make no whole triangle. The last floor is 0.6 m wide, while the radius takes
    // 0.5 from either side and leaves nothing.
    const Case cases[] = {
        {"no triangles", {}},
        {"a lone vertex pair", {wallA, wallB}},
        {"a wall", {wallA, wallB, wallC, wallA, wallC, wallD}},
        {"a steep slope", {s0, s1, s2, s0, s2, s3}},
        {"a floor narrower than the agent", Quad(0.3f)},
    };
    for (const Case& c : cases) {
        world.ClearLog();
        NavMeshSurface* surface = Surface(c.name);
        EXPECT_FALSE(surface->BuildFromTriangles(c.triangles)) << c.name;
        EXPECT_FALSE(surface->hasNavMesh()) << c.name;
        EXPECT_TRUE(world.LoggedError(std::string("NavMeshSurface '") + c.name + "'")) << c.name;
    }
    // The five empty surfaces are still in the world here, and even a reach of 5 finds nothing on
    // them.
    EXPECT_FALSE(OnMesh({0, 0, 0}, 5));
}

TEST_F(NavSurfaceTest, AFailedRebuildEmptiesTheSurface) {
    NavMeshSurface* surface = Surface();
    ASSERT_TRUE(surface->BuildFromTriangles(Quad(5)));
    // A failed build does not fall back to the previous mesh, so a caller cannot go on using the
    // old floor.
    EXPECT_FALSE(surface->BuildFromTriangles({}));
    EXPECT_FALSE(OnMesh({0, 0, 0}));
}

TEST_F(NavSurfaceTest, ObstacleTrianglesCarveTheFloorWindingEitherWay) {
    std::vector<Vector3> floor = Quad(5);
    // Reversed winding for the second floor triangle.
    std::swap(floor[4], floor[5]);
    std::vector<Vector3> obstacle;
    // The obstacle is just two faces, at heights 0 and 2, without sides. The space between them
    // has to be carved all the same.
    for (float y : {0.0f, 2.0f}) {
        std::vector<Vector3> face = Quad(1, y);
        obstacle.insert(obstacle.end(), face.begin(), face.end());
    }
    ASSERT_TRUE(Surface()->BuildFromTriangles(floor, obstacle));
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({0, 2, 0}, 0.5f));  // the obstacle's top is not a floor
    EXPECT_TRUE(OnMesh({3, 0, 3}));
    EXPECT_TRUE(OnMesh({-3, 0, 3}));
}

TEST_F(NavSurfaceTest, TheScenesStaticCollidersBuildTheFloorAndObstaclesCarveIt) {
    NavMeshSurface* surface = Surface();
    // What is parented to this root belongs to the surface under test. Objects created with
    // nullptr stand elsewhere in the scene.
    Transform* root = surface->transform();
    Floor("Floor", root, -10, 10, -10, 10);
    Obstacle("Crate", root, -1, 1, -1, 1);
    // Not carving: a trigger, an agent's own collider, a moving body, and what another surface holds.
    engine::BoxCollider* trigger =
        Box("Trigger", root, {5, 1, 5}, {2, 2, 2}, "Default")->GetComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    GameObject* walker = GameObject::Create("Walker", root);
    walker->transform()->SetPosition({-5, 0, -5});
    // The agent component is on the parent and the collider on a child, so the body must be
    // recognised through its parent. Otherwise an agent would cut a hole where it stands.
    walker->AddComponent<NavMeshAgent>();
    Box("Body", walker->transform(), {-5, 1, -5}, {1, 2, 1}, "Character");
    Obstacle("Elsewhere", nullptr, 4, 6, -6, -4);
    Obstacle("Crate on wheels", root, -6, -4, -1, 1)->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // This second surface has its floor far away, but its crate stands at x 4 to 6 on the first
    // floor. The crate is left out because of whose child it is, not because of its distance.
    Transform* other = Surface("Other")->transform();
    Floor("Other's floor", other, 40, 50, -5, 5);
    Obstacle("Other's crate", other, 4, 6, -1, 1);
    // A ground trigger is no floor.
    Box("GroundTrigger", root, {30, -0.5f, 0}, {10, 1, 10})->GetComponent<engine::BoxCollider>()->isTrigger = true;
    // A beam higher than the agent leaves the floor under it.
    Box("Beam", root, {-5, 3.5f, 5}, {2, 0.5f, 2}, "Default");
    // Obstacles lower than the agent's climb are walked round, not stepped onto, whether they stand
    // on the floor or just above it.
    Box("Bench", root, {7, 0.2f, 7}, {2, 0.4f, 2}, "Default");
    // This one spans heights 0.1 to 0.5, which leaves a gap beneath that no agent fits into.
    // Neither its top nor the floor under it may be walkable.
    Box("Raised bench", root, {-7, 0.3f, 7}, {2, 0.4f, 2}, "Default");

    ASSERT_TRUE(surface->BuildNavMesh());
    struct Case {
        const char* what;
        Vector3 point;
        bool onMesh;
    };
    // The crate ends at x = 1, so the mesh resumes near 1.5. At 1.2 the nearest mesh is 0.3 away
    // and out of OnMesh's reach; 1.9 is well on it.
    const Case cases[] = {
        {"the crate", {0, 0, 0}, false},
        {"within an agent radius of the crate", {1.2f, 0, 0}, false},
        {"beyond an agent radius of the crate", {1.9f, 0, 0}, true},
        {"the trigger", {5, 0, 5}, true},
        {"the agent's body", {-5, 0, -5}, true},
        {"a static obstacle elsewhere in the scene", {5, 0, -5}, false},
        {"the moving body", {-5, 0, 0}, true},
        {"the other surface's obstacle", {5, 0, 0}, true},
        {"under the beam", {-5, 0, 5}, true},
        {"the ground trigger", {30, 0, 0}, false},
        {"the bench", {7, 0, 7}, false},
        {"on the bench", {7, 0.4f, 7}, false},
        {"on the raised bench", {-7, 0.5f, 7}, false},
        {"under the raised bench", {-7, 0, 7}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OnMesh(c.point), c.onMesh) << c.what;
}

TEST_F(NavSurfaceTest, TheFirstBuildWaitsForTheFirstUseSoCollidersAddedAfterTheSurfaceCount) {
    NavMeshSurface* surface = Surface();
    Floor("Floor", surface->transform(), -5, 5, -5, 5);
    // Neither creating the surface nor adding a floor bakes anything; the OnMesh query that
    // follows does.
    EXPECT_FALSE(surface->hasNavMesh());
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_TRUE(surface->hasNavMesh());
}

TEST_F(NavSurfaceTest, CollidersSwitchedOnOrOffRebuildTheMeshAtTheNextStep) {
    NavMeshSurface* surface = Surface();
    Floor("Floor", surface->transform(), -10, 10, -10, 10);
    GameObject* desk = Obstacle("Desk", nullptr, -1, 1, -1, 1);
    // Both pieces are switched off before the build, so the first mesh has whole floor under the
    // desk and nothing beyond x = 10.
    desk->SetActive(false);
    GameObject* annex = Floor("Annex", nullptr, 10, 20, -10, 10);
    annex->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({15, 0, 0}));

    desk->SetActive(true);
    annex->SetActive(true);
    // No build is called here: a single frame has to notice both changes and rebake.
    world.Frame();
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    EXPECT_TRUE(OnMesh({15, 0, 0}));

    // What is instantiated in play comes and goes without shaping the floor.
    GameObject* crate = engine::Instantiate(desk);
    // The copy stands on clear floor, so a hole at (5, 5) could only come from it.
    crate->transform()->SetPosition({5, 1, 5});
    world.Frame();
    EXPECT_TRUE(OnMesh({5, 0, 5}));
    // Switching the desk off forces another rebake while the copy is still present. The copy must
    // be left out of that one too, not just fail to trigger a bake.
    desk->SetActive(false);
    world.Frame();
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_TRUE(OnMesh({5, 0, 5}));
}

TEST_F(NavSurfaceTest, ADisabledSurfaceIsNotQueried) {
    NavMeshSurface* surface = Surface();
    surface->BuildFromTriangles(Quad(5));
    // Disabling hides the mesh from queries but does not discard it; enabling brings the answers
    // back without a new build or a frame.
    surface->SetEnabled(false);
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    surface->SetEnabled(true);
    EXPECT_TRUE(OnMesh({0, 0, 0}));
}

TEST(NavWorldTest, EachTestWorldStartsWithoutSurfaces) {
    {
        // The inner scope ends this world before the second begins. Surfaces and agents left
        // registered past that point would answer the queries below.
        TestWorld world;
        Surface()->BuildFromTriangles(Quad(5));
        Agent({0, 0, 0})->SetDestination({3, 0, 3});
        world.Frames(2);
        ASSERT_TRUE(OnMesh({0, 0, 0}));
    }
    TestWorld world;
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
}

TEST_F(NavSurfaceTest, CalculatePathGoesAroundAnObstacle) {
    NavMeshSurface* surface = Surface();
    Floor("Floor", surface->transform(), -10, 10, -10, 10);
    Obstacle("Wall", surface->transform(), -6, 6, -0.5f, 0.5f);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, at least one turn and end: a straight line would have two corners and go through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {0, 0, -5}), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), {0, 0, 5}), 0.01f);
    // Skips the first and last corner, which are the end points at x = 0. Writing i + 1 < size
    // avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i)
        EXPECT_GT(std::abs(path.corners[i].x), 6.0f);  // every turn is past a wall end
}

TEST_F(NavSurfaceTest, CalculatePathToAnotherIslandIsPartialAndFromOffTheMeshFails) {
    NavMeshSurface* surface = Surface();
    Floor("Left", surface->transform(), -10, -2, -5, 5);
    Floor("Right", surface->transform(), 2, 10, -5, 5);

    NavMeshPath path;
    // A path to an island that cannot be reached still returns true, so callers have to look at
    // the status. It ends at the near edge, short of x = -2, where the left floor stops.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -2.0f);

    // The start lies in the gap between the floors. The path still holds the previous answer,
    // which the failed call has to clear.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavSurfaceTest, RegisteredComponentsReadTheirFieldsFromJson) {
    // Registration comes first because the components are then created by name. A name that gave
    // no component or another type would leave a null pointer, caught by the ASSERT below.
    engine::RegisterNavComponents();
    GameObject* go = GameObject::Create("Authored");
    auto* agent = dynamic_cast<NavMeshAgent*>(go->AddComponent("NavMeshAgent"));
    auto* surface = dynamic_cast<NavMeshSurface*>(go->AddComponent("NavMeshSurface"));
    ASSERT_TRUE(agent && surface);

    // One context serves both reads and gathers their errors, so a single check afterwards covers
    // the agent and the surface.
    engine::ReadContext ctx;
    engine::ReadFields(
        *agent->Type()->fields, agent,
        engine::Json::parse(R"({"speed": 5, "angularSpeed": 360, "acceleration": 20, "stoppingDistance": 1.2,
                                              "radius": 0.3, "height": 1.5, "updateRotation": false})"),
        ctx);
    engine::ReadFields(
        *surface->Type()->fields, surface,
        engine::Json::parse(R"({"agentRadius": 0.3, "agentHeight": 1.5, "agentClimb": 0.2, "agentSlope": 30})"), ctx);
    // The message quotes the first error, and the test for an empty list keeps front() from being
    // called without one.
    EXPECT_FALSE(ctx.Failed()) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    EXPECT_EQ(agent->speed, 5);
    EXPECT_EQ(agent->angularSpeed, 360);
    EXPECT_EQ(agent->acceleration, 20);
    // Values such as 1.2 have no exact binary form and are compared with float tolerance; whole
    // numbers can be compared exactly.
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 1.2f);
    EXPECT_FLOAT_EQ(agent->radius, 0.3f);
    EXPECT_FLOAT_EQ(agent->height, 1.5f);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_FLOAT_EQ(surface->agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(surface->agentHeight, 1.5f);
    EXPECT_FLOAT_EQ(surface->agentClimb, 0.2f);
    EXPECT_EQ(surface->agentSlope, 30);
}

}  // namespace
