/*
 * Drives a reception worker through its whole round: pick a pile, fetch what the desk's order asks
 * for, bring it back, bin what is no longer wanted, and ask for help when the desk is full. The
 * fixture builds one desk, one machine and one bin, and Hire passes a new worker through
 * Initialize, Upgrade and SetZoneInfo in that order. Tests then change the order or the piles, let
 * a decision run, and read the worker's state and destination. Most hand-overs are called
 * directly, while the last test uses the real template, walking and collider contact.
 */
#include "hangar/reception_worker.h"

#include <optional>

#include "hangar/hangar_data.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "platform/scene/resources.h"
#include "workers_fixture.h"

namespace game::workers_test {
namespace {

using State = ReceptionWorker::ReceptionWorkerState;
// The fixture's machines put out only A, so an order line for B is one the worker has no pile to
// fetch from.
constexpr BoxType A = BoxType::Blue;
constexpr BoxType B = BoxType::Pink;

// A desk at the origin with its worker point behind it, a transformator of A with one output pile, a
// trash bin, and the zone collections the worker is handed.
struct ReceptionWorkerTest : WorkersWorld {
    HangarReception* desk = nullptr;
    HangarTransformator* machine = nullptr;
    PileOfBoxes* output = nullptr;
    Utilizer* bin = nullptr;
    // Workers are given the address of this map and of the bin list, not copies, so both must
    // outlive the hired worker and later edits reach it.
    WorkerControllerBase::ItemsByType opened;
    WorkerControllerBase::TrashbinList bins;

    // The base set-up comes first because it creates the data hub that UseHelpPopupData writes to
    // and registers the components added below it.
    void SetUp() override {
        WorkersWorld::SetUp();
        UseHelpPopupData();
        desk = MakeDesk("Desk", {0, 0, 0});
        machine = MakeTransformator("Unpacker", {8, 0, 0}, A);
        output = machine->boxesSpawnPoints.front().Get();
        bin = MakeBin("Bin", {-6, 0, 0});
        opened[UpgradeItemType::Transformator].emplace_back(machine);
        bins.emplace_back(bin);
    }

    // The worker point lies 2 units behind the desk on z. Hire starts its worker at the same
    // offset, so a new worker already stands at its place.
    HangarReception* MakeDesk(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* reception = go->AddComponent<HangarReception>();
        reception->itemType = UpgradeItemType::Reception;
        engine::GameObject* point = engine::GameObject::Create("WorkerPoint", go->transform());
        point->transform()->SetPosition(at + engine::Vector3(0, 0, -2));
        reception->workerTargetPoint = point->transform();
        return reception;
    }
    HangarTransformator* MakeTransformator(const std::string& name, const engine::Vector3& at, BoxType output) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<HangarTransformator>();
        t->SetEnabled(false);  // only its piles and types matter here
        t->itemType = UpgradeItemType::Transformator;
        t->outputBoxType = output;
        t->boxesSpawnPoints.emplace_back(MakePile(name + "Output", at + engine::Vector3(0, 0, 2)));
        return t;
    }
    static HangarReception::Order Order(std::initializer_list<std::pair<BoxType, int>> lines) {
        HangarReception::Order order;
        // The helper takes kind first, but an order line is braced count first, hence the swap:
        // {A, 3} becomes {3, A}.
        for (const auto& [type, count] : lines) order.push_back({count, type});
        return order;
    }

