// Scenes the physics world must survive: many bodies, nested triggers, degenerate shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_test_util.h"

namespace {

using namespace engine;
using namespace physics_test;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Counts the log lines that contain `part` anywhere, so a line holding it twice still adds one.
int CountErrors(const testing_support::TestWorld& world, std::string_view part) {
    int n = 0;
    for (const std::string& line : world.errors()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

TEST(PhysicsBadInputTest, ThousandsOfBodiesSettleAndTriggersStillReport) {
    std::vector<std::string> log;  // outlives the world: its reset may still report exits
    testing_support::TestWorld world(0.02f);
    MakeGround();
    std::vector<Rigidbody*> bodies;
    // A grid of 50 columns by 40 rows at 1.5 m spacing, which leaves 0.5 m between unit boxes so
    // that they settle without touching. Integer division picks the row: i = 51 is column 1, row
    // 1, at x = z = -35.5. The whole grid stays on the 100 m ground.
    for (int i = 0; i < 2000; ++i)
        bodies.push_back(MakeBody("Box", {float(i % 50) * 1.5f - 37, 0.5f, float(i / 50) * 1.5f - 37}));
    // Spans y from 2 to 4, while the resting boxes end at y = 1, so a line in the log before the
    // throw would be a false report.
    GameObject* zone = MakeBox("Zone", {0, 3, 0}, {4, 2, 4}, true);
    Record(zone, log);
    world.Step(3);
    int asleep = 0;
    for (Rigidbody* rb : bodies) {
        ASSERT_TRUE(Finite(rb->position()));
        asleep += rb->IsSleeping() ? 1 : 0;
    }
    EXPECT_EQ(asleep, 2000);
    EXPECT_TRUE(log.empty()) << "the zone is above the boxes";

    // A box thrown through the zone wakes nothing on its way and is heard once in, once out.
    Rigidbody* thrown = MakeBody("Thrown", {-6, 3, 0});
    // Without gravity the box keeps its height of 3 and crosses the zone's middle. At 6 m/s for 2
    // s it goes from x = -6 to about 6, and overlaps the zone between x = -2.5 and 2.5.
    thrown->useGravity = false;
    thrown->SetVelocity({6, 0, 0});
    world.Step(2);
    // Comparing the whole vector checks order and count together: a repeated enter, or a line
    // about one of the 2000 boxes, fails it.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Zone Thrown", "exit Zone Thrown"}));
    EXPECT_TRUE(world.errors().empty());
}

TEST(PhysicsBadInputTest, TriggerInsideTriggerReportsEachPairOnce) {
    std::vector<std::string> log;
    testing_support::TestWorld world(0.02f);
    GameObject* outer = MakeBox("Outer", {0, 0, 0}, {6, 6, 6}, true);
    GameObject* inner = MakeBox("Inner", {0, 0, 0}, {2, 2, 2}, true);
    Record(outer, log);
    Record(inner, log);
    world.Frames(10);
    // One overlapping pair gives two lines, since both objects carry a recorder and each names the
    // other.
    EXPECT_EQ(Count(log, "enter Outer Inner"), 1);
    EXPECT_EQ(Count(log, "enter Inner Outer"), 1);

    // A body passing through both: one enter and one exit per trigger, none repeated while inside.
    log.clear();
    // Kinematic, so it goes where MovePosition sends it: 0.2 m a frame from x = -6 to 6. With a
    // half width of 0.25 it meets the outer trigger at x = -3.25 and the inner one at -1.25, then
    // stays inside for many frames in which a repeated enter would show up.
    Rigidbody* mover = MakeBody("Mover", {-6, 0, 0}, {0.5f, 0.5f, 0.5f});
    mover->isKinematic = true;
    for (int i = 0; i <= 60; ++i) {
        mover->MovePosition({-6 + float(i) * 0.2f, 0, 0});
        world.Frame();
    }
    world.Frames(3);
    for (const char* line : {"enter Outer Mover", "enter Inner Mover", "exit Inner Mover", "exit Outer Mover"})
        EXPECT_EQ(Count(log, line), 1) << line;
    EXPECT_EQ(log.size(), 4u) << "the triggers' own pair is not heard again";

    // The inner trigger moved out of the outer one ends that pair.
    inner->transform()->SetPosition({10, 0, 0});
    // The inner box now spans x from 9 to 11, clear of the outer one, which ends at 3, and of the
    // mover left at x = 6.
    world.Frames(3);
    EXPECT_EQ(Count(log, "exit Outer Inner"), 1);
    EXPECT_EQ(Count(log, "exit Inner Outer"), 1);
}

TEST(PhysicsBadInputTest, DegenerateShapesLogOnceAndStayFinite) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the object to spoil as their argument.
        void (*make)(GameObject* go);
    };
    const Case cases[] = {
        {"zero-size box",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>()->size = {0, 0, 0};
         }},
        {"flat box",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>()->size = {1, 0, 1};
         }},
        {"not-a-number box",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>()->size = {NAN, 1, 1};
         }},
        {"zero-radius sphere", [](GameObject* go) { go->AddComponent<SphereCollider>()->radius = 0; }},
        {"zero-size capsule",
         [](GameObject* go) {
             auto* c = go->AddComponent<CapsuleCollider>();
             c->radius = 0;
             c->height = 0;
         }},
        {"mesh without triangles",
         [](GameObject* go) { go->AddComponent<MeshCollider>()->mesh = PrimitiveMesh::None; }},
        {"zero-scale object",
         [](GameObject* go) {
             // Here the collider keeps its default size and the scale alone makes the shape
             // degenerate, so a check of the size field would not catch it.
             go->transform()->SetLocalScale({0, 0, 0});
             go->AddComponent<BoxCollider>();
         }},
    };
    for (const Case& c : cases) {
        // Both variants get a world of their own, so the error count below starts from zero for
        // each one.
        for (bool dynamic : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dynamic ? " on a body" : " static"));
            testing_support::TestWorld world(0.02f);
            MakeGround();
            GameObject* go = GameObject::Create("Bad");
            go->transform()->SetPosition({0, 2, 0});
            c.make(go);
            // Added after the broken collider is in place; stays null in the static variant, hence
            // the check before reading its velocity.
            Rigidbody* rb = dynamic ? go->AddComponent<Rigidbody>() : nullptr;
            // Dropped from 2 m straight above the broken object, so a NaN spreading from that
            // shape into its neighbours would show in this body's position.
            Rigidbody* faller = MakeBody("Faller", {0, 4, 0});
            world.Step(3);
            // Three seconds are 150 steps of 0.02 s, so an error logged per step would give a
            // count far above 1. The object's name in the pattern keeps other messages out.
            EXPECT_EQ(CountErrors(world, "Collider on 'Bad'"), 1);
            EXPECT_TRUE(Finite(faller->position()));
            EXPECT_TRUE(Finite(go->transform()->position()));
            if (rb) {
                EXPECT_TRUE(Finite(rb->velocity()));
            }
        }
    }
}

