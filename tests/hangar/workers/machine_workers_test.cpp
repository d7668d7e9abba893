/*
 * Tests the two workers that carry boxes around machines: the feeder, which brings boxes to a
 * transformator, and the stacker, which moves them from an unloading bay to shelves. Helpers build
 * small machines, list shelves and bays in a shared map, and hire a worker whose first decision is
 * made as it receives that map. Tests then change box counts or destroy objects, step the world
 * briefly and check the worker's state, target and destination. Machines do not run their own
 * cycles, so a test plays their part by filling and emptying holders itself. The order matters:
 * items are placed before the worker is hired.
 */
#include "character/box_targets.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_shelf.h"
#include "hangar/hangar_transformator.h"
#include "hangar/transformator_worker.h"
#include "hangar/unloading_area.h"
#include "hangar/unloading_zone_worker.h"
#include "workers_fixture.h"

namespace game::workers_test {
namespace {

using Feed = TransformatorWorker::TransformatorWorkerState;
using Stack = UnloadingZoneWorker::UnloadingWorkerState;
// Machines, bays and shelves handle this type unless a test says otherwise; the other constant
// serves as the wrong kind that a worker must ignore or throw away.
constexpr BoxType A = BoxType::Blue;
constexpr BoxType B = BoxType::Pink;

// Machines built with only what the workers read; their own cycles are switched off.
struct MachineWorkersTest : WorkersWorld {
    // MakeShelf and MakeBay add to this map, and Hire passes its address to the worker. Whatever
    // the worker should consider at its first choice has to be here before Hire.
    WorkerControllerBase::ItemsByType opened;
    WorkerControllerBase::TrashbinList bins;

    void SetUp() override {
        WorkersWorld::SetUp();
        UseHelpPopupData();
    }

    // The point is parented first and positioned afterwards; callers pass a full position with the
    // machine's own already added in, not an offset.
    static engine::Transform* Point(engine::GameObject* parent, const std::string& name, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Input capacity `capacity` holding `held` boxes of A.
    HangarTransformator* MakeTransformator(const engine::Vector3& at, int capacity, int held) {
        engine::GameObject* go = engine::GameObject::Create("Unpacker");
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<HangarTransformator>();
        t->SetEnabled(false);
        t->itemType = UpgradeItemType::Transformator;
        t->inputBoxType = A;
        t->outputBoxType = BoxType::Default;
        engine::GameObject* input = engine::GameObject::Create("Input", go->transform());
        auto* holder = input->AddComponent<BoxesTargetWithBoxesSorting>();
        holder->boxesFlightRoot = input->transform();
        holder->canAddFromTypes = AllRoles();
        t->input = holder;
        t->boxAddRoot = Point(go, "InputArea", at + engine::Vector3(-1.5f, 0, 0));
        t->workerTargetPoint = Point(go, "WorkerPoint", at + engine::Vector3(0, 0, -2));
        HangarTransformator::TransformatorData d;
        // The feeder's need comes from this capacity less what the input holds, so capacity 10
        // with 7 held leaves 3 to fetch.
        d.inputZoneCapacity = capacity;
        t->currentData = d;
        Fill(holder, std::vector<BoxType>(size_t(held), A));
        // Unlike shelves and bays, the machine is not added to the opened map: tests pass it to
        // the worker directly as the item it serves.
        return t;
    }
    // Also registers the shelf in the opened map, so merely making one offers it to workers hired
    // afterwards. Tests that loop over cases clear the map between passes for that reason.
    HangarShelf* MakeShelf(const std::string& name, const engine::Vector3& at, int capacity, int held,
                           BoxType type = A) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* shelf = go->AddComponent<HangarShelf>();
        shelf->itemType = UpgradeItemType::Shelf;
        engine::GameObject* holderObject = engine::GameObject::Create("Boxes", go->transform());
        auto* holder = holderObject->AddComponent<BoxesTartegWithPointsForBoxes>();
        holder->boxesFlightRoot = holderObject->transform();
        holder->canAddFromTypes = AllRoles();
        holder->canGiveToTypes = AllRoles();
        // Limits the holder to one type before it is filled, which is what lets a test place a
        // shelf of another kind beside a matching one.
        holder->SetTypeLimiter(type);
        shelf->boxesHolder = holder;
        shelf->targetGivePoint = Point(go, "GivePoint", at + engine::Vector3(0, 0, -1));
        HangarShelf::ShelfData d;
        d.capacity = capacity;
        shelf->data = d;
        Fill(holder, std::vector<BoxType>(size_t(held), type));
        opened[UpgradeItemType::Shelf].emplace_back(shelf);
        return shelf;
    }
    // Builds a bay with a single pile one unit to its side and a waiting point two units in front,
    // then registers it in the opened map. The bay is disabled, so the pile changes only when a
    // worker or the test touches it.
    UnloadingArea* MakeBay(const std::string& name, const engine::Vector3& at, int boxes) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* bay = go->AddComponent<UnloadingArea>();
        bay->SetEnabled(false);
        bay->itemType = UpgradeItemType::UnloadingArea;
        bay->inputBoxType = A;
        PileOfBoxes* pile = MakePile(name + "Pile", at + engine::Vector3(1, 0, 0));
        bay->boxesSpawnPoints.emplace_back(pile);
        bay->workerTargetPoint = Point(go, "WorkerPoint", at + engine::Vector3(0, 0, -2));
        Fill(pile, std::vector<BoxType>(size_t(boxes), A));
        opened[UpgradeItemType::UnloadingArea].emplace_back(bay);
        return bay;
    }
    static PileOfBoxes* PileOf(UnloadingArea* bay) { return bay->boxesSpawnPoints.front().Get(); }
    static BoxesHolderBase* HolderOf(HangarShelf* shelf) { return shelf->boxesHolder.Get(); }

