/*
 * Drives NavMeshAgents over a small baked floor and checks where they go, how fast, and what they
 * report on the way. The fixture lays out a floor with a wall; a test then places agents, gives
 * them destinations, advances the world by frames or seconds and reads back positions and path
 * state. Planning happens during a frame and not inside SetDestination, so path state is read
 * after the world has moved on. The world runs at 60 frames a second, which is how the frame
 * limits turn into seconds. The determinism test stands apart and builds a fresh world for each of
 * its runs.
 */
#include <cmath>
#include <limits>

#include "nav_test_scene.h"

namespace {

using namespace nav_test;
using testing_support::TestWorld;

// A 20 x 20 floor with a wall across the middle (x in [-6, 6], z in [-0.5, 0.5]).
class NavAgentTest : public ::testing::Test {
protected:
    // No bake is requested here. A surface bakes on its first use, so a test can still add floor
    // pieces after this and have them count.
    void SetUp() override {
        surface = Surface();
        Floor("Floor", surface->transform(), -10, 10, -10, 10);
        Obstacle("Wall", surface->transform(), -6, 6, -0.5f, 0.5f);
    }

    TestWorld world;
    // A plain pointer to an object living in the world. It must not be used once a test has
    // destroyed the surface's object.
    NavMeshSurface* surface = nullptr;
};

// Looks at the agent's centre only, without its radius, and ignores height. A point exactly on a
// wall face is not inside.
bool InsideWall(const Vector3& p) { return std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f; }

TEST_F(NavAgentTest, WalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    // With a stopping distance of 0 an agent cannot be expected to hit the target exactly, so
    // arrival falls back to 0.05 m throughout the test.
    for (float stopping : {0.0f, 1.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent* agent = Agent({0, 0, -5}, stopping);
        const Vector3 target(0, 0, 5);
        ASSERT_TRUE(agent->SetDestination(target));
        // A true result means the destination was accepted, not that a path exists yet: it stays
        // pending until the world advances.
        EXPECT_TRUE(agent->pathPending());
        EXPECT_FALSE(agent->hasPath());

        float fastest = 0;
        bool hitWall = false;
        bool arrived = false;
        // At most 1200 frames, or 20 seconds; a stuck agent ends the loop and fails at the arrival
        // check.
        for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
            world.Frame();
            fastest = std::max(fastest, glm::length(agent->velocity()));
            // Collected with |= so that a single frame inside the wall is remembered to the end.
            hitWall |= InsideWall(agent->transform()->position());
            arrived = agent->hasPath() && agent->remainingDistance() <= std::max(stopping, 0.05f);
        }
        ASSERT_TRUE(arrived);
        EXPECT_FALSE(hitWall);
        EXPECT_LE(fastest, agent->speed + 1e-3f);
        EXPECT_LE(Flat(agent->transform()->position(), target), std::max(stopping, 0.05f) + 0.01f);
        // For a stopping distance of 1.5 the agent must rest between 1.3 and 1.51 m from the
        // target. For 0 only the upper bound, 0.06, has an effect.
        EXPECT_GT(Flat(agent->transform()->position(), target), stopping - 0.2f);  // stopped, not walked on

        // It stays there, still holding its path.
        const Vector3 stop = agent->transform()->position();
        world.Step(1);
        EXPECT_EQ(agent->transform()->position(), stop);
        EXPECT_EQ(agent->velocity(), Vector3(0));
        EXPECT_TRUE(agent->hasPath());
        EXPECT_FALSE(agent->pathPending());
        engine::Destroy(agent->gameObject());
        // Gives the destruction a frame to take effect before the next round places its agent at
        // the same spot.
        world.Frame();
    }
}

TEST_F(NavAgentTest, TurnsTowardItsWalkingDirectionAtItsAngularSpeed) {
    NavMeshAgent* agent = Agent({-8, 0, -5});
    // At 90 degrees a second, 30 frames allow a turn of 45. A further full second would allow 135
    // in total, but the turn has to end at 90, the heading of +x.
    agent->angularSpeed = 90;
    agent->SetDestination({8, 0, -5});  // straight along +x; the agent starts facing +z
    world.Frames(30);                   // half a second: at most 45 degrees
    const float yaw = agent->transform()->eulerAngles().y;
    EXPECT_NEAR(yaw, 45, 2);
    world.Step(1);
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90, 1);

