/*
 * Runs the transformator on simulated time and checks where each box is at chosen moments. A step
 * is written as input capacity, output capacity, processing time and an optional price. Feed fills
 * the input; a box then flies to the belt, changes type halfway along it and lands on a pile, or
 * waits in boxesAwaitList when no pile takes it. Box counts are also kept in PlayerPrefs under the
 * machine's name and hangar number, so several tests write those keys before Start to check
 * restoring.
 */
#include <gtest/gtest.h>

#include "machines_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace game::machines_test {
namespace {

using Transformator = MachinesWorld;

// Drops boxes of the input type straight into the input area, as a restore does.
void Feed(MachinesWorld& w, HangarTransformator* machine, int count) {
    BoxesHolderBase::BoxList boxes;
    for (int i = 0; i < count; ++i) boxes.emplace_back(w.NewBox(machine->inputBoxType));
    machine->input->TryAddBoxes(nullptr, boxes, false, true);
}

// Lists each pile's share of the output capacity in pile order, so the sharing can be compared as
// a whole.
std::vector<int> Capacities(const HangarTransformator* machine) {
    std::vector<int> out;
    for (const auto& pile : machine->Piles()) out.push_back(machine->PileCapacity(pile.Get()));
    return out;
}

TEST_F(Transformator, OutputCapacityIsSharedOverThePilesInOrder) {
    struct Case {
        int total;
        int piles;
        std::vector<int> expected;
    };
    // A pile's share is the total divided by the pile count, rounded up, until the total runs out.
    // Ten over three gives 4, 4 and the remaining 2; two over three gives 1, 1 and nothing for the
    // last.
    const Case cases[] = {{10, 3, {4, 4, 2}}, {2, 3, {1, 1, 0}}, {1, 2, {1, 0}}, {8, 2, {4, 4}}};
    for (const Case& c : cases) {
        // The total is part of the name to keep the saved counts of the machines apart, so a new
        // case needs a total not used yet.
        auto* machine = Start(MakeTransformator({{5, c.total, 1}}, c.piles, "T" + std::to_string(c.total)));
        EXPECT_EQ(Capacities(machine), c.expected) << c.total << " over " << c.piles;
    }
}

TEST_F(Transformator, TurnsInputBoxesIntoOutputBoxesOnThePiles) {
    auto* machine = Start(MakeTransformator({{10, 8, 1}}));
    ASSERT_TRUE(machine->CanAddBoxes());
    Feed(*this, machine, 2);
    EXPECT_EQ(machine->InputBoxesCount(), 2);
    // Input capacity 10 less the 2 boxes just fed. The equal output capacity of 8 plays no part
    // here.
    EXPECT_EQ(machine->NeededBoxesCount(), 8);
    // The count is saved as soon as boxes enter, not only when the machine finishes them. The key
    // ends in the hangar number.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavedInputBoxesCount_Transformator_1"), 2);

    world.Step(0.25f);  // the first box is on its way to the belt
    EXPECT_EQ(machine->InputBoxesCount(), 1);
    EXPECT_TRUE(machine->isTransferingBox);
    world.Step(0.5f);
    // At 0.75 s the flight of 0.5 s is over and the box is about 0.25 s into its 1 s on the belt,
    // so it still has the input type.
    ASSERT_TRUE(machine->boxInProcess);
    EXPECT_EQ(machine->boxInProcess->BoxType(), BoxType::Default);
    world.Step(0.6f);  // past the middle of the belt
    ASSERT_TRUE(machine->boxInProcess);
    // Now about 0.85 s into the belt time, past the change at 0.5 s but not yet delivered.
    EXPECT_EQ(machine->boxInProcess->BoxType(), BoxType::Blue);

    world.Step(4);
    EXPECT_EQ(machine->InputBoxesCount(), 0);
    EXPECT_EQ(machine->OutputBoxesCount(), 2);
    // Each pile may hold 4, and the second gets nothing until the first is full.
    EXPECT_EQ(Counts(machine->Piles()), (std::vector<int>{2, 0}));
    for (const auto& box : machine->Piles()[0]->CurrentBoxes()) EXPECT_EQ(box->BoxType(), BoxType::Blue);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavedOutputBoxesCount_Transformator_1"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavedInputBoxesCount_Transformator_1"), 0);
    EXPECT_EQ(machine->outputBoxesText->text(), "2/8");
    EXPECT_EQ(LiveBoxes(), 2);  // the input boxes were replaced, not left behind
}