    template <typename T>
    struct Hired {
        WorkerParts parts;
        // Comes from a dynamic cast, so it is null if the item's type led the manager to a
        // controller of another class.
        T* worker = nullptr;
    };
    // The manager gets its item, then its upgrade with speed and box limit, and the zone lists
    // last. The worker chooses its first task once it has the lists, so tests check its state
    // right after this returns, without stepping. Passing zoneBins replaces the fixture's own
    // bins.
    template <typename T>
    Hired<T> Hire(UpgradableItem* item, int maxBoxes, const WorkerControllerBase::TrashbinList* zoneBins = nullptr) {
        Hired<T> h;
        h.parts = MakeWorker(item->transform()->position() + engine::Vector3(0, 0, -2));
        h.parts.manager->Initialize(item);
        const WorkerUpgrader::WorkerData step = Step(6, maxBoxes);
        h.parts.manager->Upgrade(&step, 1);
        h.worker = dynamic_cast<T*>(h.parts.manager->Controller());
        h.parts.manager->SetZoneInfo(&opened, zoneBins ? zoneBins : &bins);
        return h;
    }
    // A tenth of a second is enough for the worker to look at its surroundings again and change
    // state, but too short for a long walk.
    void Decide() { world.Step(0.1f); }
    // A hand-over from `from` into the worker's stack by their contact, ended by the worker leaving.
    void HandOver(BoxesHolderBase* from, BoxesHolderBase* to) {
        from->TryGiveBoxes(to);
        // Gives the boxes time to fly across before contact is broken on both sides.
        world.Step(2);
        from->OnExitPileTrigger(to);
        to->OnExitPileTrigger(from);
    }
};

// ---- the feeder ----

TEST_F(MachineWorkersTest, FeederFetchesOnlyWhatTheMachineStillNeeds) {
    // The machine lacks 10 - 7 = 3 boxes. The worker could carry 5 and the shelf holds 6, yet it
    // must take just 3, or the surplus would have nowhere to go.
    HangarTransformator* machine = MakeTransformator({0, 0, 0}, 10, 7);
    HangarShelf* shelf = MakeShelf("Shelf", {8, 0, 0}, 20, 6);
    auto h = Hire<TransformatorWorker>(machine, 5);
    ASSERT_EQ(h.worker->currentWorkerState, Feed::CollectBoxesType);
    EXPECT_EQ(h.worker->nearestShelf.Get(), shelf);
    EXPECT_EQ(h.worker->destinationTarget, shelf->TargetGivePoint()->position());

    HandOver(HolderOf(shelf), h.parts.stack);
    EXPECT_EQ(h.parts.stack->CurrentBoxesCount(), 3);
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::PlaceBoxesInTransformator);
    EXPECT_EQ(h.worker->destinationTarget, machine->InputAreaRoot()->position());