    NavMeshAgent* fixed = Agent({-8, 0, -8}, 0, "Fixed");
    // With rotation updates off the agent still walks along +x but must keep the identity rotation
    // it started with.
    fixed->updateRotation = false;
    fixed->SetDestination({8, 0, -8});
    world.Step(1);
    EXPECT_NEAR(engine::Math::QuatAngle(fixed->transform()->rotation(), engine::Math::Identity()), 0, 1e-3f);
}

TEST_F(NavAgentTest, ADestinationOffTheMeshGoesToItsNearestPoint) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    // A target beyond the floor is accepted and replaced: destination() then returns the reachable
    // point, not the one passed in. The floor ends at z = -10, so a radius of 0.5 puts that point
    // near -9.5.
    ASSERT_TRUE(agent->SetDestination({3, 0, -30}));
    EXPECT_NEAR(agent->destination().x, 3, 0.1f);
    EXPECT_NEAR(agent->destination().z, -9.5f, 0.2f);  // the floor edge less the agent radius
    ASSERT_TRUE(WalkUntilArrived(world, *agent, 10));
    EXPECT_LT(Flat(agent->transform()->position(), agent->destination()), 0.06f);
}

TEST_F(NavAgentTest, AnAgentOffTheMeshReportsNoPathAndStays) {
    struct Case {
        const char* name;
        Vector3 at;
    };
    const Case cases[] = {{"beside", {30, 0, 0}}, {"above", {5, 6, 5}}, {"below", {5, -6, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log first makes sure the error found below comes from this case.
        world.ClearLog();
        NavMeshAgent* agent = Agent(c.at, 0, c.name);
        // The target is on the mesh, so the refusal is due to where the agent stands.
        EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
        world.Step(1);
        EXPECT_FALSE(agent->hasPath());
        EXPECT_FALSE(agent->pathPending());
        EXPECT_TRUE(std::isinf(agent->remainingDistance()));
        EXPECT_EQ(agent->velocity(), Vector3(0));
        // Exact equality: the agent is not pulled onto the nearest mesh either.
        EXPECT_EQ(agent->transform()->position(), c.at);
        EXPECT_TRUE(world.LoggedError(std::string("NavMeshAgent '") + c.name + "'"));
    }
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndClearsThePathOrFailsInPlace) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    world.Frames(10);

    // The point is 0.3 m above the floor, and the agent is set down on the mesh beneath it.
    ASSERT_TRUE(agent->Warp({7, 0.3f, 7}));
    EXPECT_LT(Flat(agent->transform()->position(), {7, 0, 7}), 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.1f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // Had the old destination survived the warp, half a second would be enough to see the agent
    // leave for it.
    world.Step(0.5f);
    EXPECT_LT(Flat(agent->transform()->position(), {7, 0, 7}), 1e-3f);

    world.ClearLog();
    // A failed warp must change nothing: the position holds, and the agent can still take a
    // destination afterwards.
    EXPECT_FALSE(agent->Warp({40, 0, 40}));
    EXPECT_TRUE(world.LoggedError("NavMeshAgent 'Walker'"));
    EXPECT_LT(Flat(agent->transform()->position(), {7, 0, 7}), 1e-3f);
    EXPECT_TRUE(agent->SetDestination({7, 0, 3}));  // still on the mesh
}

TEST_F(NavAgentTest, StoppedAgentsHoldTheirPlaceAndWalkOnWhenResumed) {
    NavMeshAgent* agent = Agent({-8, 0, -5});
    agent->SetDestination({8, 0, -5});
    world.Step(1);
    // Stopping differs from ResetPath: the path and its remaining distance survive, and only the
    // movement ends.
    agent->SetIsStopped(true);
    const Vector3 held = agent->transform()->position();
    world.Step(1);
    EXPECT_EQ(agent->transform()->position(), held);
    EXPECT_EQ(agent->velocity(), Vector3(0));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 5);
    // A new destination while stopped is planned but not walked.
    ASSERT_TRUE(agent->SetDestination({8, 0, -7}));
    world.Step(0.5f);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->transform()->position(), held);

    agent->SetIsStopped(false);
    EXPECT_TRUE(WalkUntilArrived(world, *agent, 10));
    EXPECT_LT(Flat(agent->transform()->position(), {8, 0, -7}), 0.06f);
}

