/*
 * Tests the basketball mode's state machine and the component that counts thrown boxes in a car. A
 * turn goes from handing over a box to aiming, then a tap starts a delay, the shot, a reaction and
 * the next handover. BasketballTest builds a small level with short timings and steps through that
 * cycle, tapping in states that should and should not respond. FillHelperTest leaves out the
 * scenario and raises the trigger and rest events by hand.
 */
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

using State = BasketballLevelScenarioController::BasketballState;

// The type's name goes into the template path, so each type gets its own template, while its
// number fills the BoxType field.
engine::Template PhysicalTemplate(BoxType type) {
    return MakeTemplate("Tests/BasketballBox" + engine::EnumName(type), R"([
        {"id": 1, "name": "Ball", "components": [
            {"type": "Box", "BoxType": )" + std::to_string(int(type)) +
                                                                            R"(},
            {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody", "mass": 1}]}
    ])");
}

// A basketball level: two piles of one box each (scene order), a car far away, a floor, the
// character's pile outside the level; the player's pile is handed to the feeder before the launch.
struct BasketballTest : ScenarioTest {
    // The fixture owns the data and the hub holds only a plain pointer to it, so it must stay
    // alive for as long as boxes are created.
    std::unique_ptr<BoxesData> boxes;
    BasketballLevelSetup* setup = nullptr;
    // In creation order, which is also the order in which they are emptied: piles[0] first.
    std::vector<PileOfBoxes*> piles;
    PileOfBoxes* characterPile = nullptr;
    BoxesTarget* car = nullptr;
    BasketballLevelScenarioController* scenario = nullptr;
    int throws = 0;

    void SetUp() override {
        ScenarioTest::SetUp();
        boxes = std::make_unique<BoxesData>();
        // A flight of 0.1 s with a 0.02 s delay lets a handed-over box land within one 0.2 s step
        // of the tests.
        boxes->boxFlightDuration = 0.1f;
        boxes->boxFlightDelay = 0.02f;
        boxes->boxFlightDelayForHangarCharacter = 0.02f;
        for (BoxType type : {BoxType::Blue, BoxType::BoxTrash}) {
            boxes->physicalBoxTemplateByType[type] = PhysicalTemplate(type);
            boxes->boxTemplateByType[type] = PhysicalTemplate(type);
        }
        hub->boxes = boxes.get();
        SetTimings(LevelModeType::Basketball, 0.1f, 0);
        SetMode(LevelModeType::Basketball);
        ServiceHub::EventsService()->OnBoxThrowed.Subscribe(this, [this] { ++throws; });
        characterPile = Pile("CharacterPile", nullptr, {});
        LevelController* level = Level([&](engine::GameObject* root, LevelController* controller) {
            setup = root->AddComponent<BasketballLevelSetup>();
            controller->setup = setup;
            auto point = [root](const char* name, engine::Vector3 at) {
                engine::Transform* t = engine::GameObject::Create(name, root->transform())->transform();
                t->SetPosition(at);
                return t;
            };
            setup->startPoint = point("Start", {0, 1, 0});
            setup->directionPointer = point("Pointer", {0, 1, 0});
            setup->directionPointer->SetRotation(engine::Math::Euler(-45, 0, 0));
            setup->pathRoot = point("Path", {0, 0, 0});
            setup->force = 6;
            setup->mask = engine::Physics::AllLayers;
            setup->newBoxDelay = 0.2f;
            setup->maxBoxWaitTime = 0.2f;
            engine::GameObject* floor = engine::GameObject::Create("Floor", root->transform());
            // The floor is 1 high and centred at -0.5, so its top lies at y = 0.
            floor->transform()->SetPosition({0, -0.5f, 0});
            floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
            piles.push_back(Pile("PileA", root->transform(), {BoxType::Blue}));
            piles.push_back(Pile("PileB", root->transform(), {BoxType::Blue}));
            car = AddCar(engine::GameObject::Create("Street", root->transform())->transform(), BoxType::Blue, 5);
            // The floor reaches only 20 units from the centre, so at x = 30 the car is well clear
            // of the throws and no box fills it by chance.
            car->transform()->parent()->SetPosition({30, 0, 0});
        });
        scenario = dynamic_cast<BasketballLevelScenarioController*>(level->scenarioController.get());
        ASSERT_NE(scenario, nullptr);
        // Must be set before the first time step, because the launch already sends a box to this
        // pile.
        scenario->boxesManager->charPile = characterPile;
    }
    PileOfBoxes* Pile(const std::string& name, engine::Transform* parent, const std::vector<BoxType>& kinds) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        engine::GameObject* flightRoot = engine::GameObject::Create("FlightRoot", go->transform());
        PileOfBoxes* pile = go->AddComponent<PileOfBoxes>();
        pile->boxesFlightRoot = flightRoot->transform();
        pile->areRespawnable = false;
        BoxesHolderBase::BoxList list;
        for (BoxType kind : kinds)
            list.emplace_back(engine::Instantiate(boxes->GetBoxByType(kind))->GetComponent<Box>());
        // A pile with no kinds, like the character's, skips the call and starts empty.
        if (!list.empty()) pile->TryAddBoxes(nullptr, list, false, true);
        return pile;
    }
    // The event is raised directly, so a tap has taken effect by the time this returns.
    static void Tap() { ServiceHub::InputManager()->OnPointerDownEvent.Raise({0, 0}); }
};

TEST_F(BasketballTest, TheFirstBoxIsHandedOverAtTheLaunchAndTapsOnlyActWhenAimingOrWaitingForABox) {
    EXPECT_EQ(scenario->currentState, State::None);
    // No time has passed yet, so the scenario has not launched.
    Tap();
    EXPECT_EQ(piles[0]->CurrentBoxesCount(), 1) << "no tap is heard before the launch";
    world.Step(0.2f);
    EXPECT_EQ(scenario->currentState, State::Aim);
    EXPECT_EQ(piles[0]->CurrentBoxesCount(), 0);
    EXPECT_EQ(piles[1]->CurrentBoxesCount(), 1) << "piles are emptied in scene order";
    EXPECT_TRUE(scenario->trajectoryHandler->shouldShowTrajectory);
    world.Step(0.2f);  // the box lands on the character's pile

    Tap();
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(scenario->currentState, State::None);
    EXPECT_FALSE(scenario->trajectoryHandler->shouldShowTrajectory);
    Tap();
    // The throw delay is bracketed: still waiting after 0.3 s, in flight after 0.36 s.
    world.Step(0.3f);
    Tap();
    EXPECT_EQ(throws, 1) << "taps during the throw delay do nothing";
    world.Step(0.06f);
    EXPECT_EQ(scenario->currentState, State::Shoot);
    Tap();
    EXPECT_EQ(throws, 1) << "taps during the flight do nothing";
    EXPECT_EQ(characterPile->CurrentBoxesCount(), 0);

    // The flight's length depends on physics, so this waits for the state to change, for at most
    // 200 frames.
    for (int i = 0; i < 200 && scenario->currentState == State::Shoot; ++i) world.Frame();
    EXPECT_EQ(scenario->currentState, State::Reaction);
    Tap();
    EXPECT_EQ(throws, 1) << "taps during the reaction do nothing";
    // Slightly longer than the 0.2 s set as newBoxDelay.
    world.Step(0.22f);
    EXPECT_EQ(scenario->currentState, State::Aim) << "the next box is handed over by itself";
    EXPECT_EQ(piles[1]->CurrentBoxesCount(), 0);
}

TEST_F(BasketballTest, WithEveryPileEmptyTheScenarioRestsWaitingForABox) {
    // Emptied before any time passes, so the launch itself finds nothing to hand over.
    for (PileOfBoxes* pile : piles) pile->Reset();
    world.Step(0.3f);
    EXPECT_EQ(scenario->currentState, State::GetBox);
    // In this state a tap tries the handover again; with every pile empty it changes nothing.
    Tap();
    EXPECT_EQ(scenario->currentState, State::GetBox);
    EXPECT_FALSE(scenario->trajectoryHandler->shouldShowTrajectory);
    EXPECT_EQ(throws, 0);
}

TEST_F(BasketballTest, AThrowWithNoCarriedBoxGoesBackToHandingOver) {
    world.Step(0.2f);
    ASSERT_EQ(scenario->currentState, State::Aim);
    world.Step(0.2f);
    // The box has already landed, so this takes it away while the scenario is still aiming.
    characterPile->Reset();
    Tap();
    // The tap is still accepted and the delay runs; only when the throw is due does the missing
    // box send the scenario back to GetBox.
    world.Step(0.4f);
    EXPECT_EQ(scenario->currentState, State::GetBox);
    // PileB still has its box, so this tap, unlike the one with every pile empty, leads straight
    // to aiming.
    Tap();
    EXPECT_EQ(scenario->currentState, State::Aim) << "the next pile's box is handed over";
}

TEST_F(BasketballTest, DeinitializeDropsTheHandlerAndStopsHearingTaps) {
    // Shows that the handler existed, so that finding it null afterwards means it was dropped.
    EXPECT_NE(scenario->trajectoryHandler, nullptr);
    scenario->Deinitialize();
    EXPECT_EQ(scenario->trajectoryHandler, nullptr);
    EXPECT_EQ(scenario->boxesManager, nullptr);
    Tap();  // nothing listens any more
    world.Step(0.5f);
    EXPECT_EQ(throws, 0);
}

// A car's loading volume with its fill component and a thrown box with its rest watcher.
struct FillHelperTest : ScenarioTest {
    BoxesTarget* car = nullptr;
    BoxTargetFillHelper* helper = nullptr;
    int added = 0;

    void SetUp() override {
        ScenarioTest::SetUp();
        car = AddCar(nullptr, BoxType::Blue, 3);
        engine::GameObject* volume = engine::GameObject::Create("Volume", car->transform());
        volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
        helper = volume->AddComponent<BoxTargetFillHelper>();
        helper->target = car;
        // The event passes the helper that raised it, which is checked here along with the count.
        helper->OnBoxAdded.Subscribe(this, [this](BoxTargetFillHelper* h) {
            EXPECT_EQ(h, helper);
            ++added;
        });
    }
    struct Thrown {
        Box* box;
        BoxCollisionTransformator* watcher;
        engine::Collider* collider;
    };
    static Thrown Throw() {
        // Far from the volume: only the calls below move it in and out.
        engine::GameObject* go = engine::GameObject::Create("Thrown");
        go->transform()->SetPosition({100, 0, 0});
        Box* box = go->AddComponent<Box>();
        box->SetBoxType(BoxType::Blue);
        // The collider and the watcher sit on a child while the Box is on the root, so the helper
        // must find the box from the collider it is given.
        engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
        auto* collider = body->AddComponent<engine::BoxCollider>();
        auto* watcher = body->AddComponent<BoxCollisionTransformator>();
        watcher->Initialize(box, 1);
        return {box, watcher, collider};
    }
};

TEST_F(FillHelperTest, OnlyABoxThatComesToRestInsideIsCountedAndLeavingUncountsIt) {
    const Thrown bounced = Throw();
    helper->OnTriggerEnter(bounced.collider);
    // Entering only moves the box under the car's flight root and gives its watcher a target; it
    // is not counted yet.
    EXPECT_EQ(bounced.box->transform()->parent(), car->BoxesFlightRoot());
    EXPECT_EQ(bounced.watcher->Target.Get(), car);
    helper->OnTriggerExit(bounced.collider);
    EXPECT_EQ(bounced.watcher->Target.Get(), nullptr);
    // The rest event comes after the exit. If the helper were still listening, a box lying outside
    // the car would be counted.
    bounced.watcher->OnBoxStopped.Raise(bounced.box);
    world.Step(0.5f);
    EXPECT_EQ(added, 0) << "a box that left before resting is not counted";
    EXPECT_EQ(car->CurrentBoxesCount(), 0);

    const Thrown landed = Throw();
    helper->OnTriggerEnter(landed.collider);
    // The same event while the box is inside is what counts it.
    landed.watcher->OnBoxStopped.Raise(landed.box);
    world.Step(0.5f);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(car->CurrentBoxesCount(), 1);
    // Holds boxes that are inside but not yet at rest, so a counted box must have left it.
    EXPECT_TRUE(helper->tempBoxes.empty());

    // The box is no longer in that list, so leaving now has to take it out of the car's own count.
    helper->OnTriggerExit(landed.collider);
    EXPECT_EQ(car->CurrentBoxesCount(), 0) << "a counted box that leaves is uncounted";
}

}  // namespace
}  // namespace game::scenario_test
