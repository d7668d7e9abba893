/*
 * Tests the level items that move, carry or break things: fan, belt, puddle, teleport, falling
 * copy and breakable prop. Bodies enter and leave by direct calls to the trigger and collision
 * callbacks, and the world is then stepped so that the items can act. The pushing items are
 * measured with PushedBody, which keeps a count of pushes and their sum; dividing the work this
 * way makes the expected total a rate times the physics step times the count, whatever the number
 * of steps. The breakable prop has its own fixture, which builds it with two loose pieces.
 */
#include <gtest/gtest.h>

#include "character/movement_controller.h"
#include "levels/breaking_object_controller.h"
#include "levels/falling_clone.h"
#include "levels/fan_item.h"
#include "levels/items/level_items_fixture.h"
#include "levels/puddle_item.h"
#include "levels/teleport_item.h"
#include "levels/travolator_item.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

namespace game::items_test {

namespace {

struct ForceItemsTest : LevelItemsFixture {
    // A pushable body with its collider, facing `forward`.
    std::pair<engine::Collider*, PushedBody*> MakePushed(const std::string& name, engine::Vector3 forward = {0, 0, 1}) {
        engine::BoxCollider* collider = MakeBody(name);
        collider->transform()->SetForward(forward);
        return {collider, collider->gameObject()->AddComponent<PushedBody>()};
    }
};

TEST_F(ForceItemsTest, FanSpinsUpAndDownOverItsStartTimeAndStopsPushingAtOnce) {
    FanItem* fan = MakeItem<FanItem>("Fan");
    fan->fanRotationSpeed = 400;
    fan->triggerCollider = fan->gameObject()->AddComponent<engine::BoxCollider>();
    fan->triggerCollider->isTrigger = true;
    fan->rotationAcceleration = 0;
    // Called by hand after the fields are set, so that the set-up sees this speed and this
    // collider.
    fan->Awake();
    auto [collider, body] = MakePushed("Body");
    world.Frame();
    // A fan that has not run yet stands at -1, while one that has spun down ends at 0, as the last
    // check shows.
    EXPECT_FLOAT_EQ(fan->currentPropellerSpeed, -1) << "a fan that starts off stays still";
    EXPECT_FALSE(fan->triggerCollider->enabled());

    fan->Activate();
    fan->OnTriggerEnter(collider);
    // Half of 400 after 0.4 s means a run-up of about 0.8 s, so the further 0.5 s is enough to
    // reach full speed. The tolerance of 15 allows for the length of a step.
    world.Step(0.4f);
    EXPECT_NEAR(fan->currentPropellerSpeed, 200, 15);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(fan->currentPropellerSpeed, 400);
    ASSERT_GT(body->pushes, 0);
    // windForce x forward x physics step, summed over the steps so far.
    EXPECT_NEAR(body->total.z, 5 * engine::Time::fixedDeltaTime() * body->pushes, 1e-4);

    fan->Deactivate();
    // Pushing ends with the switch and not with the propeller: the count must stand still although
    // the blades are still at about 200 after 0.4 s.
    const int pushes = body->pushes;
    world.Step(0.4f);
    EXPECT_EQ(body->pushes, pushes);
    EXPECT_NEAR(fan->currentPropellerSpeed, 200, 15);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(fan->currentPropellerSpeed, 0);
}

// The list keeps duplicates, so entries and exits have to balance: after two entries and one exit
// the body is still listed and still affected.
TEST_F(ForceItemsTest, FanTakesABodyTwiceOnTwoEntriesAndDropsOneListingPerExit) {
    FanItem* fan = MakeItem<FanItem>("Fan");
    auto [collider, body] = MakePushed("Body");
    world.Frame();
    fan->OnTriggerEnter(collider);
    fan->OnTriggerEnter(collider);
    EXPECT_EQ(fan->affectedItems.Count(), 2u);
    fan->OnTriggerExit(collider);
    EXPECT_EQ(fan->affectedItems.Count(), 1u);
    EXPECT_TRUE(fan->affectedItems.Contains(body));
}

// Unlike the fan, a belt that is switched off only refuses new bodies. One already on it is pushed
// on until its own exit, which is why the count is compared again after OnTriggerExit.
TEST_F(ForceItemsTest, BeltSwitchedOffKeepsCarryingItsBodiesAndTakesNoNewOnes) {
    TravolatorItem* belt = MakeItem<TravolatorItem>("Belt");
    belt->defaultState = InteractiveListItem::ActivateAction::On;
    auto [first, carried] = MakePushed("Carried");
    auto [second, late] = MakePushed("Late");
    world.Frame();
    belt->OnTriggerEnter(first);
    belt->Deactivate();
    belt->OnTriggerEnter(second);
    world.Step(0.5f);
    EXPECT_GT(carried->pushes, 0);
    EXPECT_NEAR(carried->total.z, 20 * 1 * engine::Time::fixedDeltaTime() * carried->pushes, 1e-3);
    EXPECT_EQ(late->pushes, 0);
    belt->OnTriggerExit(first);
    const int pushes = carried->pushes;
    world.Step(0.2f);
    EXPECT_EQ(carried->pushes, pushes);
}

TEST_F(ForceItemsTest, BeltStretchesItsMiddleAndScrollsOnlyWhileOn) {
    engine::GameObject* go = engine::GameObject::Create("Belt");
    // Kept inactive until every field is set, so that the belt lays out its sections from the
    // final length when it is switched on.
    go->SetActive(false);
    TravolatorItem* belt = go->AddComponent<TravolatorItem>();
    belt->length = 4;
    belt->speed = 2;
    const auto section = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, belt->transform());
        go->AddComponent<engine::MeshRenderer>()->SetMesh("cube");
        return go->transform();
    };
    belt->start = section("Start");
    belt->middle = section("Middle");
    belt->end = section("End");
    belt->middleMaterialIndex = 0;
    belt->triggerCollider = belt->gameObject()->AddComponent<engine::BoxCollider>();
    belt->gameObject()->SetActive(true);
    world.Frame();
    // The middle is scaled to the length of 4 and the ends sit half of it to either side, at -2
    // and 2. The trigger reaches 2 further than the middle.
    EXPECT_FLOAT_EQ(belt->middle->localScale().z, 4);
    EXPECT_FLOAT_EQ(belt->start->localPosition().z, -2);
    EXPECT_FLOAT_EQ(belt->end->localPosition().z, 2);
    EXPECT_FLOAT_EQ(belt->triggerCollider->size.z, 6);
    const float offset = belt->offset;
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(belt->offset, offset) << "off by default";
    belt->Activate();
    world.Step(0.5f);
    // Speed 2 over 0.5 s scrolls by 1. The offset is compared with the one taken while the belt
    // was off, so only the time since Activate counts.
    EXPECT_NEAR(belt->offset - offset, 1.0f, 0.05f);
}

