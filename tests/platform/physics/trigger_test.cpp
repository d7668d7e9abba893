/*
 * Checks when trigger volumes report enter and exit, to whom, and how often. ZoneScene holds a
 * trigger, a kinematic box that starts outside it and a log to which the recorders on both write
 * lines such as "enter Zone Mover", with the listener named first. The tests change the scene by
 * moving, disabling, destroying or filtering one side, run a few frames so the change can take
 * effect, and then count the lines. Running more frames than needed also shows that an event is
 * not repeated.
 */
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/scene/layers.h"

namespace {

using namespace engine;
using namespace physics_test;

// A trigger zone at the origin and a kinematic box that starts outside it.
struct ZoneScene {
    std::vector<std::string> log;  // outlives the world: its reset may still report exits
    testing_support::TestWorld world{0.02f};
    // The zone reaches from -1 to 1 on each axis and the mover starts at x 5, so they are well
    // apart until MoveIn.
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* mover = MakeBox("Mover", {5, 0, 0}, {0.5f, 0.5f, 0.5f});

    ZoneScene() {
        // A kinematic body does not fall, so the mover stays wherever a test puts it.
        mover->AddComponent<Rigidbody>()->isKinematic = true;
        Record(zone, log);
        Record(mover, log);
    }
    void MoveIn() {
        mover->transform()->SetPosition({0, 0, 0});
        world.Frames(3);
    }
};

// Inheriting the scene lets tests use its members directly, while the table test below can still
// build a separate ZoneScene for each row.
struct TriggerTest : ::testing::Test, ZoneScene {};

TEST_F(TriggerTest, EnterAndExitOncePerPairToBothSides) {
    world.Frames(3);
    EXPECT_TRUE(log.empty());
    MoveIn();
    world.Frames(5);
    // Comparing the whole log checks the order of the two sides as well, and shows that the extra
    // frames inside the zone added nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Zone Mover", "enter Mover Zone"}));
    mover->transform()->SetPosition({5, 0, 0});
    world.Frames(5);
    EXPECT_EQ(Count(log, "exit Zone Mover"), 1);
    EXPECT_EQ(Count(log, "exit Mover Zone"), 1);
    // Two enters and two exits make four, so no other event slipped in.
    EXPECT_EQ(log.size(), 4u);
}

TEST(TriggerLeaveTest, ExitOnceWhenTheOtherSideGoesAwayInsideTheVolume) {
    struct Case {
        const char* name;
        void (*leave)(GameObject* mover);
        // The mover hears the exit only when its object stays active and just the collider goes; a
        // deactivated or destroyed object gets no call. The zone hears it in every case.
        bool moverHearsExit;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* m) { m->GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject* m) { m->SetActive(false); }, false},
        {"object destroyed", [](GameObject* m) { Destroy(m); }, false},
        {"collider destroyed", [](GameObject* m) { Destroy(m->GetComponent<BoxCollider>()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.MoveIn();
        ASSERT_EQ(Count(s.log, "enter Zone Mover"), 1);
        c.leave(s.mover);
        s.world.Frames(5);
        EXPECT_EQ(Count(s.log, "exit Zone Mover"), 1);
        EXPECT_EQ(Count(s.log, "exit Mover Zone"), c.moverHearsExit ? 1 : 0);
        // The enter count must stay at one: going away must not look like a new arrival.
        EXPECT_EQ(Count(s.log, "enter Zone Mover"), 1);
    }
}

TEST_F(TriggerTest, ReenablingInsideTheVolumeEntersAgain) {
    MoveIn();
    auto* box = mover->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    // These frames let the exit happen before the collider comes back. At the end the box is
    // inside again, which gives two enters but one exit.
    world.Frames(2);
    box->SetEnabled(true);
    world.Frames(2);
    EXPECT_EQ(Count(log, "enter Zone Mover"), 2);
    EXPECT_EQ(Count(log, "exit Zone Mover"), 1);
}

TEST_F(TriggerTest, InactiveObjectsHearNothing) {
    zone->SetActive(false);
    MoveIn();
    EXPECT_TRUE(log.empty());
    // The mover is already inside when the zone becomes active, so an overlap that exists at
    // activation counts as an enter even though nothing moved.
    zone->SetActive(true);
    world.Frames(2);
    EXPECT_EQ(Count(log, "enter Zone Mover"), 1);
}

TEST_F(TriggerTest, TriggerFollowsItsParentBody) {
    // A trigger child of a dynamic body falls with it into a second volume below.
    GameObject* below = MakeBox("Below", {10, -3, 0}, {2, 1, 2}, true);
    Record(below, log);
    Rigidbody* body = MakeBody("Faller", {10, 0, 0}, {0.2f, 0.2f, 0.2f});
    GameObject* sensor = MakeBox("Sensor", {10, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    sensor->transform()->SetParent(body->transform());
    // The sensor's underside starts at y -0.25 and the top of the lower volume is at -2.5. The
    // fall of 2.25 m takes about 0.7 s, so one second is enough.
    world.Step(1.0f);
    EXPECT_EQ(Count(log, "enter Below Sensor"), 1);
}

TEST_F(TriggerTest, LayerMatrixAndIgnoreCollisionFilterPairs) {
    int pile = Layers::NameToLayer("PileCollidable");
    int character = Layers::NameToLayer("Character");
    ASSERT_GE(pile, 0);
    ASSERT_GE(character, 0);
    zone->SetLayer(pile);
    mover->SetLayer(character);
    Physics::IgnoreLayerCollision(pile, character, true);
    MoveIn();
    EXPECT_TRUE(log.empty());
    Physics::IgnoreLayerCollision(pile, character, false);

    // The pair is ignored before another frame runs. With a frame in between, neither filter would
    // be active and the overlapping boxes would log an enter.
    Physics::IgnoreCollision(zone->GetComponent<BoxCollider>(), mover->GetComponent<BoxCollider>(), true);
    world.Frames(3);
    EXPECT_TRUE(log.empty());
    Physics::IgnoreCollision(zone->GetComponent<BoxCollider>(), mover->GetComponent<BoxCollider>(), false);
    // The boxes have overlapped all along, so lifting the last filter is enough to bring the
    // enter.
    world.Frames(3);
    EXPECT_EQ(Count(log, "enter Zone Mover"), 1);
}

TEST(LayerMatrixTest, FileIgnoresListedPairsAndABrokenFileLetsAllCollide) {
    testing_support::TestWorld world;
    int ground = Layers::NameToLayer("Ground");
    int wall = Layers::NameToLayer("BouncingWall");
    std::string dir = ::testing::TempDir();
    std::string good = dir + "/layers_good.json", broken = dir + "/layers_broken.json";
    FILE* f = std::fopen(good.c_str(), "w");
    // One pair is valid and the other names an unknown layer. The load still succeeds and applies
    // the valid pair, and the unknown name is only logged.
    std::fputs(R"({"ignore": [["Ground", "BouncingWall"], ["Ground", "NoSuchLayer"]]})", f);
    std::fclose(f);
    f = std::fopen(broken.c_str(), "w");
    std::fputs(R"({"ignore": [["Ground", )", f);
    std::fclose(f);

    EXPECT_TRUE(Physics::LoadLayerCollisionMatrix(good));
    EXPECT_FALSE(Physics::GetLayerCollision(ground, wall));
    // The file lists the pair once, yet it holds in both directions.
    EXPECT_FALSE(Physics::GetLayerCollision(wall, ground));
    EXPECT_TRUE(Physics::GetLayerCollision(ground, ground));
    EXPECT_TRUE(world.LoggedError("NoSuchLayer"));

    EXPECT_FALSE(Physics::LoadLayerCollisionMatrix(broken));
    // A failed load does not keep the earlier matrix: the pair ignored by the good file collides
    // again.
    EXPECT_TRUE(Physics::GetLayerCollision(ground, wall));
    EXPECT_TRUE(world.LoggedError("every layer collides"));
    EXPECT_TRUE(Physics::LoadLayerCollisionMatrix(HANGAR_ASSETS_DIR "/data/physics_layers.json"));
}

}  // namespace
