#include "levels/repainter.h"

#include <memory>
#include <string>
#include <vector>

#include "character/pile_of_boxes.h"
#include "character/test_boxes.h"
#include "scenario_fixture.h"

namespace game::scenario_test {
namespace {

// A repainter making Pink boxes, two output piles (A, B) and the player's stack of Blue boxes; no
// level root, so no pile is preferred by distance.
struct RepainterTest : ScenarioTest {
    std::unique_ptr<BoxesData> boxes = test_boxes::MakeBoxesData();
    Repainter* repainter = nullptr;
    BoxesHolderBase* player = nullptr;
    std::vector<PileOfBoxes*> outputs;
    int number = 0;

    void SetUp() override {
        ScenarioTest::SetUp();
        hub->boxes = boxes.get();
        outputs = {Output("A", {3, 0, 0}), Output("B", {6, 0, 0})};
        engine::GameObject* go = engine::GameObject::Create("Repainter");
        go->SetActive(false);
        engine::GameObject* flightRoot = engine::GameObject::Create("FlightRoot", go->transform());
        repainter = go->AddComponent<Repainter>();
        repainter->boxesFlightRoot = flightRoot->transform();
        repainter->SetBoxHolderType(BoxHolderType::Repainter);
        repainter->canAddFromTypes = {BoxHolderType::Character};
        repainter->outputType = BoxType::Pink;
        for (PileOfBoxes* pile : outputs) repainter->boxesSpawnPoints.emplace_back(pile);
        go->SetActive(true);
        repainter->Initialize(LevelType::Default);

        engine::GameObject* carrier = engine::GameObject::Create("Player");
        engine::GameObject* stack = engine::GameObject::Create("Stack", carrier->transform());
        player = carrier->AddComponent<BoxesHolderBase>();
        player->boxesFlightRoot = stack->transform();
        player->SetBoxHolderType(BoxHolderType::Character);
        player->canGiveToTypes = {BoxHolderType::Repainter};
    }
    PileOfBoxes* Output(const std::string& name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        engine::GameObject* flightRoot = engine::GameObject::Create("FlightRoot", go->transform());
        PileOfBoxes* pile = go->AddComponent<PileOfBoxes>();
        pile->boxesFlightRoot = flightRoot->transform();
        pile->areRespawnable = false;
        return pile;
    }
    void Carry(const std::vector<BoxType>& kinds) {
        BoxesHolderBase::BoxList list;
        for (BoxType kind : kinds) list.emplace_back(test_boxes::NewBox(*boxes, kind, number));
        player->TryAddBoxes(nullptr, list, false, true);
    }
    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (const PileOfBoxes* pile : outputs) counts.push_back(pile->CurrentBoxesCount());
        return counts;
    }
    int LivePinkBoxes() const {
        int pink = 0;
        for (const Box* box : repainter->gameObject()->GetComponentsInChildren<Box>())
            pink += box->BoxType() == BoxType::Pink;
        for (const PileOfBoxes* pile : outputs)
            for (const Box* box : pile->gameObject()->GetComponentsInChildren<Box>())
                pink += box->BoxType() == BoxType::Pink;
        return pink;
    }
};

TEST_F(RepainterTest, ABoxOfTheOutputTypeIsNeverTakenIn) {
    Carry({BoxType::Pink});
    EXPECT_FALSE(repainter->AddBoxCondition(BoxType::Pink));
    player->TryGiveBoxes(repainter);
    world.Step(2);
    EXPECT_EQ(player->CurrentBoxesCount(), 1);
}

TEST_F(RepainterTest, PaintedBoxesGoToTheFirstOutputThatTakesThemWhichThenIsPreferred) {
    outputs[0]->typeLimiter = BoxType::Blue;  // A refuses Pink
    Carry({BoxType::Blue, BoxType::Blue, BoxType::Blue});
    ASSERT_TRUE(player->TryGiveBoxes(repainter));
    world.Step(4);
    EXPECT_EQ(player->CurrentBoxesCount(), 0);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 3}));
    EXPECT_EQ(repainter->currentPile.Get(), outputs[1]);
    for (const engine::Ref<Box>& box : outputs[1]->CurrentBoxes()) EXPECT_EQ(box->BoxType(), BoxType::Pink);
    EXPECT_TRUE(repainter->CurrentBoxes().empty());
}

TEST_F(RepainterTest, AnUntakenPaintedBoxWaitsAndIsOfferedAgainEveryFrame) {
    for (PileOfBoxes* pile : outputs) pile->typeLimiter = BoxType::Blue;
    Carry({BoxType::Blue, BoxType::Blue});
    ASSERT_TRUE(player->TryGiveBoxes(repainter));
    world.Step(3);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0}));
    EXPECT_EQ(repainter->pendingBoxes.size(), 2u);
    EXPECT_EQ(LivePinkBoxes(), 2) << "never lost";

    outputs[1]->typeLimiter = BoxType::Pink;
    world.Frame();
    EXPECT_EQ(repainter->pendingBoxes.size(), 1u) << "a non-preferred taker ends the frame's offers";
    EXPECT_EQ(repainter->currentPile.Get(), outputs[1]);
    world.Step(2);
    EXPECT_TRUE(repainter->pendingBoxes.empty());
    EXPECT_EQ(Counts(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace game::scenario_test