TEST_F(ForceItemsTest, PuddleTakesSteeringAndSlidesTheBodyTheWayItFaces) {
    PuddleItem* puddle = MakeItem<PuddleItem>("Puddle");
    // Facing x, so that a slide along the puddle's own z axis would show up in the check of
    // total.z.
    auto [collider, body] = MakePushed("Character", {1, 0, 0});
    auto* movement = collider->gameObject()->AddComponent<MovementControllerBase>();
    world.Frame();
    puddle->OnTriggerEnter(collider);
    EXPECT_FALSE(movement->CanMove());
    world.Step(0.2f);
    ASSERT_GT(body->pushes, 0);
    EXPECT_NEAR(body->total.x, 20 * engine::Time::fixedDeltaTime() * body->pushes, 1e-3);
    EXPECT_NEAR(body->total.z, 0, 1e-4);
    puddle->OnTriggerExit(collider);
    EXPECT_TRUE(movement->CanMove());
}

TEST_F(ForceItemsTest, TeleportWaitsLongerWithMoreCarriedBoxes) {
    TeleportItem* teleport = MakeItem<TeleportItem>("Teleport");
    struct Case {
        bool hasPile;
        int boxes;
        float delay;
    };
    // An empty pile costs 0.1 s and 5 boxes cost 0.2 s, which is 0.02 s a box. At that rate 30
    // boxes would take 0.7 s; the expected 0.6 s fits 25, because the count is cut to
    // MaxBoxesCount before the call.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 0, 0.1f}, Case{true, 5, 0.2f}, Case{true, 30, 0.6f}}) {
        const int copies = std::min(c.boxes, teleport->MaxBoxesCount);
        EXPECT_NEAR(teleport->ArrivalDelay(c.hasPile, copies), c.delay, 1e-5) << c.boxes << " boxes";
    }
}

TEST_F(ForceItemsTest, TeleportWithoutExitIsReportedAndLeavesThePlayer) {
    TeleportItem* teleport = MakeItem<TeleportItem>("Lonely");
    world.Frame();
    // No exit was linked, so activation cannot send anyone anywhere and has to say so in the log.
    teleport->Activate();
    EXPECT_TRUE(world.LoggedError("has no linked exit"));
}

TEST_F(ForceItemsTest, FallingCopyDriftsAtMostHalfWayAndVanishesBelowItsFloor) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform()->SetPosition({0, 1, 0});
    // The floor is at height -5 and the drift aims at x 4 and z 8. Half way from the box at x 0
    // and z 0 is x 2 and z 4, the limits checked in every frame below.
    FallingClone* clone = FallingClone::Create(box, nullptr, -5, 20, {4, 0, 8});
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->gameObject()->name(), "FallingClone_Box");
    EXPECT_EQ(clone->transform()->childCount(), 1u);
    EXPECT_FLOAT_EQ(clone->delay, 0.01f);
    const engine::Ref<FallingClone> ref = clone;
    float lastX = 0;
    // The copy destroys itself in mid-loop, so it is reached through the Ref each time and its
    // last x is saved outside. The cap of 600 frames ends the loop if it never falls past the
    // floor.
    for (int i = 0; i < 600 && ref; ++i) {
        world.Frame();
        if (FallingClone* c = ref.Get()) {
            lastX = c->position.x;
            EXPECT_LE(c->position.x, 2.0f + 1e-4);
            EXPECT_LE(c->position.z, 4.0f + 1e-4);
        }
    }
    EXPECT_FALSE(ref) << "gone below -5";
    EXPECT_GT(lastX, 1.0f);
}

