/*
 * Tests the HUD pointers that stand at the edge of a rectangle and point toward targets outside
 * the camera's view. Targets come and go through the events service, or are passed to Initialize
 * as a map of level cars. In each frame the controller hides the pointers of targets in view and
 * puts the others where the line from the player to the target meets the edge. Targets register
 * only after Initialize has been given a map, so most tests start with Begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations.h"
#include "character/boxes_target.h"
#include "character/player_character.h"
#include "character/target_pointing_controller.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"

namespace game {
namespace {

// A HUD rectangle of 400 x 300 in the middle of the canvas, an orthographic game camera looking down
// at the ground, and the player standing in the middle of the view. World points are placed by
// where they show in the view (viewport x and y).
struct ScreenPointersTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    PlayerCharacter* player = nullptr;
    TargetPointingController* pointers = nullptr;

    void SetUp() override {
        app::RegisterAllComponents();
        ServiceHub::Initialize();
        engine::GameObject* eye = engine::GameObject::Create("Game Camera");
        eye->transform()->SetPosition({0, 10, 0});
        eye->transform()->SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<engine::Camera>();
        // Without perspective, viewport coordinates map linearly to the ground, so values far
        // outside 0 to 1 still give usable world points.
        camera->orthographic = true;

        engine::GameObject* character = engine::GameObject::Create("Player");
        player = character->AddComponent<PlayerCharacter>();
        player->SetRoots(engine::GameObject::Create("Model", character->transform())->AddComponent<CharacterRoots>());

        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::RectTransform* area = engine::CreateUiObject("Pointers", canvas->transform());
        area->SetSizeDelta({400, 300});
        pointers = area->gameObject()->AddComponent<TargetPointingController>();
        pointers->pointersPrefabs = {{UiPointerType::Alarm, engine::Resources::Load("Ui/Pointers/AlarmPointer")},
                                     {UiPointerType::Arrow, engine::Resources::Load("Ui/Pointers/ArrowPointer")}};
        pointers->gameCamera = camera;
        pointers->player = player;
        PlaceAt(player->Roots()->transform(), 0.5f, 0.5f);
    }
    void TearDown() override { ServiceHub::Reset(); }

    void Begin() {
        // An empty map still initialises the controller, whereas a null one leaves it inert. The
        // map lives only for this call, so Initialize may read it but must not keep the pointer.
        const TargetPointingController::LevelTargets none;
        pointers->Initialize(&none, UiPointerType::Arrow);
    }
    void PlaceAt(engine::Transform* t, float vx, float vy) const {
        // The depth of 10 equals the camera's height, so the point lies on the ground at y = 0.
        t->SetPosition(camera->ViewportToWorldPoint({vx, vy, 10}));
    }
    engine::Transform* Target(float vx, float vy) const {
        engine::Transform* t = engine::GameObject::Create("Target")->transform();
        PlaceAt(t, vx, vy);
        return t;
    }
    static void Appear(engine::Transform* target, UiPointerType type) {
        ServiceHub::EventsService()->MarkUITargetAppear(target, engine::Color(1, 0, 0, 1), type);
    }
    static void Hide(engine::Transform* target) { ServiceHub::EventsService()->MarkUITargetHide(target); }
    bool Shows(const engine::Transform* target) const {
        // False both for a target that isn't registered and for one whose pointer is hidden; tests
        // that need the difference ask PointerOf directly.
        const UiTargetPointer* pointer = pointers->PointerOf(target);
        return pointer && pointer->gameObject()->activeSelf();
    }
};

TEST_F(ScreenPointersTest, PointerStandsInsideTheEdgeTowardItsTarget) {
    Begin();
    // Positions are measured from the middle of the 400 x 300 rectangle, so its edges lie at 200
    // and 150. For "right", 0.7 of 90 is 63 and the pointer stands at 200 - 63 = 137.
    const struct {
        const char* name;
        float vx, vy;
        engine::Vector2 position;
        float rotation;
    } cases[] = {
        // The crossing with the edge, pulled back toward the player by 0.7 of the pointer's width (90).
        {"right", 3, 0.5f, {200 - 63, 0}, 0},
        {"left", -2, 0.5f, {-200 + 63, 0}, 180},
        {"above", 0.5f, 4, {0, 150 - 63}, 90},
        {"below", 0.5f, -1, {0, -150 + 63}, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* target = Target(c.vx, c.vy);
        Appear(target, UiPointerType::Arrow);
        world.Frames(40);  // the pointer eases in
        const UiTargetPointer* pointer = pointers->PointerOf(target);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(Shows(target));
        const engine::Vector3 at = pointer->transform()->localPosition();
        EXPECT_NEAR(at.x, c.position.x, 0.01f);
        EXPECT_NEAR(at.y, c.position.y, 0.01f);
        const float turned = pointer->transform()->localEulerAngles().z;
        // Euler angles may read 270 where -90 is expected. The remainder brings the difference
        // into -180 to 180, so 270 - (-90) = 360 becomes 0.
        EXPECT_NEAR(std::remainder(turned - c.rotation, 360.0f), 0, 0.01f);
        Hide(target);
    }
}

TEST_F(ScreenPointersTest, OnScreenTargetsHideTheirPointerTheSameFrame) {
    Begin();
    engine::Transform* target = Target(2, 0.5f);
    Appear(target, UiPointerType::Arrow);
    world.Frame();
    EXPECT_TRUE(Shows(target));
    PlaceAt(target, 0.8f, 0.5f);
    world.Frame();
    EXPECT_FALSE(Shows(target));
    // No new Appear is sent: a target that comes into view keeps its registration, and its hidden
    // pointer returns once it is out of view again.
    PlaceAt(target, 0.5f, -0.2f);
    world.Frame();
    EXPECT_TRUE(Shows(target));
}

TEST_F(ScreenPointersTest, AlarmShowsOnlyItsFiveNearestOffScreenTargets) {
    Begin();
    std::vector<engine::Transform*> alarms, arrows;
    // Inserting at the front leaves index 0 as the nearest, at x = 1.2, and index 5 as the
    // farthest, at 2.2. Since the farthest registers first, a choice by order of registration
    // would show the wrong five.
    for (int i = 6; i >= 1; --i) {  // the farthest registered first
        alarms.insert(alarms.begin(), Target(1 + 0.2f * float(i), 0.5f));
        Appear(alarms.front(), UiPointerType::Alarm);
        arrows.insert(arrows.begin(), Target(-0.2f * float(i), 0.5f));
        Appear(arrows.front(), UiPointerType::Arrow);
    }
    world.Frame();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Shows(alarms[size_t(i)])) << "alarm " << i;
    EXPECT_FALSE(Shows(alarms[5]));
    for (const engine::Transform* arrow : arrows) EXPECT_TRUE(Shows(arrow));  // no capacity

    PlaceAt(alarms[1], 0.5f, 0.8f);  // one of the nearest comes into view
    world.Frame();
    // Only targets out of view count toward the five, so the place that alarm 1 gives up goes to
    // alarm 5, hidden until now.
    EXPECT_FALSE(Shows(alarms[1]));
    EXPECT_TRUE(Shows(alarms[5]));
}

TEST_F(ScreenPointersTest, PointerWithoutAnEdgeCrossingIsSkippedAlone) {
    Begin();
    // The player stands outside the HUD rectangle; the line to the first target crosses none of
    // its edge lines, the line to the second does.
    PlaceAt(player->Roots()->transform(), 0.9f, 0.9f);
    // The player is 0.4 of the canvas from its middle (0.9 - 0.5). That must exceed half the
    // rectangle, 200 and 150, or the player would stand inside it and the case would not arise.
    ASSERT_GT(0.4f * canvas->size().x, 200.0f);
    ASSERT_GT(0.4f * canvas->size().y, 150.0f);
    // Up and to the right of the player, so the line leads away from the rectangle; the second
    // target's line runs back across it.
    engine::Transform* beyond = Target(1.3f, 1.4f);
    engine::Transform* across = Target(-0.5f, 0.5f);
    Appear(beyond, UiPointerType::Arrow);
    Appear(across, UiPointerType::Arrow);
    world.Frame();
    const engine::Vector3 kept = pointers->PointerOf(beyond)->transform()->localPosition();
    const engine::Vector3 moved = pointers->PointerOf(across)->transform()->localPosition();
    // The pointer was never placed and stays at its starting position. The other one, registered
    // after it, is placed in the same frame, so the skip must not end the pass over the targets.
    EXPECT_FLOAT_EQ(kept.x, 0);
    EXPECT_FLOAT_EQ(kept.y, 0);
    EXPECT_GT(moved.x * moved.x + moved.y * moved.y, 1.0f);
}

TEST_F(ScreenPointersTest, RegistrationRules) {
    engine::Transform* early = Target(2, 0.5f);
    Appear(early, UiPointerType::Arrow);  // before Initialize: ignored
    EXPECT_EQ(pointers->PointerOf(early), nullptr);
    pointers->Initialize(nullptr, UiPointerType::Arrow);  // no map: still inert
    EXPECT_FALSE(pointers->IsInitialized());
    Begin();
    EXPECT_TRUE(pointers->IsInitialized());

    engine::Transform* target = Target(2, 0.5f);
    Appear(target, UiPointerType::Alarm);
    Appear(target, UiPointerType::Alarm);
    Appear(target, UiPointerType::Arrow);
    // The first registration wins: a repeat adds nothing, and a repeat with another type neither
    // moves the target to that type nor changes its pointer.
    EXPECT_EQ(pointers->pointersByTarget.size(), 1u);
    EXPECT_EQ(pointers->pointersByType[UiPointerType::Alarm].size(), 1u);
    EXPECT_EQ(pointers->pointersByType[UiPointerType::Arrow].size(), 0u);
    EXPECT_EQ(pointers->PointerOf(target)->PointerType, UiPointerType::Alarm);
    EXPECT_EQ(pointers->PointerOf(target)->transform()->parent(), pointers->transform());

    Appear(Target(2, 0.7f), UiPointerType::Fire);  // a kind without a template
    Appear(nullptr, UiPointerType::Arrow);
    EXPECT_EQ(pointers->pointersByTarget.size(), 1u);

    Hide(Target(3, 3));  // never registered
    EXPECT_EQ(pointers->pointersByTarget.size(), 1u);
    // Held as a Ref so that the destruction of the pointer object can be seen after its
    // registration is gone.
    const engine::Ref<engine::GameObject> shown = pointers->PointerOf(target)->gameObject();
    Hide(target);
    world.Frame();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(pointers->pointersByTarget.empty());
    EXPECT_TRUE(pointers->pointersByType[UiPointerType::Alarm].empty());
    // Hiding has to clear the target from all three containers, or the sorted list would go on
    // naming a target that has no pointer.
    EXPECT_TRUE(pointers->sortedTargets[UiPointerType::Alarm].empty());

    // A target destroyed without a hide event loses its pointer.
    engine::Transform* doomed = Target(2, 0.5f);
    Appear(doomed, UiPointerType::Arrow);
    const engine::Ref<engine::GameObject> orphan = pointers->PointerOf(doomed)->gameObject();
    engine::DestroyImmediate(doomed->gameObject());
    // No event announces this loss, so the controller has to find the dead target during its own
    // frames.
    world.Frames(2);
    EXPECT_FALSE(orphan);
    EXPECT_TRUE(pointers->pointersByTarget.empty());

    // Set up again: the earlier pointers go with the earlier registrations.
    engine::Transform* kept = Target(2, 0.5f);
    Appear(kept, UiPointerType::Arrow);
    const engine::Ref<engine::GameObject> stale = pointers->PointerOf(kept)->gameObject();
    Begin();
    world.Frame();
    EXPECT_FALSE(stale);
    // The target itself is still alive, but a second Initialize forgets it; it would have to
    // appear again to get a pointer.
    EXPECT_EQ(pointers->PointerOf(kept), nullptr);
}

TEST_F(ScreenPointersTest, LevelCarsArePointedAtByTheirCounter) {
    engine::GameObject* carObject = engine::GameObject::Create("Car");
    BoxesTarget* car = carObject->AddComponent<BoxesTarget>();
    engine::GameObject* counter = engine::GameObject::Create("Counter", carObject->transform());
    // The pointer is registered under the counter's transform, not the car's, so lookups must use
    // the counter.
    car->boxesCounterRoot = counter;
    // The counter is a child without an offset, so moving the car to viewport y = 3 takes the
    // counter out of view as well.
    PlaceAt(carObject->transform(), 0.5f, 3);

    // The second entry has a null car. It must be skipped, which is why one pointer is counted
    // below and not two.
    const TargetPointingController::LevelTargets cars{{car, engine::Color(0, 0, 1, 1)}, {nullptr, {}}};
    pointers->Initialize(&cars, UiPointerType::Arrow);
    // No Appear was sent and no frame has run: Initialize itself registers the cars, with the
    // colour given in the map.
    const UiTargetPointer* pointer = pointers->PointerOf(counter->transform());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointers->pointersByTarget.size(), 1u);
    EXPECT_EQ(pointer->image->color(), engine::Color(0, 0, 1, 1));
    world.Frame();
    EXPECT_TRUE(Shows(counter->transform()));
}

}  // namespace
}  // namespace game