TEST_F(NavAgentTest, ASpeedChangeTakesEffectWhileWalking) {
    NavMeshAgent* agent = Agent({-8, 0, -5});
    agent->SetDestination({8, 0, -5});
    // One second is enough to reach full speed, and half a second further down is enough to slow
    // to the new one. The field is simply assigned, so the agent has to pick up its value while
    // walking.
    world.Step(1);
    EXPECT_NEAR(glm::length(agent->velocity()), agent->speed, 0.01f);
    agent->speed = 1;
    world.Step(0.5f);
    EXPECT_NEAR(glm::length(agent->velocity()), 1, 0.01f);
}

TEST_F(NavAgentTest, ResetPathStopsTheAgentAndDropsThePath) {
    NavMeshAgent* agent = Agent({-8, 0, -5});
    agent->SetDestination({8, 0, -5});
    world.Step(1);
    // The results are read without a frame in between, so the path has to be gone as soon as the
    // call returns.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    const Vector3 held = agent->transform()->position();
    world.Step(1);
    EXPECT_EQ(agent->transform()->position(), held);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentTest, APositionSetByOtherCodePlacesTheAgentThereAndItWalksOn) {
    NavMeshAgent* agent = Agent({-8, 0, -5});
    agent->SetDestination({8, 0, 5});
    world.Step(0.5f);
    // The jump crosses to the far side of the wall, where the old path is of no use. The agent
    // must take the transform's position as its own, keep its destination and cover the last 3 m.
    agent->transform()->SetPosition({5, 0, 5});
    world.Frame();
    // The tolerance leaves room for the step the agent may already take in this frame.
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 5}), 0.1f);
    EXPECT_TRUE(WalkUntilArrived(world, *agent, 5));
    EXPECT_LT(Flat(agent->transform()->position(), {8, 0, 5}), 0.06f);
}

TEST_F(NavAgentTest, RebuildingWithANewFloorPieceLetsAgentsReachIt) {
    NavMeshAgent* agent = Agent({5, 0, -5});
    const Vector3 onNewPiece(16, 0, -5);
    ASSERT_TRUE(agent->SetDestination(onNewPiece));
    EXPECT_LT(agent->destination().x, 10);  // the nearest point on today's floor
    ASSERT_TRUE(WalkUntilArrived(world, *agent, 10));

    // The piece shares the edge x = 10 with the floor, so after the bake the two form one walkable
    // area.
    Floor("Annex", surface->transform(), 10, 20, -10, 0);
    ASSERT_TRUE(surface->BuildNavMesh());
    // The destination is given again because the earlier one was moved to the nearest point of the
    // old floor, near x = 9.5, and that is what the agent kept.
    ASSERT_TRUE(agent->SetDestination(onNewPiece));
    EXPECT_NEAR(agent->destination().x, 16, 0.1f);
    ASSERT_TRUE(WalkUntilArrived(world, *agent, 10));
    EXPECT_LT(Flat(agent->transform()->position(), onNewPiece), 0.06f);
}

TEST_F(NavAgentTest, AnAgentWalkingDuringARebuildKeepsItsDestination) {
    Floor("Annex", surface->transform(), 10, 20, -10, 0);
    NavMeshAgent* agent = Agent({-8, 0, -5});
    agent->SetDestination({16, 0, -5});
    world.Step(1);
    // The mesh is replaced under a walking agent. It has to find its way on the new one by itself,
    // as SetDestination is not called again.
    surface->BuildNavMesh();
    ASSERT_TRUE(WalkUntilArrived(world, *agent, 15));
    EXPECT_LT(Flat(agent->transform()->position(), {16, 0, -5}), 0.06f);
}