    // The input takes them: the machine is full, the feeder waits.
    Empty(h.parts.stack);
    // The transfer is played by hand: 7 held plus these 3 reaches the capacity of 10.
    Fill(machine->input.Get(), {A, A, A});
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::WaitForTransformatorIsEmpty);
    // The machine works its input off: back to choosing, which sends it to the shelf again.
    Empty(machine->input.Get());
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::CollectBoxesType);
    EXPECT_EQ(h.worker->nearestShelf.Get(), shelf);
}

TEST_F(MachineWorkersTest, FeederSearchesShelvesFirstWithinTheMachineSources) {
    enum class Sources { Any, BayOnly, Neither };
    struct Case {
        Sources sources;
        Feed state;
        bool toShelf;
    };
    // The shelf at 15 wins over the bay at 3 because shelves are searched first, distance
    // notwithstanding. The shelf at 1 is nearest of all but holds the wrong type. When sources are
    // restricted to the bay, the worker goes to its pile.
    for (const Case& c :
         {Case{Sources::Any, Feed::CollectBoxesType, true}, Case{Sources::BayOnly, Feed::CollectBoxesType, false},
          Case{Sources::Neither, Feed::ReturnToTransformator, false}}) {
        // Drops the entries of the previous pass, whose bay and shelf have been destroyed.
        opened.clear();
        HangarTransformator* machine = MakeTransformator({0, 0, 0}, 10, 0);
        UnloadingArea* bay = MakeBay("Bay", {3, 0, 0}, 4);
        HangarShelf* shelf = MakeShelf("Shelf", {15, 0, 0}, 10, 4);
        MakeShelf("OtherKind", {1, 0, 0}, 10, 4, B);
        if (c.sources != Sources::Any) {
            // With this flag set and the source list left empty, no source is allowed at all,
            // which is the Neither case: the worker just returns to the machine.
            machine->customSources = true;
            if (c.sources == Sources::BayOnly) machine->possibleBoxSources = {engine::Ref<UpgradableItem>(bay)};
        }
        auto h = Hire<TransformatorWorker>(machine, 5);
        EXPECT_EQ(h.worker->currentWorkerState, c.state) << int(c.sources);
        if (c.toShelf) {
            EXPECT_EQ(h.worker->nearestShelf.Get(), shelf);
            EXPECT_EQ(h.worker->destinationTarget, shelf->TargetGivePoint()->position());
        } else if (c.state == Feed::CollectBoxesType) {
            EXPECT_EQ(h.worker->nearestArea.Get(), bay);
            EXPECT_EQ(h.worker->targetPile.Get(), PileOf(bay));
        } else {
            EXPECT_EQ(h.worker->destinationTarget, machine->WorkerTargetPoint()->position());
        }
        // The worker is destroyed first, before the machine and the sources it refers to.
        for (auto* go : {h.parts.root, machine->gameObject(), bay->gameObject(), shelf->gameObject()})
            engine::DestroyImmediate(go);
    }
}

