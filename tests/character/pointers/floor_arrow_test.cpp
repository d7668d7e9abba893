/*
 * Tests the arrow on the floor that leads a character to tutorial targets. Targets are sent
 * through the hangar events; the controller on the character listens while enabled, keeps the
 * targets it was given and shows the newest with a single arrow made on first use. Sending null
 * drops the newest target and returns to the one before it. The tests send events and then read
 * the controller's fields and the arrow's transform.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/registrations.h"
#include "character/land_arrow_pointer.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "support/test_world.h"

namespace game {
namespace {

// A character with the arrow controller, the data hub holding the game's tutorial data, and
// tutorial targets standing around it.
struct FloorArrowTest : ::testing::Test {
    testing_support::TestWorld world;
    CharacterArrowPointerController* controller = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        ServiceHub::Initialize();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->tutorial = engine::DataAssets::Get<TutorialData>("TutorialData");
        controller = engine::GameObject::Create("Character")->AddComponent<CharacterArrowPointerController>();
    }
    // The world is a fixture member, so it is still alive here and is destroyed only after the
    // services are reset.
    void TearDown() override { ServiceHub::Reset(); }

    static engine::Transform* Target(const char* name, engine::Vector3 position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->transform();
    }
    // The event is handled within the call, so tests can check the arrow's target without running
    // a frame. Null means "clear the current target".
    static void Point(engine::Transform* target) {
        ServiceHub::EventsService()->HangarEvents().SetPlayerTutorialArrowTarget(target);
    }
    LandArrowPointer* Arrow() const { return controller->pointerOnFloor.Get(); }
    bool Shown() const { return Arrow() && Arrow()->gameObject()->activeSelf(); }
    // A hidden arrow reads as no target, whatever its target field still holds.
    engine::Transform* Shows() const { return Shown() ? Arrow()->target.Get() : nullptr; }
};

TEST_F(FloorArrowTest, ClearingPopsBackToThePreviousTarget) {
    engine::Transform* a = Target("A", {5, 0, 0});
    engine::Transform* b = Target("B", {0, 0, 5});
    EXPECT_EQ(Arrow(), nullptr);  // made on first use

    Point(a);
    ASSERT_NE(Arrow(), nullptr);
    EXPECT_EQ(Arrow()->transform()->parent(), controller->transform());
    EXPECT_EQ(Shows(), a);
    Point(b);
    EXPECT_EQ(Shows(), b);
    LandArrowPointer* first = Arrow();

    // With A then B sent, the first null drops B and shows A again; the second drops A and leaves
    // nothing to show.
    Point(nullptr);
    EXPECT_EQ(Shows(), a);
    EXPECT_EQ(controller->lastTarget.Get(), a);
    Point(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Arrow(), first);  // hidden, not destroyed
    EXPECT_TRUE(controller->targets.empty());
    EXPECT_EQ(controller->lastTarget.Get(), nullptr);

    Point(nullptr);  // nothing left: stays hidden
    EXPECT_FALSE(Shown());
}

TEST_F(FloorArrowTest, DestroyedTargetsAreSkipped) {
    engine::Transform* a = Target("A", {5, 0, 0});
    engine::Transform* b = Target("B", {0, 0, 5});
    Point(a);
    // A dies while it lies below B. Clearing B must then pass over the dead entry and hide the
    // arrow.
    engine::DestroyImmediate(a->gameObject());
    Point(b);
    Point(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(controller->targets.empty());

    // The shown target destroyed, then a clear: back to the one below it.
    engine::Transform* c = Target("C", {1, 0, 0});
    engine::Transform* d = Target("D", {0, 0, 1});
    Point(c);
    Point(d);
    engine::DestroyImmediate(d->gameObject());
    Point(nullptr);
    EXPECT_EQ(Shows(), c);
    // C alone remains: the target being shown stays in the list, and the dead D leaves no empty
    // entry behind.
    EXPECT_EQ(controller->targets.size(), 1u);
}

TEST_F(FloorArrowTest, ArrowLooksAlongTheGroundAtItsTarget) {
    // The character stands at the origin, so the expected forward is the target's position with y
    // dropped, then normalised: (-2, -1, -2) becomes (-2, 0, -2), of length 2.83, which gives
    // -0.7071 on x and z.
    const struct {
        engine::Vector3 target;
        engine::Vector3 forward;
    } cases[] = {
        {{0, 0, 4}, {0, 0, 1}},
        {{3, 7, 0}, {1, 0, 0}},  // height does not tilt it
        {{-2, -1, -2}, {-0.70710678f, 0, -0.70710678f}},
    };
    for (const auto& c : cases) {
        // Earlier targets are not cleared between cases; the newest one wins.
        Point(Target("T", c.target));
        world.Frame();
        const engine::Vector3 forward = Arrow()->transform()->forward();
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f);
        EXPECT_NEAR(forward.y, c.forward.y, 1e-4f);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f);
    }
}

TEST_F(FloorArrowTest, ListensOnlyWhileEnabled) {
    engine::Transform* a = Target("A", {5, 0, 0});
    controller->SetEnabled(false);
    Point(a);
    // With the controller disabled, the event doesn't even create the arrow. After enabling, the
    // target is sent afresh.
    EXPECT_EQ(Arrow(), nullptr);
    controller->SetEnabled(true);
    Point(a);
    EXPECT_EQ(Shows(), a);
}

}  // namespace
}  // namespace game
