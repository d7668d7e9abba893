/*
 * Plays real level scenes in a booted game and checks their scenarios, the result scene and a
 * repainter's choice of output. SetUp registers the components, configures the SDK and loads the
 * "Loading" scene, then runs frames until a level with a player is ready. Open asks the level
 * service for another scene and waits the same way before the test acts on it. Scenes and services
 * are global, so TearDown resets the engine. Waits are capped by a frame count, so a load that
 * never completes fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/registrations.h"
#include "character/boxes_data.h"
#include "character/boxes_target.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "character/player_character.h"
#include "framework/data_hub.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "levels/basketball_level_scenario.h"
#include "levels/box_trajectory_handler.h"
#include "levels/repainter.h"
#include "levels/result_scene_handler.h"
#include "levels/timing_level_scenario.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "support/test_world.h"

namespace game {
namespace {

// The game booted into the hangar, then one of the levels-mode scenes loaded by name.
struct LevelScenesTest : ::testing::Test {
    testing_support::TestWorld world;

    void SetUp() override {
        app::RegisterAllComponents();
        // Configured before init, which is where the options are needed; zero init frames keep the
        // SDK from adding to the wait below.
        engine::VantroOptions options;
        options.initFrames = 0;
        engine::Vantro::Configure(options);
        VantroApp::init();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
        for (int i = 0; i < 300 && !Level(); ++i) world.Frame();
        ASSERT_NE(Level(), nullptr);
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Null until the service exists and its level is initialised and has a player. The waiting
    // loops poll it, so it has to cope with a boot that is only half done.
    static LevelController* Level() {
        const LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        return level && level->IsInitialized() && level->PlayerCharacter() ? level : nullptr;
    }
    LevelController* Open(const std::string& scene) {
        ServiceHub::LevelService()->LoadLevel(scene);
        auto loaded = [&scene] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            // The scene's name is compared as well because the old level can still be the active
            // one just after LoadLevel, and Level alone would accept it.
            return Level() && active && active->name() == scene;
        };
        for (int i = 0; i < 300 && !loaded(); ++i) world.Frame();
        // EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(loaded()) << scene;
        LevelController* level = Level();
        world.Step(1);  // past the start delay
        return level;
    }
};

TEST_F(LevelScenesTest, TheCarryLevelWaitsForItsCarWithBoxesToCarry) {
    LevelController* level = Open("LevelCollectApple");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->scenarioController, nullptr);
    EXPECT_EQ(level->LevelSettings().modeType, LevelModeType::FixedTargetsAmount);
    ASSERT_NE(level->scenarioController->completionController, nullptr);
    const auto* condition =
        dynamic_cast<const AllTargetsCompletionController*>(level->scenarioController->completionController.get());
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->targetsOnLevelCount, 1);
    int boxes = 0;
    for (const PileOfBoxes* pile : level->gameObject()->GetComponentsInChildren<PileOfBoxes>())
        if (pile != level->PlayerCharacter()->Pile()) boxes += pile->CurrentBoxesCount();
    EXPECT_EQ(boxes, 8);
}

TEST_F(LevelScenesTest, TheTimedLevelCountsDownAndBringsInTheNextCar) {
    LevelController* level = Open("LevelTimedDelivery");
    ASSERT_NE(level, nullptr);
    auto* scenario = dynamic_cast<TimingLevelScenarioController*>(level->scenarioController.get());
    ASSERT_NE(scenario, nullptr);
    ASSERT_TRUE(scenario->setup);
    // Starts below the accepted range, so the test fails if no time update arrives.
    float left = -1;
    ServiceHub::EventsService()->OnScenarioTimeUpdated.Subscribe(this, [&](float t) { left = t; });
    world.Step(0.5f);
    // A wide range, because part of the time has already run in Open and the exact amount depends
    // on the start delay.
    EXPECT_GT(left, 40);
    EXPECT_LT(left, 45);
    BoxesTarget* first = level->gameObject()->GetComponentInChildren<BoxesTarget>();
    ASSERT_NE(first, nullptr);
    // Takes the place of filling the car. No frame runs before the checks, so the stage change has
    // to happen inside this call.
    ServiceHub::EventsService()->SignalTargetReached(first);
    // The next car asks for what stage 2's piles hold.
    EXPECT_EQ(scenario->lastType, BoxType::RedApple);
    EXPECT_EQ(scenario->currentStage, 2);
    // Without this, an empty list would let the loop below pass without looking at a single pile.
    ASSERT_FALSE(scenario->currentPiles.empty());
    for (const auto& pile : scenario->currentPiles)
        for (const auto& box : pile->CurrentBoxes()) EXPECT_EQ(box->BoxType(), BoxType::RedApple);
    // The served car is still under the root next to the new one, hence two.
    EXPECT_EQ(level->gameObject()->GetComponentsInChildren<BoxesTarget>().size(), 2u);
}

TEST_F(LevelScenesTest, TheBasketballLevelHandsOverABoxAndThrowsItOnATap) {
    LevelController* level = Open("LevelBasketball");
    ASSERT_NE(level, nullptr);
    auto* scenario = dynamic_cast<BasketballLevelScenarioController*>(level->scenarioController.get());
    ASSERT_NE(scenario, nullptr);
    using State = BasketballLevelScenarioController::BasketballState;
    // The second that Open steps is enough to launch and reach aiming.
    EXPECT_EQ(scenario->currentState, State::Aim);
    ASSERT_NE(level->Movement(), nullptr);
    EXPECT_FALSE(level->Movement()->CanMove()) << "the thrower stands still";
    EXPECT_EQ(scenario->vfxByCar.size(), 1u);
    EXPECT_FALSE(scenario->invisibleWalls.empty());
    world.Step(1);
    EXPECT_FALSE(scenario->trajectoryHandler->dots.empty()) << "the aim line is drawn";
    // Raises the tap on the input manager's event, so no real pointer is needed.
    ServiceHub::InputManager()->OnPointerDownEvent.Raise({0, 0});
    world.Step(0.5f);
    EXPECT_EQ(scenario->currentState, State::Shoot);
    // Stops as soon as the state leaves Shoot, or after 600 frames. The state that follows depends
    // on how the throw ends, so the check names none.
    for (int i = 0; i < 600 && scenario->currentState == State::Shoot; ++i) world.Frame();
    EXPECT_NE(scenario->currentState, State::Shoot) << "the throw settles";
}

TEST_F(LevelScenesTest, AFinishedLevelEndsInTheResultSceneAndItsResultScreen) {
    LevelController* level = Open("LevelCollectApple");
    ASSERT_NE(level, nullptr);
    // Ends the level directly, without filling its car, since this test is about what comes
    // afterwards.
    level->FinishLevel();
    auto inResult = [] {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->name() == "ResultScene";
    };
    for (int i = 0; i < 300 && !inResult(); ++i) world.Frame();
    ASSERT_TRUE(inResult());
    world.Step(1);
    EXPECT_NE(UiManager::Instance()->ActiveScreenType(), ScreenType::Result) << "the wait runs first";
    // With the step above this makes 3.5 seconds in the result scene: the screen must not be up
    // after 1 but must be by now.
    world.Step(2.5f);
    EXPECT_EQ(UiManager::Instance()->ActiveScreenType(), ScreenType::Result);
    // Other logged errors are tolerated; those naming the result scene's handler fail the test.
    for (const std::string& error : world.errors())
        EXPECT_EQ(error.find("ResultSceneHandler"), std::string::npos) << error;
}

TEST_F(LevelScenesTest, ARepainterPrefersTheOutputNearestThePlayerBeyondItsMinimumDistance) {
    // Positions below are offsets from the hangar's player, since the distances that matter are
    // measured from it.
    const engine::Vector3 player = Level()->PlayerCharacter()->transform()->position();
    auto output = [&](float dx) {
        engine::GameObject* go = engine::GameObject::Create("Output");
        go->transform()->SetPosition(player + engine::Vector3(dx, 0, 30));
        engine::GameObject* root = engine::GameObject::Create("FlightRoot", go->transform());
        PileOfBoxes* pile = go->AddComponent<PileOfBoxes>();
        pile->boxesFlightRoot = root->transform();
        pile->areRespawnable = false;
        return pile;
    };
    engine::GameObject* go = engine::GameObject::Create("Repainter");
    // Inactive until its roots, types and outputs are set, so it does not wake half configured.
    go->SetActive(false);
    go->transform()->SetPosition(player + engine::Vector3(0, 0, 30));
    engine::GameObject* root = engine::GameObject::Create("FlightRoot", go->transform());
    auto* repainter = go->AddComponent<Repainter>();
    repainter->boxesFlightRoot = root->transform();
    repainter->SetBoxHolderType(BoxHolderType::Repainter);
    repainter->outputType = BoxType::Pink;
    // Lies between the first two distances: 30.1 is rejected, and of 30.7 and 31.6 the smaller
    // wins, so piles[1] is expected.
    repainter->minDistanceToCharacter = 30.5f;
    // Distances from the player: about 30.1, 30.7 and 31.6; the first is too close.
    std::vector<PileOfBoxes*> piles = {output(2.5f), output(6.5f), output(10)};
    for (PileOfBoxes* pile : piles) repainter->boxesSpawnPoints.emplace_back(pile);
    go->SetActive(true);

    engine::GameObject* giverObject = engine::GameObject::Create("Giver");
    engine::GameObject* stack = engine::GameObject::Create("Stack", giverObject->transform());
    auto* giver = giverObject->AddComponent<BoxesHolderBase>();
    giver->boxesFlightRoot = stack->transform();
    giver->SetBoxHolderType(BoxHolderType::Character);
    // Both ends have to agree: the giver names Repainter as a receiver and the repainter names
    // Character as a source.
    giver->canGiveToTypes = {BoxHolderType::Repainter};
    repainter->canAddFromTypes = {BoxHolderType::Character};
    BoxesData* boxes = DataHub::instance->BoxesData<BoxesData>();
    // A copy of the booted game's own blue box, so its turning pink can only be the repainter's
    // work.
    Box* box = engine::Instantiate(boxes->GetBoxByType(BoxType::Blue))->GetComponent<Box>();
    giver->TryAddBoxes(nullptr, {engine::Ref<Box>(box)}, false, true);
    ASSERT_TRUE(giver->TryGiveBoxes(repainter));
    // Leaves time for the box to reach the repainter, be repainted and fly on to the output.
    world.Step(3);
    EXPECT_EQ(repainter->currentPile.Get(), piles[1]);
    EXPECT_EQ(piles[1]->CurrentBoxesCount(), 1);
    // Stops here if the pile is empty, as the next line reads its first box.
    ASSERT_EQ(piles[1]->CurrentBoxes().size(), 1u);
    EXPECT_EQ(piles[1]->CurrentBoxes()[0]->BoxType(), BoxType::Pink);
}

}  // namespace
}  // namespace game