TEST_F(NavAgentTest, AgentsOfADestroyedSurfaceLoseTheirPathAndStay) {
    NavMeshAgent* agent = Agent({-8, 0, -5});
    agent->SetDestination({8, 0, -5});
    world.Step(0.5f);
    // The agent is not under the surface, so it outlives it.
    engine::Destroy(surface->gameObject());
    world.Frame();
    const Vector3 held = agent->transform()->position();
    world.Step(1);
    EXPECT_EQ(agent->transform()->position(), held);
    EXPECT_FALSE(agent->hasPath());
    // With the only surface gone there is no mesh to plan on, so a target that was fine before is
    // refused.
    EXPECT_FALSE(agent->SetDestination({8, 0, -5}));
}

TEST_F(NavAgentTest, ManyAgentsGrowTheCrowdAndAllArrive) {
    std::vector<NavMeshAgent*> agents;
    // Forty agents stand in four rows of ten, 2 m apart: number 37 starts at x = 5, z = -3. Each
    // goal is 0.8 m ahead with a stopping distance of 0.5, so a short walk is enough and
    // neighbours keep out of each other's way.
    for (int i = 0; i < 40; ++i) {
        NavMeshAgent* agent =
            Agent({-9.0f + float(i % 10) * 2, 0, -9.0f + float(i / 10) * 2}, 0.5f, "Walker" + std::to_string(i));
        agents.push_back(agent);
        // Each one is placed at once, growing the crowd past its first size.
        ASSERT_TRUE(agent->SetDestination(agent->transform()->position() + Vector3(0, 0, 0.8f)));
    }
    world.Step(5);
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->hasPath()) << agent->GetName();
        EXPECT_LE(agent->remainingDistance(), 0.5f) << agent->GetName();
    }
}

// Along its path, what an agent has walked and what it has left add up to the path's length, give
// or take the turns: it neither swings wide round a corner nor counts a corner it passed.
TEST_F(NavAgentTest, RemainingDistanceShrinksByWhatTheAgentWalksAroundTheWall) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // The path is planned in this frame; only from here on does the remaining distance give its
    // length.
    world.Frame();
    const float length = agent->remainingDistance();
    // The agent's radius puts the turns near x = 6.5, z = -1 and z = 1. Each slanted leg is then
    // hypot(6.5, 4), about 7.63 m, and the stretch past the wall's end adds 2 m: about 17.3 in
    // all, between the limits 15.3 and 18.3.
    EXPECT_GT(length, 2 * std::hypot(6.5f, 4.0f));  // round the end of the wall, 1.5 m on from it
    EXPECT_LT(length, 2 * std::hypot(6.5f, 4.0f) + 3);
    float walked = 0;
    Vector3 last = agent->transform()->position();
    for (int frame = 0; frame < 60 * 10 && agent->remainingDistance() > 0.05f; ++frame) {
        world.Frame();
        walked += glm::distance(last, agent->transform()->position());
        last = agent->transform()->position();
        // Checked in each frame, so a corner counted twice or dropped too early shows at the frame
        // where it happens. ASSERT ends the test there instead of repeating the failure for the
        // rest of the walk.
        ASSERT_NEAR(agent->remainingDistance() + walked, length, 0.15f) << "frame " << frame;
    }
    EXPECT_LE(agent->remainingDistance(), 0.05f);
}