TEST(PhysicsBadInputTest, BodiesOfBrokenSizeRestAndSleepLikeSoundOnes) {
    // Each is built once: a size that never equals itself (NaN) must not rebuild its body every step,
    // which kept it awake and cost every step a walk of the whole world.
    const float inf = std::numeric_limits<float>::infinity();
    // One size for each way to be broken: not a number, infinite, negative and zero.
    for (const Vector3& size : {Vector3(NAN, 1, 1), Vector3(1, inf, 1), Vector3(-1, 1, 1), Vector3(0, 0, 0)}) {
        SCOPED_TRACE(testing::Message() << size.x << " " << size.y << " " << size.z);
        testing_support::TestWorld world(0.02f);
        MakeGround();
        Rigidbody* bad = MakeBody("Bad", {0, 0.5f, 0}, size);
        // The control: an ordinary box in the same world, 3 m to the side. If it stays awake too,
        // the fault lies with the scene or the time allowed and not with the broken size.
        Rigidbody* sound = MakeBody("Sound", {3, 0.5f, 0});
        world.Step(4);
        EXPECT_TRUE(sound->IsSleeping());
        EXPECT_TRUE(bad->IsSleeping());
        EXPECT_TRUE(Finite(bad->position()));
        EXPECT_EQ(CountErrors(world, "Collider on 'Bad'"), 1);
    }
}

TEST(PhysicsBadInputTest, ColliderScaledTowardZeroLogsOnceAndKeepsReporting) {
    // A door leaf squeezed to nothing while it opens, with a body resting against it.
    std::vector<std::string> log;
    testing_support::TestWorld world(0.02f);
    MakeGround();
    GameObject* leaf = MakeBox("Leaf", {0, 1, 0}, {2, 2, 0.2f});
    GameObject* zone = MakeBox("Zone", {0, 1, 0}, {1, 1, 1}, true);
    Record(zone, log);
    Rigidbody* box = MakeBody("Box", {0, 0.5f, 0.7f});
    for (int i = 0; i <= 50; ++i) {
        // The width goes from 2 m to 0 in 50 equal parts: i = 25 gives 1 m, and i = 50 gives a
        // scale of exactly 0, the first degenerate one.
        leaf->transform()->SetLocalScale({1 - float(i) / 50, 1, 1});
        world.Frame();
        ASSERT_TRUE(Finite(box->position()));
    }
    // The scale stays at 0 for these frames, so an error repeated per frame would be counted here.
    world.Frames(20);
    EXPECT_EQ(CountErrors(world, "Collider on 'Leaf'"), 1);
    EXPECT_EQ(world.errors().size(), 1u);
    // Looks for one line and not the log's size, because the box also reaches into the zone and
    // may add lines of its own. The leaf changes shape on each frame of the loop, yet must not
    // enter a second time.
    EXPECT_EQ(Count(log, "enter Zone Leaf"), 1);
    EXPECT_TRUE(Finite(box->position()));
}

}  // namespace