TEST_F(MachineWorkersTest, FeederAsksForHelpDuringAFireAndResumesAfterIt) {
    HangarTransformator* machine = MakeTransformator({0, 0, 0}, 10, 0);
    MakeBay("Bay", {6, 0, 0}, 4);
    auto h = Hire<TransformatorWorker>(machine, 5);
    ASSERT_EQ(h.worker->currentWorkerState, Feed::CollectBoxesType);

    h.worker->AskForHelp();
    // The second call must not record AskForHelp as the last state, or ReturnToWork would put the
    // worker straight back into asking.
    h.worker->AskForHelp();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::AskForHelp);
    EXPECT_EQ(h.worker->lastWorkerState, Feed::CollectBoxesType) << "a second alarm keeps the state";
    ASSERT_TRUE(h.worker->helpPopup);
    // No decisions while asking: even an emptied source changes nothing.
    Empty(h.worker->targetPile.Get());
    world.Step(0.5f);
    EXPECT_EQ(h.worker->currentWorkerState, Feed::AskForHelp);

    h.worker->ReturnToWork();
    // The saved state comes back at once without a new choice; only the next decision notices that
    // the pile was emptied in the meantime.
    EXPECT_EQ(h.worker->currentWorkerState, Feed::CollectBoxesType);
    Decide();
    EXPECT_FALSE(h.worker->helpPopup);
    EXPECT_EQ(h.worker->currentWorkerState, Feed::ReturnToTransformator) << "the emptied source is seen again";
    h.worker->ReturnToWork();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::ReturnToTransformator) << "no fire, nothing to restore";
}

TEST_F(MachineWorkersTest, FeederThrowsWrongBoxesAndStopsAloneWithoutABin) {
    for (bool withBin : {true, false}) {
        HangarTransformator* machine = MakeTransformator({0, 0, 0}, 10, 0);
        // The worker receives the address of this list, so it has to stay alive until the worker
        // is destroyed at the end of the pass.
        const WorkerControllerBase::TrashbinList none;
        Utilizer* bin = withBin ? MakeBin("Bin", {-5, 0, 0}) : nullptr;
        if (bin) bins = {engine::Ref<Utilizer>(bin)};
        // Hire is not used here because the wrong box must be on the stack before the zone lists
        // arrive, when the first decision is made.
        WorkerParts parts = MakeWorker({0, 0, -2});
        parts.manager->Initialize(machine);
        const WorkerUpgrader::WorkerData step = Step(6, 3);
        parts.manager->Upgrade(&step, 1);
        Fill(parts.stack, {B});
        parts.manager->SetZoneInfo(&opened, withBin ? &bins : &none);
        auto* worker = dynamic_cast<TransformatorWorker*>(parts.manager->Controller());
        if (withBin) {
            EXPECT_EQ(worker->currentWorkerState, Feed::ThrowBoxes);
            EXPECT_EQ(worker->destinationTarget, bin->transform()->position());
            Empty(parts.stack);
            Decide();
            // Nothing is registered as a source in this test, so once its hands are empty the
            // worker can only go back to the machine.
            EXPECT_EQ(worker->currentWorkerState, Feed::ReturnToTransformator);
        } else {
            EXPECT_TRUE(world.LoggedError("No trash bin for Unpacker"));
            EXPECT_FALSE(worker->enabled());
            // Lets time run on after the worker has switched itself off, to show that it stays
            // quiet without a bin.
            world.Step(0.5f);
        }
        engine::DestroyImmediate(parts.root);
        engine::DestroyImmediate(machine->gameObject());
    }
}

TEST_F(MachineWorkersTest, FeederWhoseShelfGoesMidWalkChoosesAgain) {
    HangarTransformator* machine = MakeTransformator({0, 0, 0}, 10, 0);
    HangarShelf* shelf = MakeShelf("Shelf", {8, 0, 0}, 10, 4);
    UnloadingArea* bay = MakeBay("Bay", {-8, 0, 0}, 4);
    auto h = Hire<TransformatorWorker>(machine, 5);
    ASSERT_EQ(h.worker->nearestShelf.Get(), shelf);
    // The worker still refers to the shelf when it goes. Its state has the same value before and
    // after, so the nearest area is what proves that a new choice was made.
    engine::DestroyImmediate(shelf->gameObject());
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::CollectBoxesType);
    EXPECT_EQ(h.worker->nearestArea.Get(), bay);
}