// Walkers (radius 0.5) meeting others on the lower half of the floor: each gets where it goes and
// no two touch on the way.
TEST_F(NavAgentTest, AgentsMeetingOnTheWayPassWithoutRunningIntoEachOther) {
    struct Walk {
        Vector3 from, to;
    };
    struct Case {
        const char* name;
        std::vector<Walk> walks;  // a walk with from == to stands still
    };
    const Case cases[] = {
        {"head on", {{{-7, 0, -5}, {7, 0, -5}}, {{7, 0, -5}, {-7, 0, -5}}}},
        {"crossing", {{{-4, 0, -5}, {4, 0, -5}}, {{0, 0, -9}, {0, 0, -1.5f}}}},
        {"past one standing", {{{-7, 0, -5}, {7, 0, -5}}, {{0, 0, -5}, {0, 0, -5}}}},
        {"four to the opposite corner",
         {{{-4, 0, -8}, {4, 0, -2}}, {{4, 0, -2}, {-4, 0, -8}}, {{-4, 0, -2}, {4, 0, -8}}, {{4, 0, -8}, {-4, 0, -2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NavMeshAgent*> agents;
        for (size_t i = 0; i < c.walks.size(); ++i) {
            agents.push_back(Agent(c.walks[i].from, 0, std::string(c.name) + std::to_string(i)));
            if (c.walks[i].from != c.walks[i].to) {
                ASSERT_TRUE(agents.back()->SetDestination(c.walks[i].to));
            }
        }
        // Infinity lets the first measured pair set the minimum.
        float closest = std::numeric_limits<float>::infinity();
        // The full 12 seconds are run even after arrival, so agents that bump into each other at
        // their goals are caught as well.
        for (int frame = 0; frame < 60 * 12; ++frame) {
            world.Frame();
            for (size_t i = 0; i < agents.size(); ++i) {
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest =
                        std::min(closest, Flat(agents[i]->transform()->position(), agents[j]->transform()->position()));
            }
        }
        // Two radii of 0.5 touch at 1.0 m between centres; the limit adds 0.05 m of clearance.
        EXPECT_GT(closest, 1.05f);  // not touching: pushing apart alone would let them touch
        for (size_t i = 0; i < agents.size(); ++i) {
            if (c.walks[i].from == c.walks[i].to) continue;
            EXPECT_LT(Flat(agents[i]->transform()->position(), c.walks[i].to), 0.06f) << agents[i]->GetName();
        }
        // Agents left over from one case would stand in the way of the next.
        for (NavMeshAgent* agent : agents) engine::Destroy(agent->gameObject());
        world.Frame();
    }
}

// A crossing of several agents around the wall; every position of every frame.
std::vector<Vector3> CrossingRun() {
    // A world of its own for each run, so nothing from the first can influence the second. The
    // trace holds copies of positions, which outlive the world.
    TestWorld world;
    NavMeshSurface* surface = Surface();
    Floor("Floor", surface->transform(), -10, 10, -10, 10);
    Obstacle("Wall", surface->transform(), -6, 6, -0.5f, 0.5f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        // The x values run from -5 to 5 in steps of 2, with starts alternating between the two
        // sides of the wall. Each goal is the start mirrored through the centre: walker 0 goes
        // from (-5, -7) to (5, 7), so the routes cross.
        const float x = -5.0f + 2.0f * float(i);
        agents.push_back(Agent({x, 0, i % 2 ? 7.0f : -7.0f}, 0.3f, "Walker" + std::to_string(i)));
        agents.back()->SetDestination({-x, 0, i % 2 ? -7.0f : 7.0f});
    }
    std::vector<Vector3> trace;
    for (int frame = 0; frame < 300; ++frame) {
        world.Frame();
        // The fixed order of agents within a frame is what makes the two traces comparable entry
        // by entry: 300 frames of 6 positions, 1800 in all.
        for (NavMeshAgent* agent : agents) trace.push_back(agent->transform()->position());
    }
    return trace;
}

TEST(NavDeterminismTest, TheSameRunTwiceGivesTheSamePositions) {
    const std::vector<Vector3> first = CrossingRun();
    const std::vector<Vector3> second = CrossingRun();
    ASSERT_EQ(first.size(), second.size());
    // Positions are compared exactly, without a tolerance. Counting the differences gives one
    // message instead of up to 1800.
    size_t differences = 0;
    for (size_t i = 0; i < first.size(); ++i) differences += first[i] != second[i];
    EXPECT_EQ(differences, 0u);
    // The last six entries are the final frame, so this is the same walker as front(). The 6 has
    // to follow the number of agents in CrossingRun.
    EXPECT_NE(first.front(), first[first.size() - 6]);  // they did walk
}

}  // namespace