    struct Hired {
        WorkerParts parts;
        ReceptionWorker* worker = nullptr;
    };
    // Initialize must run first, since it gives the manager the controller that the cast below
    // reads. An order set before the call has already been acted on when Hire returns, so tests
    // can check the chosen state without running a frame; with no order the state is still None.
    // Without a bin list of its own the worker gets the fixture's.
    Hired Hire(HangarReception* at, int maxBoxes, const WorkerControllerBase::TrashbinList* zoneBins = nullptr) {
        Hired h;
        h.parts = MakeWorker(at->transform()->position() + engine::Vector3(0, 0, -2));
        h.parts.manager->Initialize(at);
        const WorkerUpgrader::WorkerData step = Step(6, maxBoxes);
        h.parts.manager->Upgrade(&step, 1);
        h.worker = dynamic_cast<ReceptionWorker*>(h.parts.manager->Controller());
        h.parts.manager->SetZoneInfo(&opened, zoneBins ? zoneBins : &bins);
        return h;
    }
    // A tenth of a second is two 0.05 s frames, the length of one decision period.
    void Decide() { world.Step(0.1f); }
    // Runs the output pile's hand-over into the worker's stack, as their contact does, and ends the
    // contact (the worker walks away).
    void HandOver(PileOfBoxes* from, const Hired& h) {
        // These piles have no colliders, so the contact is played by hand: start the transfer,
        // wait, then end it on both sides. The 1.5 s wait leaves ample room for the 0.2 s flights
        // and 0.05 s delays set in the fixture.
        from->TryGiveBoxes(h.parts.stack);
        world.Step(1.5f);
        from->OnExitPileTrigger(h.parts.stack);
        h.parts.stack->OnExitPileTrigger(from);
    }
};

TEST_F(ReceptionWorkerTest, FetchesExactlyWhatTheOrderWantsInAsManyTripsAsItsStackNeeds) {
    struct Case {
        int maxBoxes;
        std::vector<int> trips;
    };
    // Three boxes are ordered. A stack of 4 brings them in one trip of 3, so it leaves before it
    // is full; a stack of 2 needs trips of 2 and 1.
    for (const Case& c : {Case{4, {3}}, Case{2, {2, 1}}}) {
        Fill(output, {A, A, A, A, A});
        desk->SetOrder(Order({{A, 3}}));
        Hired h = Hire(desk, c.maxBoxes);
        int wanted = 3;
        for (int carried : c.trips) {
            ASSERT_EQ(h.worker->currentWorkerState, State::CollectBoxesType) << "max " << c.maxBoxes;
            EXPECT_EQ(h.worker->destinationTarget, output->transform()->position());
            HandOver(output, h);
            EXPECT_EQ(h.parts.stack->CurrentBoxesCount(), carried) << "max " << c.maxBoxes;
            EXPECT_EQ(h.worker->currentWorkerState, State::GiveOrderToClient);
            EXPECT_EQ(h.worker->destinationTarget, desk->WorkerTargetPoint()->position());
            // The customer takes the boxes and lowers its order.
            wanted -= carried;
            // With a stack of 2 the first trip lowers the order from 3 to 1, which sends the
            // worker out again. The second brings it to 0, and the order is then cleared rather
            // than left with a zero line, so the worker waits for a new customer.
            Empty(h.parts.stack);
            desk->SetOrder(wanted > 0 ? std::optional(Order({{A, wanted}})) : std::nullopt);
            Decide();
        }
        EXPECT_EQ(h.worker->currentWorkerState, State::WaitForNewCustomer);
        // Five boxes minus the three ordered: nothing extra was taken in either case.
        EXPECT_EQ(output->CurrentBoxesCount(), 2);
        engine::DestroyImmediate(h.parts.root);
        Empty(output);
    }
}

TEST_F(ReceptionWorkerTest, BoxesNoLongerOrderedGoToTheNearestBinThenTheWorkerWalksBack) {
    MakeBin("FarBin", {-20, 0, 0});
    desk->SetOrder(Order({{A, 1}, {B, 2}}));
    Hired h = Hire(desk, 3);
    Fill(h.parts.stack, {A});
    // The state is set after Fill, so whatever the count change did to it is overridden and the
    // worker counts as bringing its box to the desk.
    h.worker->currentWorkerState = State::GiveOrderToClient;
    // The player hands the customer its last A.
    desk->SetOrder(Order({{A, 0}, {B, 2}}));
    // The A line is still in the order but wants 0, so the carried A has no taker, while the open
    // B line does not keep it from being thrown away.
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, State::ThrowBoxes);
    EXPECT_EQ(h.worker->destinationTarget, bin->transform()->position());
    // Emptying the stack stands in for the bin taking the box. B is still ordered but no pile has
    // it, so the next decision leads back to the desk.
    Empty(h.parts.stack);
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, State::ReturnToReception);
    EXPECT_EQ(h.worker->destinationTarget, desk->WorkerTargetPoint()->position());
}