TEST_F(Transformator, FullPilesHoldTheInputBackUntilABoxIsTaken) {
    // An output capacity of 1 on a single pile, so the first finished box already fills the
    // machine.
    auto* machine = Start(MakeTransformator({{10, 1, 0.5f}}, 1));
    Feed(*this, machine, 2);
    world.Step(3);
    EXPECT_EQ(machine->OutputBoxesCount(), 1);
    // The second box stays in the input and isn't started, since there would be no room for its
    // product.
    EXPECT_EQ(machine->InputBoxesCount(), 1);
    EXPECT_TRUE(machine->outputFullRoot->activeSelf());
    EXPECT_EQ(machine->FirstFreePile(), nullptr);

    // Taking the box away is enough; the held-back box starts without another call to the machine.
    Empty(machine->Piles()[0].Get());
    world.Step(3);
    EXPECT_EQ(machine->InputBoxesCount(), 0);
    EXPECT_EQ(machine->OutputBoxesCount(), 1);
}

TEST_F(Transformator, AFinishedBoxWaitsWhenNoPileTakesIt) {
    auto* machine = Start(MakeTransformator({{10, 2, 0.5f}}, 1));
    Feed(*this, machine, 3);
    // The pile is busy with another giver: the finished box waits and nothing more starts.
    PileOfBoxes* pile = machine->Piles()[0].Get();
    // With an interaction object set, the pile refuses other givers although it has room. The
    // pile's own object serves, as it only has to be someone other than the machine.
    pile->currentGeneralInteractionObject = pile->gameObject();
    world.Step(3);
    // Waiting boxes count against the output capacity: two wait, the third stays in the input.
    EXPECT_EQ(machine->boxesAwaitList.size(), 2u);
    EXPECT_EQ(machine->InputBoxesCount(), 1);
    EXPECT_EQ(machine->OutputBoxesCount(), 0);
    // Once the pile is released both waiting boxes land on it. That fills the output capacity of
    // 2, so the third box still can't start.
    pile->currentGeneralInteractionObject.Reset();
    world.Step(4);
    EXPECT_TRUE(machine->boxesAwaitList.empty());
    EXPECT_EQ(machine->OutputBoxesCount(), 2);
    EXPECT_EQ(machine->InputBoxesCount(), 1);
}

TEST_F(Transformator, ABoxDestroyedOnItsWayToTheBeltDoesNotStopTheMachine) {
    auto* machine = Start(MakeTransformator({{10, 8, 0.5f}}));
    Feed(*this, machine, 2);
    // Less than the 0.5 s flight, so the first box has left the input but not reached the belt.
    world.Step(0.2f);
    ASSERT_TRUE(machine->isTransferingBox);
    ASSERT_EQ(machine->InputBoxesCount(), 1);
    Box* flying = nullptr;
    for (Box* box : engine::FindObjectsOfType<Box>())
        if (box->transform()->parent() == machine->inputAnimationAppearRoot.Get()) flying = box;
    ASSERT_NE(flying, nullptr);
    engine::Destroy(flying->gameObject());
    world.Step(3);
    // The flag has to be cleared even though the box never arrived; otherwise the second box could
    // not leave the input.
    EXPECT_FALSE(machine->isTransferingBox);
    EXPECT_EQ(machine->InputBoxesCount(), 0);
    EXPECT_EQ(machine->OutputBoxesCount(), 1);
}

TEST_F(Transformator, RestoresSavedCountsFillingTheFirstPileFirst) {
    engine::PlayerPrefs::SetInt("SavedInputBoxesCount_Transformator_1", 5);
    engine::PlayerPrefs::SetInt("SavedOutputBoxesCount_Transformator_1", 7);
    // The step costs 100, so saved progress is what makes the machine start bought.
    progress["First+Transformator"] = "1";
    auto* machine = Start(MakeTransformator({{10, 8, 1, 100}}));
    // Seven saved boxes over two piles of 4 give 4 and then 3.
    EXPECT_EQ(Counts(machine->Piles()), (std::vector<int>{4, 3}));
    world.Frame();
    // The machine may already have sent a box towards the belt in this frame. That box has left
    // the input count, so it is added back.
    EXPECT_EQ(machine->InputBoxesCount() + (machine->isTransferingBox ? 1 : 0), 5);
}