TEST_F(MachineWorkersTest, FeederBackAtAFullMachineWaitsTurningSlightlyTowardItsInput) {
    HangarTransformator* machine = MakeTransformator({0, 0, 0}, 10, 0);
    auto h = Hire<TransformatorWorker>(machine, 5);
    ASSERT_EQ(h.worker->currentWorkerState, Feed::ReturnToTransformator);
    world.Step(0.5f);
    ASSERT_EQ(h.worker->currentWorkerState, Feed::ReturnToTransformator) << "nothing to fetch: it re-checks";
    // Stops the navigation agent from turning the body, so the only rotation left to measure is
    // the worker's own small turn from a known start.
    h.parts.agent->updateRotation = false;
    h.parts.root->transform()->SetRotation(engine::Math::Identity());
    Fill(machine->input.Get(), std::vector<BoxType>(10, A));
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Feed::WaitForTransformatorIsEmpty);
    // The input point lies to the worker's left and ahead: it turns 5 % of the angle, once.
    const engine::Vector3 toInput = machine->InputAreaRoot()->position() - h.parts.root->transform()->position();
    // Height is dropped so the angle lies in the ground plane. With the worker at (0, 0, -2) and
    // the input at (-1.5, 0, 0) the offset is (-1.5, 2), about 37 degrees, and 5 % of that is
    // roughly 1.8.
    const float full =
        engine::Math::QuatAngle(engine::Math::Identity(), engine::Math::LookRotation({toInput.x, 0, toInput.z}));
    EXPECT_NEAR(engine::Math::QuatAngle(engine::Math::Identity(), h.parts.root->transform()->rotation()), full * 0.05f,
                0.05f);
    // Several more decisions pass in this time; a turn repeated at each of them would push the
    // angle beyond the tolerance.
    world.Step(0.5f);
    EXPECT_NEAR(engine::Math::QuatAngle(engine::Math::Identity(), h.parts.root->transform()->rotation()), full * 0.05f,
                0.05f);
}

// ---- the stacker ----

TEST_F(MachineWorkersTest, StackerFillsAShelfThenMovesOnToTheNextAllowedOne) {
    // The first shelf has 10 - 7 = 3 free places, so the worker takes 3 of the 6 boxes although it
    // could carry 5. The second shelf is empty but farther away, and is left until the first is
    // full.
    UnloadingArea* bay = MakeBay("Bay", {0, 0, 0}, 6);
    HangarShelf* first = MakeShelf("First", {4, 0, 0}, 10, 7);
    HangarShelf* next = MakeShelf("Next", {10, 0, 0}, 10, 0);
    auto h = Hire<UnloadingZoneWorker>(bay, 5);
    ASSERT_EQ(h.worker->targetShelf.Get(), first);
    ASSERT_EQ(h.worker->currentWorkerState, Stack::CollectingBoxes);
    EXPECT_EQ(h.worker->destinationTarget, PileOf(bay)->transform()->position());

    HandOver(PileOf(bay), h.parts.stack);
    EXPECT_EQ(h.parts.stack->CurrentBoxesCount(), 3);
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Stack::GiveBoxesToShelf);
    EXPECT_EQ(h.worker->destinationTarget, first->TargetGivePoint()->position());

    // The shelf takes them and is full: back to the bay, then on to the next shelf.
    Empty(h.parts.stack);
    Fill(HolderOf(first), {A, A, A});
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Stack::ReturnToWaitPoint);
    // Long enough to walk back to the bay and decide there. The full shelf no longer qualifies, so
    // the next one becomes the target, and the 3 boxes left in the pile give it something to
    // collect.
    world.Step(4);
    EXPECT_EQ(h.worker->targetShelf.Get(), next);
    EXPECT_EQ(h.worker->currentWorkerState, Stack::CollectingBoxes);
}

TEST_F(MachineWorkersTest, StackerTakesOnlyItsBayTypeFromPilesAndGivesOnlyToShelves) {
    UnloadingArea* bay = MakeBay("Bay", {0, 0, 0}, 2);
    MakeShelf("Shelf", {4, 0, 0}, 10, 0);
    auto h = Hire<UnloadingZoneWorker>(bay, 5);
    // These limits are set up by hiring alone; no time passes before they are checked. The type
    // comes from the bay, so the same kind of worker at another bay would carry that bay's boxes.
    EXPECT_EQ(h.parts.stack->TypeLimiter(), A);
    EXPECT_EQ(h.parts.stack->BoxHolderType(), BoxHolderType::ShelfWorker);
    EXPECT_EQ(h.parts.stack->canAddFromTypes, std::vector<BoxHolderType>{BoxHolderType::Pile});
    EXPECT_EQ(h.parts.stack->canGiveToTypes, std::vector<BoxHolderType>{BoxHolderType::Shelf});
    EXPECT_TRUE(h.parts.stack->AddBoxCondition(A));
    EXPECT_FALSE(h.parts.stack->AddBoxCondition(B));
}