TEST_F(ReceptionWorkerTest, FullDeskShowsTheHelpBubbleUntilACustomerOrders) {
    // Full by the money limit (remote receptionsLimit 1) or forced by the tutorial.
    for (bool byLimit : {true, false}) {
        Hired h = Hire(desk, 3);
        if (byLimit) {
            // A reward equal to the capacity, 100 against 100, already counts as full.
            desk->currentCapacity = 100;
            desk->SetMoneyReward(100);
        } else {
            desk->isForcelyFilled = true;
        }
        ASSERT_TRUE(desk->IsMaxCapacityReached());
        Decide();
        EXPECT_EQ(h.worker->currentWorkerState, State::AskForHelp) << byLimit;
        ASSERT_TRUE(h.worker->helpPopup);
        EXPECT_EQ(h.worker->helpPopup->transform()->parent(), h.parts.root->transform());
        // The bubble is a child of the worker's root, so an unchanged child count after another
        // decision shows that no second one was made.
        const size_t children = h.parts.root->transform()->childCount();
        Decide();
        EXPECT_EQ(h.parts.root->transform()->childCount(), children) << "one bubble only";

        // The money is collected, the waiting customer orders.
        desk->SetMoneyReward(0);
        // Both causes are cleared in either pass, because the desk is shared and the worker must
        // find it free again.
        desk->isForcelyFilled = false;
        Fill(output, {A});
        desk->SetOrder(Order({{A, 1}}));
        // The desk is free, ordered from and supplied by now, yet the worker keeps asking. No
        // frame runs before the check, so it is the event for another desk that must be ignored.
        HangarHub().SendCustomerToReception(MakeDesk("OtherDesk", {20, 0, 0}));
        EXPECT_EQ(h.worker->currentWorkerState, State::AskForHelp) << "another desk's customer";
        HangarHub().SendCustomerToReception(desk);
        world.Frame();
        EXPECT_FALSE(h.worker->helpPopup);
        EXPECT_EQ(h.worker->currentWorkerState, State::CollectBoxesType);
        engine::DestroyImmediate(h.parts.root);
        Empty(output);
        desk->SetOrder(std::nullopt);
    }
}

TEST_F(ReceptionWorkerTest, NothingToFetchKeepsTheWorkerAtItsPlaceCheckingAgain) {
    desk->SetOrder(Order({{A, 2}}));
    Hired h = Hire(desk, 3);
    EXPECT_EQ(h.worker->currentWorkerState, State::ReturnToReception);
    world.Step(1);
    EXPECT_EQ(h.worker->currentWorkerState, State::ReturnToReception);
    EXPECT_LT(Flat(h.parts.root->transform()->position(), desk->WorkerTargetPoint()->position()), 0.3f);
    Fill(output, {A});
    // A quarter of a second spans more than one decision period, enough for the waiting worker to
    // notice the new box without any event.
    world.Step(0.25f);
    EXPECT_EQ(h.worker->currentWorkerState, State::CollectBoxesType);
}

TEST_F(ReceptionWorkerTest, APileOrMachineGoneMidWalkSendsTheWorkerBackToChoosing) {
    for (bool machineGoes : {false, true}) {
        // The second machine's pile is empty at hire, so the first choice can only be the
        // fixture's output pile.
        HangarTransformator* other = MakeTransformator("Other", {-8, 0, 6}, A);
        opened[UpgradeItemType::Transformator].emplace_back(other);
        Fill(output, {A, A});
        desk->SetOrder(Order({{A, 2}}));
        Hired h = Hire(desk, 3);
        ASSERT_EQ(h.worker->targetPile.Get(), output);
        // The output pile is not a child of the machine. Destroying the machine therefore leaves a
        // filled pile behind, and the worker must still give it up.
        if (machineGoes) engine::DestroyImmediate(machine->gameObject());
        else engine::DestroyImmediate(output->gameObject());
        Decide();
        // Nothing else has output: back at the desk, not stuck walking to nothing.
        EXPECT_EQ(h.worker->currentWorkerState, State::ReturnToReception) << machineGoes;
        Fill(other->boxesSpawnPoints.front().Get(), {A});
        world.Step(0.3f);
        EXPECT_EQ(h.worker->currentTargetTransformator.Get(), other);
        EXPECT_EQ(h.worker->currentWorkerState, State::CollectBoxesType);
        engine::DestroyImmediate(h.parts.root);
        // Only the first pass needs repair. The extra machine was added last, so pop_back removes
        // its entry, and the fixture's machine gets a new pile because both its old reference and
        // the raw output pointer refer to a destroyed one.
        if (!machineGoes) {
            engine::DestroyImmediate(other->gameObject());
            opened[UpgradeItemType::Transformator].pop_back();
            machine->boxesSpawnPoints = {engine::Ref<PileOfBoxes>(MakePile("NewOutput", {8, 0, 2}))};
            output = machine->boxesSpawnPoints.front().Get();
        }
    }
}