TEST_F(Transformator, SavedOutputBeyondThePilesLeavesNoStrayBoxes) {
    engine::PlayerPrefs::SetInt("SavedOutputBoxesCount_Transformator_1", 12);
    auto* machine = Start(MakeTransformator({{10, 8, 1}}));
    EXPECT_EQ(Counts(machine->Piles()), (std::vector<int>{4, 4}));
    // Only the 8 boxes that fit exist; the other 4 of the saved 12 must not linger in the world.
    EXPECT_EQ(LiveBoxes(), 8);
}

TEST_F(Transformator, ADamagedSavedInputCountRestoresNoMoreThanTheInputTakes) {
    engine::PlayerPrefs::SetInt("SavedInputBoxesCount_Transformator_1", 3000);
    auto* machine = Start(MakeTransformator({{10, 8, 1}}));
    // Checked before a frame passes: the saved 3000 is cut to the input capacity of 10 during the
    // start itself.
    EXPECT_EQ(LiveBoxes(), 10);
    world.Frame();
    EXPECT_EQ(machine->InputBoxesCount() + (machine->isTransferingBox ? 1 : 0), 10);
}

TEST_F(Transformator, OldKeysMoveOnlyInTheFirstHangarAndOnlyWhenSet) {
    struct Case {
        HangarType hangar;
        int oldValue;
        bool moved;
    };
    const Case cases[] = {
        {HangarType::Hangar, 3, true}, {HangarType::Hangar, 0, false}, {HangarType::Harbor, 3, false}};
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name for each case keeps the keys of one machine from being read by the next.
        const std::string name = "M" + std::to_string(++n);
        // The old form of the key has no hangar number, and both counts are written in that form.
        engine::PlayerPrefs::SetInt("SavedInputBoxesCount_" + name, c.oldValue);
        engine::PlayerPrefs::SetInt("SavedOutputBoxesCount_" + name, c.oldValue);
        auto* machine = MakeTransformator({{10, 8, 1}}, 2, name);
        // The hangar must be set before Start, because it decides both the new key and whether the
        // old one is moved.
        machine->SetHangarId(c.hangar);
        Start(machine);
        const std::string suffix = name + "_" + std::to_string(int(c.hangar));
        // A moved key is deleted. An old key that holds 0 or belongs to another hangar stays where
        // it is.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("SavedInputBoxesCount_" + name), !c.moved) << name;
        EXPECT_EQ(engine::PlayerPrefs::HasKey("SavedOutputBoxesCount_" + name), !c.moved) << name;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SavedInputBoxesCount_" + suffix), c.moved ? 3 : 0) << name;
        EXPECT_EQ(machine->OutputBoxesCount(), c.moved ? 3 : 0) << name;
    }
}

TEST_F(Transformator, AnUpgradeChangesTheBeltSpeedAtOnceAndKeepsTheBoxOnTheBelt) {
    // The upgrade halves the processing time from 2 s to 1 s and raises the input capacity from 10
    // to 12.
    auto* machine = MakeTransformator({{10, 8, 2}, {12, 8, 1, 50}});
    engine::GameObject* belt = engine::GameObject::Create("Belt", machine->transform());
    auto* renderer = belt->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    // The material has its own speed of 0, so the last check can tell a per-renderer override from
    // a write to the shared material.
    material->SetFloat("_Speed", 0);
    renderer->SetSharedMaterial(material);
    Start(machine);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Speed"), -30);

    Feed(*this, machine, 1);
    world.Step(1.0f);  // flight of 0.5 s, then 0.5 s of the 2 s on the belt
    ASSERT_TRUE(machine->boxInProcess);
    // About 1.5 s remain of the 2 s the box started with.
    const float left = machine->currentProcessingTime;
    ServiceHub::MoneyService()->ChangeMoneyCount(50, Currency::money);
    machine->Upgrade(false, false);
    ASSERT_EQ(machine->UpgradeLevel(), 2);
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Speed"), -60);
    // The running box keeps its remaining time; only boxes started later get the shorter one.
    EXPECT_FLOAT_EQ(machine->currentProcessingTime, left);
    EXPECT_EQ(machine->inputBoxesText->text(), "0/12");

    // Stops 0.1 s short of the old finishing time. Had the upgrade shortened the current run, the
    // box would be on a pile by now.
    world.Step(left - 0.1f);
    EXPECT_EQ(machine->OutputBoxesCount(), 0);
    world.Step(0.2f);
    EXPECT_EQ(machine->OutputBoxesCount(), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 0);  // the shared material is untouched
}