struct BreakingTest : LevelItemsFixture {
    BreakingObjectController* prop = nullptr;
    std::vector<engine::Rigidbody*> pieces;

    // Builds the prop inactive and activates it last, so that its set-up finds the roots and the
    // pieces in place. The pieces lie at x 0 and 1, which gives the reset test a rest position to
    // tell apart, and have no gravity, so that any speed they gain comes from the blow.
    void Make(bool withActiveRoot) {
        engine::GameObject* go = engine::GameObject::Create("Crate");
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        prop = go->AddComponent<BreakingObjectController>();
        if (withActiveRoot) prop->activeRoot = engine::GameObject::Create("Whole", go->transform());
        engine::GameObject* shattered = engine::GameObject::Create("Pieces", go->transform());
        prop->shatteredRoot = shattered;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = engine::GameObject::Create("Piece", shattered->transform());
            piece->transform()->SetLocalPosition({float(i), 0, 0});
            auto* body = piece->AddComponent<engine::Rigidbody>();
            body->useGravity = false;
            pieces.push_back(body);
        }
        go->SetActive(true);
    }
    static engine::Collision Hit(engine::Vector3 velocity) {
        engine::Collision c;
        c.relativeVelocity = velocity;
        c.contacts.push_back({});
        return c;
    }
};

// The threshold of 10 is inclusive: 9.9 leaves the prop whole and 10 breaks it. A break swaps the
// roots and turns the collider off together.
TEST_F(BreakingTest, BreaksOnceFromTheThresholdSpeedOn) {
    struct Case {
        float speed;
        bool breaks;
    };
    for (const Case& c : {Case{9.9f, false}, Case{10, true}}) {
        Make(true);
        prop->OnCollisionEnter(Hit({c.speed, 0, 0}));
        EXPECT_EQ(prop->isBroken, c.breaks) << c.speed;
        EXPECT_EQ(prop->activeRoot->activeSelf(), !c.breaks);
        EXPECT_EQ(prop->shatteredRoot->activeSelf(), c.breaks);
        EXPECT_EQ(prop->col->enabled(), !c.breaks);
        // The next case builds its prop in an emptied scene. The list must be cleared along with
        // it, as its pointers refer to pieces of the old one.
        engine::Engine::Reset();
        pieces.clear();
    }
}

TEST_F(BreakingTest, SecondHitDoesNothingAndResetRestoresThePieces) {
    Make(true);
    int blows = 0;
    // The callback runs only if the collision is accepted, so counting its calls shows that a
    // broken prop refuses the second.
    prop->TryCollide([&] { ++blows; });
    prop->TryCollide([&] { ++blows; });
    EXPECT_EQ(blows, 1);
    pieces[1]->transform()->SetLocalPosition({5, 5, 5});
    prop->Reset();
    EXPECT_FALSE(prop->isBroken);
    EXPECT_EQ(pieces[1]->transform()->localPosition(), engine::Vector3(1, 0, 0));
    EXPECT_TRUE(prop->activeRoot->activeSelf());
}

// The break itself does not depend on the active root, but the swap does: the prop counts as
// broken and loses its collider while the pieces stay hidden.
TEST_F(BreakingTest, WithoutActiveRootItBreaksButSwapsNothing) {
    Make(false);
    prop->OnCollisionEnter(Hit({0, 12, 0}));
    EXPECT_TRUE(prop->isBroken);
    EXPECT_FALSE(prop->col->enabled());
    EXPECT_FALSE(prop->shatteredRoot->activeSelf());
}

// A blow of 15 along z is fast enough to break the prop, yet the pieces stay at rest, since the z
// part is not passed on to them. A blow of 12 along x does set them moving.
TEST_F(BreakingTest, BlowPushesPiecesInThePlaneOnly) {
    Make(true);
    prop->OnCollisionEnter(Hit({0, 0, 15}));
    ASSERT_TRUE(prop->isBroken);
    world.Step(0.1f);
    for (engine::Rigidbody* piece : pieces) EXPECT_NEAR(engine::Math::Magnitude(piece->velocity()), 0, 1e-4);

    engine::Engine::Reset();
    pieces.clear();
    Make(true);
    prop->OnCollisionEnter(Hit({12, 0, 0}));
    world.Step(0.1f);
    for (engine::Rigidbody* piece : pieces) {
        EXPECT_GT(piece->velocity().x, 1);
        EXPECT_NEAR(piece->velocity().z, 0, 1e-3);
    }
}

}  // namespace

}  // namespace game::items_test