TEST_F(MachineWorkersTest, StackerServesOnlyTheShelvesItsBayMayFill) {
    struct Case {
        bool restricted;
        bool allowFar;
        const char* expected;  // nullptr: no shelf, it waits at the bay
    };
    // Unrestricted, the shelf at 3 is chosen, since the one at 1 already holds 4 of 4. With the
    // restriction on, only the listed shelf at 12 counts, and an empty list allows none, which
    // sends the worker to wait.
    for (const Case& c : {Case{false, false, "Near"}, Case{true, true, "Far"}, Case{true, false, nullptr}}) {
        opened.clear();
        UnloadingArea* bay = MakeBay("Bay", {0, 0, 0}, 2);
        HangarShelf* near = MakeShelf("Near", {3, 0, 0}, 10, 0);
        HangarShelf* far = MakeShelf("Far", {12, 0, 0}, 10, 0);
        MakeShelf("Full", {1, 0, 0}, 4, 4);
        bay->customTargets = c.restricted;
        if (c.allowFar) bay->possibleBoxTargets = {engine::Ref<UpgradableItem>(far)};
        auto h = Hire<UnloadingZoneWorker>(bay, 5);
        if (c.expected) {
            // Stops this test before the next line dereferences an empty target.
            ASSERT_TRUE(h.worker->targetShelf);
            EXPECT_EQ(h.worker->targetShelf->gameObject()->GetName(), c.expected);
        } else {
            EXPECT_FALSE(h.worker->targetShelf);
            EXPECT_EQ(h.worker->currentWorkerState, Stack::ReturnToWaitPoint);
            EXPECT_EQ(h.worker->destinationTarget, bay->WorkerTargetPoint()->position());
        }
        for (auto* go : {h.parts.root, bay->gameObject(), near->gameObject(), far->gameObject()})
            engine::DestroyImmediate(go);
    }
}

TEST_F(MachineWorkersTest, StackerWithAnEmptyBayOrAGonePileWaitsAndChecksAgain) {
    UnloadingArea* bay = MakeBay("Bay", {0, 0, 0}, 2);
    MakeShelf("Shelf", {4, 0, 0}, 10, 0);
    auto h = Hire<UnloadingZoneWorker>(bay, 5);
    ASSERT_EQ(h.worker->currentWorkerState, Stack::CollectingBoxes);
    // The bay's list still has an entry for the destroyed pile, and the worker has to cope with
    // both that entry and its own lost target.
    engine::DestroyImmediate(PileOf(bay)->gameObject());
    Decide();
    EXPECT_EQ(h.worker->currentWorkerState, Stack::ReturnToWaitPoint);
    world.Step(2);
    // Checking again finds nothing, so the worker stays in the waiting state and does not flicker
    // between states.
    EXPECT_EQ(h.worker->currentWorkerState, Stack::ReturnToWaitPoint);
    // A delivery arrives: it goes to collect.
    PileOfBoxes* fresh = MakePile("Fresh", {1, 0, 1});
    // Replaces the whole list, which also removes the entry of the destroyed pile.
    bay->boxesSpawnPoints = {engine::Ref<PileOfBoxes>(fresh)};
    Fill(fresh, {A});
    // No one tells the worker about the delivery; it finds the box through its repeated check
    // while waiting.
    world.Step(0.5f);
    EXPECT_EQ(h.worker->currentWorkerState, Stack::CollectingBoxes);
    EXPECT_EQ(h.worker->targetPile.Get(), fresh);
}

}  // namespace
}  // namespace game::workers_test