TEST_F(Transformator, SwitchedOffTheBeltStopsWhereItIs) {
    auto* machine = Start(MakeTransformator({{10, 8, 1}}));
    Feed(*this, machine, 2);
    world.Step(1.0f);
    ASSERT_TRUE(machine->boxInProcess);
    // The box is about halfway through its 1 s here, so time that kept running would finish it
    // within the next 3 s.
    machine->SetEnable(false);
    const float left = machine->currentProcessingTime;
    world.Step(3);
    EXPECT_FLOAT_EQ(machine->currentProcessingTime, left);
    EXPECT_EQ(machine->OutputBoxesCount(), 0);
    machine->SetEnable(true);
    world.Step(4);
    EXPECT_EQ(machine->OutputBoxesCount(), 2);
}

TEST_F(Transformator, BadStepDataIsLoggedAndTakesNoBoxes) {
    auto* missing = MakeTransformator({}, 2, "NoData");
    // An empty step has neither data nor a price.
    missing->upgradeInfos.push_back(ItemUpgradeInfo{});
    Start(missing);
    EXPECT_TRUE(world.LoggedError("No transformator data"));
    EXPECT_FALSE(missing->CanAddBoxes());

    auto* still = Start(MakeTransformator({{10, 8, 0}}, 2, "Still"));
    EXPECT_TRUE(world.LoggedError("no positive processing time"));
    Feed(*this, still, 1);
    world.Step(2);
    // With a processing time of 0 the input still takes a box, but the machine never starts it.
    EXPECT_EQ(still->InputBoxesCount(), 1);
    EXPECT_EQ(still->OutputBoxesCount(), 0);

    auto* pileless = Start(MakeTransformator({{10, 8, 0.5f}}, 0, "NoPiles"));
    EXPECT_TRUE(world.LoggedError("has no piles"));
    Feed(*this, pileless, 1);
    world.Step(2);  // the output capacity is never reached: the box waits for a pile
    EXPECT_EQ(pileless->boxesAwaitList.size(), 1u);
}

TEST_F(Transformator, StatsNameTheNextInputCapacity) {
    auto* machine = MakeTransformator({{10, 8, 1}, {15, 8, 1, 50}});
    Start(machine);
    const auto stats = machine->GetUpgradeStats();
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].statName, "SPEED");
    // Both steps have the same processing time, so this text doesn't come from the times, whereas
    // the storage gain is 15 less 10.
    EXPECT_EQ(stats[0].statValue, "+20%");
    EXPECT_EQ(stats[1].statName, "STORAGE");
    EXPECT_EQ(stats[1].statValue, "+5");

    auto* locked = Start(MakeTransformator({{10, 8, 1, 50}}, 2, "Locked"));
    // A single priced step leaves the machine locked, and it then offers one stat instead of two.
    EXPECT_EQ(locked->GetUpgradeStats().size(), 1u);
    EXPECT_FALSE(locked->CanAddBoxes());
}

TEST_F(Transformator, NearestNotEmptyPileWinsAndTheFirstOnATie) {
    auto* machine = Start(MakeTransformator({{10, 8, 1}}));
    // With every pile empty there is no nearest one, so callers get null.
    EXPECT_EQ(machine->GetNearestNotEmptyPilePosition({0, 0, 0}), nullptr);
    Put(machine->Piles()[0].Get(), BoxType::Blue, 1);
    Put(machine->Piles()[1].Get(), BoxType::Blue, 1);
    // Both piles hold a box and the two query points differ only in z, so distance alone decides
    // the result.
    EXPECT_EQ(machine->GetNearestNotEmptyPilePosition({6, 0, 10}), machine->Piles()[1].Get());
    EXPECT_EQ(machine->GetNearestNotEmptyPilePosition({6, 0, 1}), machine->Piles()[0].Get());
}

}  // namespace
}  // namespace game::machines_test
