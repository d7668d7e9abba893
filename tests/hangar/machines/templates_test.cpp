// The machine templates as authored: they wire up, run their cycles with the game's box data, and
// their permission lists let boxes travel truck -> bay -> player -> machine -> player -> customer.
#include <gtest/gtest.h>

#include <algorithm>

#include "machines_fixture.h"

namespace game::machines_test {
namespace {

struct Templates : MachinesWorld {
    void SetUp() override {
        MachinesWorld::SetUp();
        // The authored box data takes the place of whatever the base fixture set up, so it must be
        // assigned after the base SetUp.
        DataHub::instance->boxes = engine::DataAssets::Get<BoxesData>("BoxesData");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with null box
        // data.
        ASSERT_NE(DataHub::instance->boxes, nullptr);
    }

    // Returns null when the prefab can't be instantiated and also when its root lacks the
    // component, so callers assert on the result before using it.
    template <typename T>
    T* Load(const std::string& path) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(path));
        // EXPECT rather than ASSERT, because the fatal form can't be used in a function that
        // returns a value.
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
};

// A transfer needs both sides to agree: the giver must list the taker's holder type and the taker
// must list the giver's. The check has a direction, so swapping the arguments may change the
// answer.
bool Lets(const BoxesHolderBase* giver, const BoxesHolderBase* taker) {
    const auto& give = giver->canGiveToTypes;
    const auto& add = taker->canAddFromTypes;
    return std::find(give.begin(), give.end(), taker->BoxHolderType()) != give.end() &&
           std::find(add.begin(), add.end(), giver->BoxHolderType()) != add.end();
}

TEST_F(Templates, TheBayDeliversItsFirstLoadOnceSetUp) {
    auto* bay = Load<UnloadingArea>("Prefabs/Hangar/Machines/UnloadingArea");
    ASSERT_NE(bay, nullptr);
    bay->SetItemId("First+UnloadingArea");
    bay->SetHangarId(HangarType::Hangar);
    Start(bay);
    ASSERT_TRUE(bay->IsUnlocked());
    world.Step(3);
    EXPECT_EQ(Counts(bay->Piles()), (std::vector<int>{2, 2, 2}));
    for (const auto& pile : bay->Piles())
        for (const auto& box : pile->CurrentBoxes()) EXPECT_EQ(box->BoxType(), BoxType::WoodenCrateYellow);
    // Errors that mention HangarData are tolerated; every other logged error fails the test with
    // its own text.
    for (const std::string& e : world.errors())
        if (e.find("HangarData") == std::string::npos) ADD_FAILURE() << e;  // the test's own empty hangar data
}

TEST_F(Templates, TheTransformatorTurnsCratesIntoItsProduct) {
    auto* machine = Load<HangarTransformator>("Prefabs/Hangar/Machines/Transformator");
    ASSERT_NE(machine, nullptr);
    machine->SetItemId("First+Transformator");
    machine->SetHangarId(HangarType::Hangar);
    // Set before Start so that the machine comes up already bought and takes crates without a
    // purchase.
    progress["First+Transformator"] = "1";
    Start(machine);
    ASSERT_TRUE(machine->CanAddBoxes());
    BoxesHolderBase::BoxList crates;
    for (int i = 0; i < 3; ++i) crates.emplace_back(NewBox(BoxType::Default));
    for (auto& crate : crates) crate->SetBoxType(BoxType::WoodenCrateYellow);
    machine->input->TryAddBoxes(nullptr, crates, false, true);
    // Three crates at 2 s each need 6 s on the belt plus their flights, so 10 s is enough for all
    // of them.
    world.Step(10);
    EXPECT_EQ(machine->OutputBoxesCount(), 3);
    for (const auto& pile : machine->Piles())
        for (const auto& box : pile->CurrentBoxes()) EXPECT_EQ(box->BoxType(), BoxType::UnpackJar);
    EXPECT_EQ(machine->outputBoxesText->text(), "3/8");
    ASSERT_TRUE(machine->tapeRenderer);
    engine::MaterialPropertyBlock block;
    machine->tapeRenderer->GetPropertyBlock(block);
    // The speed is -60 divided by the processing time in seconds, so 2 s gives -30.
    EXPECT_FLOAT_EQ(block.GetFloat("_Speed"), -30);  // a 2 s belt
}

TEST_F(Templates, PermissionListsCarryBoxesAlongTheChain) {
    // None of these objects is passed to Start; the test reads only what the prefabs were authored
    // with.
    auto* bay = Load<UnloadingArea>("Prefabs/Hangar/Machines/UnloadingArea");
    auto* machine = Load<HangarTransformator>("Prefabs/Hangar/Machines/Transformator");
    auto* shelf = Load<HangarShelf>("Prefabs/Hangar/Machines/Shelf");
    engine::GameObject* character = engine::Instantiate(engine::Resources::Load("Prefabs/Characters/Character"));
    engine::GameObject* customer =
        engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Customers/Customer_Capsule"));
    // Everything is checked at once before the first dereference, as a failed load yields null.
    ASSERT_TRUE(bay && machine && shelf && character && customer);
    const auto* player = character->GetComponentInChildren<PileOfBoxes>(true);
    const auto* spot = customer->GetComponentInChildren<CustomerBoxesTarget>(true);
    ASSERT_TRUE(player && spot);

    for (const auto& pile : bay->Piles()) EXPECT_TRUE(Lets(pile.Get(), player));
    EXPECT_TRUE(Lets(player, machine->input.Get()));
    for (const auto& pile : machine->Piles()) {
        EXPECT_TRUE(Lets(pile.Get(), player));
        // Output piles give to the player but don't take from him, so finished products can't be
        // put back on the machine.
        EXPECT_FALSE(Lets(player, pile.Get()));
    }
    EXPECT_TRUE(Lets(player, spot));
    // The shelf is storage, so unlike the machine's piles it must work in both directions.
    EXPECT_TRUE(Lets(player, shelf->boxesHolder.Get()));
    EXPECT_TRUE(Lets(shelf->boxesHolder.Get(), player));
    // The permission lists know only holder types. A chain with matching lists would still be
    // stuck if the shelf or the machine expected another box type than the bay delivers.
    EXPECT_EQ(shelf->TypeLimiter(), bay->InputBoxType());
    EXPECT_EQ(machine->InputBoxType(), bay->InputBoxType());
}

}  // namespace
}  // namespace game::machines_test
