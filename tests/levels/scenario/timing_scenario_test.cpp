/*
 * Drives a timed level through its controller: filling the car that stands in the street brings in
 * the next one, and the tests check which car that is, where it stands and what the stage counter
 * and box piles do. Build has to run first, as it leaves the setup, first car and piles in the
 * fixture. New cars reach the tests through an event, whose handler appends to the list that
 * FillNewest reads to find the car to fill next.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "character/pile_of_boxes.h"
#include "levels/result_scene_handler.h"
#include "levels/timing_level_scenario.h"
#include "scenario_fixture.h"

namespace game::scenario_test {
namespace {

using Car = std::pair<BoxType, int>;

// The type goes in as its number, both in the template's name and in typeLimiter. The target sits
// on object 2 under the root, so a target's transform()->parent() is the root of its car; the
// tests rely on that to place and compare cars.
engine::Template CarTemplate(BoxType type) {
    const std::string kind = std::to_string(int(type));
    return MakeTemplate("Tests/Truck" + kind, R"([
        {"id": 1, "name": "TruckRoot", "components": []},
        {"id": 2, "name": "Truck", "parent": 1, "components": [{"type": "BoxesTarget", "typeLimiter": )" +
                                                  kind +
                                                  R"(, "holderType": 2, "car": {"ref": 3}}]},
        {"id": 3, "name": "Body", "parent": 2}
    ])");
}

// A timed level whose first car (Blue, 3) stands turned at (4, 0, 2); every car brought in is heard.
struct TimingTest : ScenarioTest {
    TimingLevelScenarioSetup* setup = nullptr;
    BoxesTarget* firstCar = nullptr;
    std::vector<BoxesTarget*> appeared;
    std::vector<PileOfBoxes*> piles;

    void SetUp() override {
        ScenarioTest::SetUp();
        SetTimings(LevelModeType::TimeLimit, 0.1f, 0);
        SetMode(LevelModeType::TimeLimit);
        ServiceHub::EventsService()->OnNewTargetAppeared.Subscribe(
            this, [this](BoxesTarget* target) { appeared.push_back(target); });
    }
    // Passing fewer templates leaves a car type without one. Options that a test sets on setup
    // after this call still count, as long as they are in place before the first car is filled.
    TimingLevelScenarioController* Build(std::vector<TimingLevelScenarioSetup::CarFillInfo> sequence,
                                         std::vector<BoxType> templates = {BoxType::Blue, BoxType::Pink,
                                                                           BoxType::Default},
                                         int pileCount = 0) {
        LevelController* level = Level([&](engine::GameObject* root, LevelController* controller) {
            auto* storage = root->AddComponent<ResultTemplatesStorage>();
            for (BoxType type : templates) storage->finalCars.push_back({type, CarTemplate(type)});
            setup = root->AddComponent<TimingLevelScenarioSetup>();
            setup->levelTimer = 60;
            setup->carsSequence = std::move(sequence);
            setup->carsStorage = storage;
            setup->delayBetweenCars = 0.5f;
            controller->setup = setup;
            engine::GameObject* street = engine::GameObject::Create("Street", root->transform());
            firstCar = AddCar(street->transform(), BoxType::Blue, 3);
            firstCar->transform()->parent()->SetPositionAndRotation({4, 0, 2}, engine::Math::Euler(0, 90, 0));
            for (int i = 0; i < pileCount; ++i) {
                engine::GameObject* go = engine::GameObject::Create("Pile" + std::to_string(i), root->transform());
                engine::GameObject::Create("FlightRoot", go->transform());
                piles.push_back(go->AddComponent<PileOfBoxes>());
                piles.back()->boxesFlightRoot = go->transform()->GetChild(0);
            }
            // Runs once the piles exist, so a test can refer to them by index when it completes
            // the setup.
            if (build) build();
        });
        auto* scenario = dynamic_cast<TimingLevelScenarioController*>(level->scenarioController.get());
        // A fixed seed makes the random draws repeatable.
        scenario->random.seed(7);
        return scenario;
    }
    // Fills the newest car; the car brought in for it and the stage after it.
    std::pair<Car, int> FillNewest(TimingLevelScenarioController* scenario) {
        BoxesTarget* newest = appeared.empty() ? firstCar : appeared.back();
        const size_t before = appeared.size();
        Reach(newest);
        EXPECT_EQ(appeared.size(), before + 1) << "one car comes in per filled car";
        // Without a new car, back() would read an empty list or an older car, so a None car is
        // returned instead.
        if (appeared.size() == before) return {{BoxType::None, 0}, scenario->currentStage};
        return {{appeared.back()->typeLimiter, appeared.back()->requiredBoxesCount}, scenario->currentStage};
    }
    std::function<void()> build;
};

// The placed car is not an entry of the sequence: filling it brings entry 0, so Blue 3 stands
// there twice in a row. With three entries the stage runs 1, 2, 3 and back to 1, so Default 5
// arrives at stage 1 and the fourth fill starts again with Blue.
TEST_F(TimingTest, OrderModeBringsTheSequenceInTurnWhileTheStageWraps) {
    TimingLevelScenarioController* scenario = Build({{BoxType::Blue, 3}, {BoxType::Pink, 4}, {BoxType::Default, 5}});
    const std::vector<std::pair<Car, int>> expected = {
        {{BoxType::Blue, 3}, 2}, {{BoxType::Pink, 4}, 3}, {{BoxType::Default, 5}, 1}, {{BoxType::Blue, 3}, 2}};
    for (const auto& step : expected) EXPECT_EQ(FillNewest(scenario), step);
}

TEST_F(TimingTest, ANewCarTakesTheFilledCarsPlaceAndDrivesIn) {
    TimingLevelScenarioController* scenario = Build({{BoxType::Pink, 4}});
    FillNewest(scenario);
    ASSERT_EQ(appeared.size(), 1u);
    engine::Transform* newRoot = appeared[0]->transform()->parent();
    // The new root must be a sibling of the filled car's root, in the same pose. That holds while
    // the tween is active, so driving in must not displace the root.
    EXPECT_EQ(newRoot->parent(), firstCar->transform()->parent()->parent());
    EXPECT_LT(engine::Math::Distance(newRoot->position(), {4, 0, 2}), 1e-4f);
    EXPECT_LT(engine::Math::QuatAngle(newRoot->rotation(), engine::Math::Euler(0, 90, 0)), 0.01f);
    EXPECT_TRUE(appeared[0]->carMovementTween.IsActive()) << "the new car drives in";
    EXPECT_EQ(scenario->lastType, BoxType::Pink);
}

TEST_F(TimingTest, RandomModeNeverRepeatsTheLastTypeWhileAnotherIsLeft) {
    struct Case {
        const char* name;
        std::vector<TimingLevelScenarioSetup::CarFillInfo> sequence;
    };
    const Case cases[] = {
        {"three types", {{BoxType::Blue, 3}, {BoxType::Pink, 4}, {BoxType::Default, 5}}},
        {"two types alternate", {{BoxType::Blue, 3}, {BoxType::Pink, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Targets of the previous level must go first, or FillNewest would pick a car that was
        // destroyed with it.
        appeared.clear();
        TimingLevelScenarioController* scenario = Build(c.sequence);
        setup->isRandomCarsSequence = true;
        std::set<BoxType> seen;
        BoxType last = BoxType::None;
        // The first draw is compared with None, so any real type passes; after that each car is
        // compared with the one before. With two types this forces strict alternation.
        for (int i = 0; i < 30; ++i) {
            const BoxType type = FillNewest(scenario).first.first;
            EXPECT_NE(type, last) << "car " << i;
            seen.insert(type);
            last = type;
        }
        EXPECT_EQ(seen.size(), c.sequence.size());
        engine::Destroy(firstCar->transform()->root()->gameObject());
        world.Frame();
    }
}

// With one entry, leaving out the last type leaves nothing, so the draw takes the whole sequence
// and Pink 4 comes again. With an empty sequence, or with predefined cars, the next car copies the
// type and count of the filled one, here Blue 3.
TEST_F(TimingTest, WithoutAnotherCandidateTheRandomDrawFallsBackToTheWholeSequenceOrTheFilledCar) {
    struct Case {
        const char* name;
        std::vector<TimingLevelScenarioSetup::CarFillInfo> sequence;
        bool predefined;
        Car expected;
    };
    const Case cases[] = {
        {"one entry", {{BoxType::Pink, 4}}, false, {BoxType::Pink, 4}},
        {"empty sequence", {}, false, {BoxType::Blue, 3}},
        {"predefined cars repeat the filled one", {{BoxType::Pink, 4}}, true, {BoxType::Blue, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appeared.clear();
        TimingLevelScenarioController* scenario = Build(c.sequence);
        setup->isRandomCarsSequence = true;
        setup->usePredefinedCars = c.predefined;
        EXPECT_EQ(FillNewest(scenario).first, c.expected);
        EXPECT_EQ(FillNewest(scenario).first, c.expected);
        engine::Destroy(firstCar->transform()->root()->gameObject());
        world.Frame();
    }
}

// Reach is called directly because FillNewest expects a car to appear. With one entry the stage
// goes from 1 past the end and back to 1.
TEST_F(TimingTest, AMissingCarTemplateIsLoggedAndNoCarComesIn) {
    TimingLevelScenarioController* scenario = Build({{BoxType::Pink, 4}}, {BoxType::Blue});
    Reach(firstCar);
    EXPECT_TRUE(appeared.empty());
    EXPECT_TRUE(world.LoggedError("no car template for Pink"));
    EXPECT_EQ(scenario->currentStage, 1) << "the stage still advances and wraps";
}

// At the start pile 1 goes off, while pile 2, which is in no entry, stays on. At stage 2 the order
// of entries matters: pile 0 goes off for the stage 1 entry and on again for the later stage 2
// entry that also names it.
TEST_F(TimingTest, StagePilesSwitchOnlyForStagesThatAnEntryNames) {
    // Stage 1: pile 0; stage 2: pile 1, and pile 0 again; stage 3: no entry; pile 2 is never listed.
    build = [this] { setup->pilesStateInfo = {{1, {piles[0]}}, {2, {piles[1]}}, {2, {piles[0]}}}; };
    TimingLevelScenarioController* scenario =
        Build({{BoxType::Blue, 3}, {BoxType::Blue, 3}, {BoxType::Blue, 3}}, {BoxType::Blue}, 3);
    auto active = [this] {
        std::vector<bool> on;
        for (PileOfBoxes* pile : piles) on.push_back(pile->gameObject()->activeSelf());
        return on;
    };
    EXPECT_EQ(active(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(piles[1]->IsMarkedForRespawn()) << "another stage's pile is emptied and marked";
    EXPECT_FALSE(piles[2]->IsMarkedForRespawn());

    const std::vector<std::pair<int, std::vector<bool>>> steps = {
        {2, {true, true, true}},  // pile 0 is emptied for stage 1's entry, then back on
        {3, {true, true, true}},  // stage 3 names no piles
        {1, {true, true, true}},  // the wrap to 1 switches nothing
        {2, {true, true, true}},
    };
    for (const auto& [stage, on] : steps) {
        FillNewest(scenario);
        EXPECT_EQ(scenario->currentStage, stage);
        EXPECT_EQ(active(), on) << "stage " << stage;
    }
    // Being switched back on does not clear the mark that the emptying left.
    EXPECT_TRUE(piles[0]->IsMarkedForRespawn());
}

}  // namespace
}  // namespace game::scenario_test
