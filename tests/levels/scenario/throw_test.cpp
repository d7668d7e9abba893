#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "character/pile_of_boxes.h"
#include "levels/basketball_level_scenario.h"
#include "levels/box_trajectory_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "scenario_fixture.h"

namespace game::scenario_test {
namespace {

constexpr float kStep = 0.02f;

// Physical boxes of the thrown kinds and a debris kind: Box and body on the root, a 0.5 cube.
engine::Template PhysicalTemplate(BoxType type) {
    return MakeTemplate("Tests/Physical" + engine::EnumName(type), R"([
        {"id": 1, "name": "Physical)" + engine::EnumName(type) +
                                                                       R"(", "components": [
            {"type": "Box", "BoxType": )" + std::to_string(int(type)) +
                                                                       R"(},
            {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody", "mass": 1}]}
    ])");
}

// A throwing range: a start point 1 above the origin aiming along +z (pitched up by `pitch`), a
// floor whose top is y = 0, and boxes data with physical templates.
struct ThrowTest : ScenarioTest {
    std::unique_ptr<BoxesData> boxes;
    BasketballLevelSetup* setup = nullptr;

    void SetUp() override {
        ScenarioTest::SetUp();
        boxes = std::make_unique<BoxesData>();
        boxes->boxFlightDuration = 0.1f;
        boxes->boxFlightDelay = 0.05f;
        boxes->boxFlightDelayForHangarCharacter = 0.05f;
        for (BoxType type : {BoxType::Blue, BoxType::Pink, BoxType::BoxTrash}) {
            boxes->physicalBoxTemplateByType[type] = PhysicalTemplate(type);
            boxes->boxTemplateByType[type] = PhysicalTemplate(type);
        }
        hub->boxes = boxes.get();
        engine::GameObject* range = engine::GameObject::Create("Range");
        setup = range->AddComponent<BasketballLevelSetup>();
        auto point = [range](const char* name, engine::Vector3 at) {
            engine::Transform* t = engine::GameObject::Create(name, range->transform())->transform();
            t->SetPosition(at);
            return t;
        };
        setup->startPoint = point("Start", {0, 1, 0});
        setup->directionPointer = point("Pointer", {0, 1, 0});
        setup->pathRoot = point("Path", {0, 0, 0});
        setup->force = 8;
        setup->mask = engine::Physics::AllLayers;
        setup->trajectoryAngleBorders = {-20, 20};
        setup->dotTemplate = MakeTemplate("Tests/Dot", R"([{"id": 1, "name": "Dot", "components": []}])");
        Pitch(45);
        Wall("Floor", {0, -0.5f, 0}, {40, 1, 40}, "Default");
    }
    void Pitch(float degrees) { setup->directionPointer->SetRotation(engine::Math::Euler(-degrees, 0, 0)); }
    static engine::GameObject* Wall(const char* name, engine::Vector3 at, engine::Vector3 size, const char* layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(engine::Layers::NameToLayer(layer));
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    Box* CarriedBox(BoxType type = BoxType::Blue) {
        engine::GameObject* go = engine::Instantiate(boxes->GetBoxByType(type));
        go->transform()->SetPosition({0, 1, 0});
        return go->GetComponent<Box>();
    }
};

TEST_F(ThrowTest, ThePredictionIsTheIntegratedFlightAndEndsOnTheFloor) {
    world.Frame();  // the floor enters the physics world
    const std::vector<engine::Vector3> path = BoxPhysicsFlightSimulator::CalculatePath(*setup, 0);
    ASSERT_GT(path.size(), 10u);
    // The first step moves along the start direction, before gravity acts, at the integrated speed
    // sqrt((sin t * m.y)^2 + (cos t * |m.xz|)^2) with t the elevation: 8 / sqrt(2) at 45 degrees.
    const engine::Vector3 d = setup->directionPointer->forward();
    EXPECT_LT(engine::Math::Distance(path[0], engine::Vector3(0, 1, 0) + d * (8.0f / std::sqrt(2.0f)) * kStep), 1e-4f);
    EXPECT_NEAR(path.back().y, BoxPhysicsFlightSimulator::boxRadius, 0.02f) << "stops resting on the floor";
    for (size_t i = 1; i + 1 < path.size(); ++i) EXPECT_GT(path[i].z, path[i - 1].z);

    BoxTrajectoryHandler handler;
    handler.Initialize(setup, {});
    handler.currentAngle = 0;
    ASSERT_TRUE(handler.ThrowBox(CarriedBox()));
    // The handler destroys the flight at the end of the frame it reaches its target: keep it by reference.
    engine::Ref<BoxPhysicsFlightSimulator> flight(
        setup->pathRoot->gameObject()->GetComponentInChildren<BoxPhysicsFlightSimulator>());
    ASSERT_NE(flight.Get(), nullptr);
    int reached = 0;
    engine::Vector3 reachedAt;
    flight->OnTargetReached.Subscribe(this, [&](BoxPhysicsFlightSimulator* sim, BoxCollisionTransformator* watcher) {
        ++reached;
        EXPECT_TRUE(sim->hasStoppedMovement);
        EXPECT_NE(watcher, nullptr);
        reachedAt = sim->previousFramePos;
    });
    for (size_t i = 0; i < path.size(); ++i) {
        world.Frame();
        if (BoxPhysicsFlightSimulator* live = flight.Get()) {
            EXPECT_LT(engine::Math::Distance(live->previousFramePos, path[i]), 1e-3f) << "step " << i;
            continue;
        }
        EXPECT_EQ(i + 1, path.size()) << "the flight ended before the end of its path";
        EXPECT_LT(engine::Math::Distance(reachedAt, path[i]), 1e-3f) << "reached at the last step";
        break;
    }
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(flight.Get(), nullptr) << "the handler ends the flight once it has reached its target";
}

TEST_F(ThrowTest, BouncingWallsReflectWithTheirDragOthersStop) {
    struct Case {
        const char* name;
        float drag;  // 0: a plain wall
        bool comesBack;
    };
    Pitch(0);
    setup->force = 10;
    for (const Case c : {Case{"bouncing wall", 0.85f, true}, Case{"plain wall", 0, false},
                         Case{"a bounce too weak to go on", 0.0005f, false}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* wall = Wall("Wall", {0, 1, 3.5f}, {10, 10, 1}, c.drag > 0 ? "BouncingWall" : "Default");
        if (c.drag > 0) wall->AddComponent<BouncingWall>()->itemDrag = c.drag;
        world.Frame();
        const std::vector<engine::Vector3> path = BoxPhysicsFlightSimulator::CalculatePath(*setup, 0);
        size_t turn = 0;
        while (turn + 1 < path.size() && path[turn + 1].z > path[turn].z) ++turn;
        EXPECT_NEAR(path[turn].z, 3 - BoxPhysicsFlightSimulator::boxRadius, 1e-3f) << "contact point off the wall";
        EXPECT_EQ(turn + 1 < path.size(), c.comesBack);
        if (c.comesBack) {
            // Whole steps on either side of the shortened contact step.
            ASSERT_GE(turn, 2u);
            ASSERT_LT(turn + 2, path.size());
            const float before = path[turn - 1].z - path[turn - 2].z;
            const float after = path[turn + 1].z - path[turn + 2].z;
            EXPECT_NEAR(after / before, c.drag, 0.05f);
            EXPECT_FALSE(engine::Tween::IsTweening(wall->transform())) << "the prediction never animates walls";
        }
        engine::DestroyImmediate(wall);
    }
}

TEST_F(ThrowTest, PathsEndAtTheFirstPointBeyondTheRangeOrWhenTheyStall) {
    setup->mask = 0;  // nothing to hit
    setup->maxDistanceFromChar = 3;
    const std::vector<engine::Vector3> path = BoxPhysicsFlightSimulator::CalculatePath(*setup, 0);
    ASSERT_GE(path.size(), 2u);
    EXPECT_GT(engine::Math::Distance(path.back(), {0, 1, 0}), 3);
    EXPECT_LE(engine::Math::Distance(path[path.size() - 2], {0, 1, 0}), 3);

    setup->force = 0;
    EXPECT_EQ(BoxPhysicsFlightSimulator::CalculatePath(*setup, 0).size(), 1u) << "no speed: stops at once";
    // Straight up and out of reach of everything: the flight is capped.
    setup->force = 1000;
    setup->maxDistanceFromChar = 1e9f;
    setup->boxMass = 0;
    Pitch(90);
    EXPECT_EQ(BoxPhysicsFlightSimulator::CalculatePath(*setup, 0).size(),
              size_t(BoxPhysicsFlightSimulator::kMaxFlightSteps));
}

TEST_F(ThrowTest, TheAimSwingsBetweenItsBordersReversingAFrameAfterCrossing) {
    struct Case {
        float speed;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {100, {0, 10, 0, -10, 0, 10}},
        {150, {5, 20, 5, -10, 5, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        BoxTrajectoryHandler handler;
        setup->trajectoryRotationSpeed = c.speed;
        setup->trajectoryAngleBorders = {-10, 10};
        handler.Initialize(setup, {});
        EXPECT_EQ(handler.currentAngle, -10);
        handler.shouldShowTrajectory = true;
        for (float expected : c.angles) {
            handler.CustomUpdate(0.1f);
            EXPECT_NEAR(handler.currentAngle, expected, 1e-3f);
        }
    }
}

TEST_F(ThrowTest, DotsAreResampledAtTheSpacingAndPooled) {
    using Path = std::vector<engine::Vector3>;
    struct Case {
        Path path;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.1f, 0, 0}}, {0, 0.3f, 1.3f}},
        {{{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}, {0.6f, 0, 0}, {0.8f, 0, 0}}, {0, 0.3f, 0.7f}},
        {{{5, 0, 0}}, {5}},
    };
    for (const Case& c : cases) {
        const Path dots = BoxTrajectoryHandler::GetRecalculatedTrajectoryPoints(c.path, 0.3f);
        ASSERT_EQ(dots.size(), c.xs.size());
        for (size_t i = 0; i < dots.size(); ++i) EXPECT_NEAR(dots[i].x, c.xs[i], 1e-4f);
    }

    world.Frame();
    BoxTrajectoryHandler handler;
    handler.Initialize(setup, {});
    handler.shouldShowTrajectory = true;
    handler.CustomUpdate(0.01f);
    const size_t made = setup->pathRoot->childCount();
    ASSERT_GT(made, 3u);
    EXPECT_EQ(handler.dots.size(), made);
    handler.HideTrajectory();
    EXPECT_EQ(handler.dotsPool.size(), made);
    EXPECT_FALSE(handler.shouldShowTrajectory);
    handler.shouldShowTrajectory = true;
    handler.CustomUpdate(0.01f);
    EXPECT_EQ(setup->pathRoot->childCount(), made) << "pooled dots are reused";
}

TEST_F(ThrowTest, DebrisTypesFollowTheFirstThreeLetters) {
    const std::pair<BoxType, BoxType> cases[] = {
        {BoxType::BaggageBlue, BoxType::BaggageTrash}, {BoxType::BaggagePink, BoxType::BaggageTrash},
        {BoxType::RedApple, BoxType::RedAppleBroken},  {BoxType::Blue, BoxType::BoxTrash},
        {BoxType::Default, BoxType::BoxTrash},         {BoxType::BoxMilk, BoxType::BoxTrash},
    };
    for (const auto& [type, debris] : cases) EXPECT_EQ(DebrisTypeFor(type), debris) << engine::EnumName(type);
}

TEST_F(ThrowTest, ABoxLandingOutsideACarSettlesOnceAndTurnsIntoDebris) {
    world.Frame();
    setup->maxBoxWaitTime = 0.3f;
    BoxTrajectoryHandler handler;
    handler.Initialize(setup, {});
    int settled = 0;
    handler.OnBoxReachedTarget.Subscribe(this, [&] { ++settled; });
    handler.currentAngle = 0;
    ASSERT_TRUE(handler.ThrowBox(CarriedBox()));
    world.Step(5);
    EXPECT_EQ(settled, 1);
    const std::vector<Box*> left = setup->pathRoot->gameObject()->GetComponentsInChildren<Box>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->BoxType(), BoxType::BoxTrash);
    EXPECT_EQ(left[0]->gameObject()->GetComponent<BoxCollisionTransformator>(), nullptr);
}

TEST_F(ThrowTest, ABoxThrownOutOfRangeIsRemovedWithoutItsParent) {
    world.Frame();
    setup->maxDistanceFromChar = 1.5f;
    BoxTrajectoryHandler handler;
    handler.Initialize(setup, {});
    int settled = 0;
    handler.OnBoxReachedTarget.Subscribe(this, [&] { ++settled; });
    handler.currentAngle = 0;
    ASSERT_TRUE(handler.ThrowBox(CarriedBox()));
    world.Step(2);
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(setup->pathRoot) << "the throws' parent stays";
    EXPECT_TRUE(setup->pathRoot->gameObject()->GetComponentsInChildren<Box>().empty());
}

TEST_F(ThrowTest, AWallBounceCompletesTheRunningOneBeforeItStarts) {
    BouncingWall* wall = Wall("Wall", {0, 1, 5}, {1, 1, 1}, "BouncingWall")->AddComponent<BouncingWall>();
    engine::Transform* t = wall->transform();
    wall->OnItemCollision();
    world.Step(0.1f);
    EXPECT_GT(t->localScale().x, 1);
    wall->OnItemCollision();  // mid-bounce: the first one jumps to its end first
    world.Step(0.5f);
    EXPECT_NEAR(t->localScale().x, 1.07f * 1.07f, 1e-3f);
    EXPECT_NEAR(t->localScale().z, 0.95f * 0.95f, 1e-3f);
    EXPECT_NEAR(t->localPosition().z, 5.4f, 1e-3f);
}

TEST_F(ThrowTest, ABasketballLevelWithoutItsSetupPlaysAsACarryLevel) {
    SetTimings(LevelModeType::Basketball, 0, 0);
    SetMode(LevelModeType::Basketball);
    LevelController* level = Level(nullptr);
    EXPECT_TRUE(world.LoggedError("not a BasketballLevelSetup"));
    world.Step(0.5f);
    auto* scenario = dynamic_cast<BasketballLevelScenarioController*>(level->scenarioController.get());
    ASSERT_NE(scenario, nullptr);
    EXPECT_TRUE(scenario->completionController) << "the all-targets condition still runs";
    EXPECT_EQ(scenario->currentState, BasketballLevelScenarioController::BasketballState::None);
    EXPECT_EQ(scenario->trajectoryHandler, nullptr);
}

}  // namespace
}  // namespace game::scenario_test