TEST_F(ReceptionWorkerTest, CountChangesWithoutAChosenMachineOnlyRecordTheCount) {
    Hired h = Hire(desk, 3);
    ASSERT_FALSE(h.worker->currentTargetTransformator);
    // The boxes arrive without an order or a chosen machine, so the change of count must not start
    // a delivery.
    Fill(h.parts.stack, {A, A});
    EXPECT_EQ(h.worker->previousBoxesAmount, 2);
    EXPECT_TRUE(h.worker->currentOrder.empty());
    EXPECT_EQ(h.worker->currentWorkerState, State::None);
}

TEST_F(ReceptionWorkerTest, AZoneWithoutABinStopsOnlyThatWorkerWithTheError) {
    const WorkerControllerBase::TrashbinList none;
    HangarReception* second = MakeDesk("SecondDesk", {0, 0, 10});
    desk->SetOrder(Order({{B, 1}}));
    // Both workers share an empty bin list. Only the first will carry a box its desk does not
    // want, an A against an order for B, so only that one needs a bin.
    Hired stopped = Hire(desk, 3, &none);
    Hired working = Hire(second, 3, &none);
    Fill(stopped.parts.stack, {A});
    HangarHub().SendCustomerToReception(desk);
    EXPECT_TRUE(world.LoggedError("No trash bin for Desk"));
    EXPECT_FALSE(stopped.worker->enabled());

    Fill(output, {A});
    second->SetOrder(Order({{A, 1}}));
    HangarHub().SendCustomerToReception(second);
    world.Step(0.3f);
    EXPECT_TRUE(working.worker->enabled());
    EXPECT_EQ(working.worker->currentWorkerState, State::CollectBoxesType);
}

}  // namespace
}  // namespace game::workers_test

namespace game::workers_test {
namespace {

// The template worker walks on the floor and takes its boxes by contact with the output pile.
TEST_F(ReceptionWorkerTest, TemplateWorkerWalksToThePileTakesTheOrderByContactAndComesBack) {
    engine::GameObject* pileObject = output->gameObject();
    pileObject->SetLayer(engine::Layers::NameToLayer("PileCollidable"));
    auto* trigger = pileObject->AddComponent<engine::BoxCollider>();
    // Together with the layer, this gives the pile something the walking worker can touch. The box
    // is 1 unit high and centred at 0.5, so it stands on the floor, whose top is at height 0.
    trigger->isTrigger = true;
    trigger->size = {1, 1, 1};
    trigger->center = {0, 0.5f, 0};
    output->pileCollider = trigger;
    Fill(output, {A, A, A, A, A});
    desk->SetOrder(Order({{A, 3}}));

    engine::GameObject* root =
        engine::Instantiate(engine::Resources::Load("Prefabs/Hangar/Workers/WorkerSimple"), desk->transform());
    auto* manager = root->GetComponent<WorkerManager>();
    manager->Initialize(desk);
    const WorkerUpgrader::WorkerData step = Step(4, 4);
    manager->Upgrade(&step, 1);
    manager->SetZoneInfo(&opened, &bins);
    auto* worker = dynamic_cast<ReceptionWorker*>(manager->Controller());
    ASSERT_NE(worker, nullptr);
    // The root was created under the desk, yet it is at the worker point before any frame has run.
    EXPECT_LT(Flat(root->transform()->position(), desk->WorkerTargetPoint()->position()), 0.1f);
    ASSERT_EQ(worker->currentWorkerState, State::CollectBoxesType);

    bool collected = false;
    // At most 400 frames, or 20 s. The way from the worker point to the pile is about 9 units, a
    // little over 2 s at speed 4, so running out means the worker is stuck.
    for (int i = 0; i < 400 && !collected; ++i) {
        world.Frame();
        collected = worker->currentWorkerState == State::GiveOrderToClient;
    }
    ASSERT_TRUE(collected) << "never filled its stack at the pile";
    world.Step(6);
    EXPECT_EQ(worker->Stack()->CurrentBoxesCount(), 3);
    EXPECT_EQ(output->CurrentBoxesCount(), 2);
    EXPECT_LT(Flat(root->transform()->position(), desk->WorkerTargetPoint()->position()), 0.6f);
}

}  // namespace
}  // namespace game::workers_test
