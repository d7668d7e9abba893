/*
 * Checks three kinds of box target: one with fixed points, a shelf that may hold its boxes back,
 * and a customer with an order of kinds. The fixtures build a target and fill holders at once, and
 * each test then starts a transfer through TryGiveBoxes or by asking for landing places. Transfers
 * run over time, so the world has to be stepped before a landing or the end of a run can be
 * checked. The customer fixture also plays the owner of the order, because its handler takes each
 * added box off the open list that the target reads.
 */
#include <algorithm>
#include <vector>

#include "character/box_targets.h"
#include "framework/event_hubs.h"
#include "targets_fixture.h"

namespace game::targets_test {
namespace {

using KindList = std::vector<BoxType>;

// Only points active at the last CheckPoints count. Of the points at x = 0, 1 and 2 the middle one
// is switched off, so boxes go to 0 and 2. Once both are used, each further box lands on the first
// point again instead of being refused.
TEST_F(TargetsTest, PointsTargetPlacesOnActivePointsAndReusesTheFirst) {
    auto* shelf = MakeHolder<BoxesTartegWithPointsForBoxes>("Shelf", BoxHolderType::Shelf);
    EXPECT_EQ(shelf->GetBoxLocalPosition(MakeBox(BoxType::Wheel)), engine::Vector3(0, 0, 0));  // no points

    std::vector<engine::Transform*> points;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* point = engine::GameObject::Create("Point", shelf->BoxesFlightRoot());
        point->transform()->SetLocalPosition({float(i), 0, 0});
        shelf->points.emplace_back(point->transform());
        points.push_back(point->transform());
    }
    points[1]->gameObject()->SetActive(false);
    shelf->CheckPoints();
    ASSERT_EQ(shelf->activePoints.size(), 2u);

    const std::vector<engine::Vector3> expected = {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (const engine::Vector3& at : expected) {
        Box* box = MakeBox(BoxType::Wheel);
        EXPECT_EQ(shelf->GetBoxLocalPosition(box), at);
        // Starting the flight marks the place as used, so the next round asks for a new one.
        shelf->OnBoxStartedFlight(box);
    }

    // The points are checked again when the shelf is disabled and enabled.
    points[1]->gameObject()->SetActive(true);
    // Switching the point's object back on is not enough by itself; the list is rebuilt by the
    // disable and enable, which brings it from two points to three.
    shelf->SetEnabled(false);
    shelf->SetEnabled(true);
    EXPECT_EQ(shelf->activePoints.size(), 3u);
}

// A shelf limited to wheels and stocked with six, which may give to a character or a shelf worker.
struct ShelfTest : TargetsTest {
    ShelfBoxesTarget* shelf = nullptr;

    void SetUp() override {
        TargetsTest::SetUp();
        shelf = MakeHolder<ShelfBoxesTarget>("Shelf", BoxHolderType::Shelf);
        shelf->typeLimiter = BoxType::Wheel;
        shelf->canGiveToTypes = {BoxHolderType::Character, BoxHolderType::ShelfWorker};
        Fill(shelf, KindList(6, BoxType::Wheel));
    }
};

// A character is refused while it carries a kind that the shelf would accept at that moment,
// wherever that kind lies in its stack: two wheels under three pink boxes are enough. Pink alone
// does not hold the shelf back, nor do wheels while the shelf's own condition turns them down. The
// rule does not apply to a shelf worker.
TEST_F(ShelfTest, WaitsWhileTheCharacterStillBringsItsKind) {
    const struct {
        const char* name;
        BoxHolderType role;
        KindList carried;  // bottom first
        bool shelfAccepts;
        bool gives;
    } cases[] = {
        {"brings two wheels under three pink",
         BoxHolderType::Character,
         {BoxType::Wheel, BoxType::Wheel, BoxType::Pink, BoxType::Pink, BoxType::Pink},
         true,
         false},
        {"brings pink only", BoxHolderType::Character, {BoxType::Pink}, true, true},
        {"brings nothing", BoxHolderType::Character, {}, true, true},
        {"shelf takes no wheels now", BoxHolderType::Character, {BoxType::Wheel}, false, true},
        {"a shelf worker is served at once", BoxHolderType::ShelfWorker, {BoxType::Wheel}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxesHolderBase* character = MakeHolder<BoxesHolderBase>("Character", c.role);
        character->canAddFromTypes = {BoxHolderType::Shelf};
        character->AddBoxCondition = [](BoxType) { return true; };
        Fill(character, c.carried);
        // Set anew for every case, as the shelf is shared and its answer decides whether the
        // carried wheels count as a delivery.
        shelf->AddBoxCondition = [&c](BoxType type) { return c.shelfAccepts && type == BoxType::Wheel; };

        EXPECT_EQ(shelf->TryGiveBoxes(character), c.gives);
        if (!c.gives) {
            EXPECT_EQ(Kinds(*character), c.carried);
            // A refusal must leave no run open, or the shelf would stay busy with nothing in
            // flight.
            EXPECT_FALSE(shelf->IsBusy());
            // Listed once, so the per-frame retry offers again once the character carries none.
            shelf->TryGiveBoxes(character);
            EXPECT_EQ(
                std::count(shelf->possibleTargetsForBoxes.begin(), shelf->possibleTargetsForBoxes.end(), character), 1);
        }
        // Both ends are told of the parting and a second passes, because the next case uses the
        // same shelf with a new character.
        shelf->OnExitPileTrigger(character);
        character->OnExitPileTrigger(shelf);
        world.Step(1);
    }
}

// A customer spot that accepts boxes from characters, with a counter of fulfilments and a record
// of the kinds added, in order.
struct CustomerTest : TargetsTest {
    CustomerBoxesTarget* spot = nullptr;
    KindList added;
    int fulfilled = 0;

    void SetUp() override {
        TargetsTest::SetUp();
        spot = MakeHolder<CustomerBoxesTarget>("Customer", BoxHolderType::Customer);
        spot->canAddFromTypes = {BoxHolderType::Character};
        engine::GameObject* zone = engine::GameObject::Create("Zone", spot->transform());
        spot->placementZone = zone->AddComponent<engine::BoxCollider>();
        // With boxes 0.5 wide and deep this zone has room for 2 x 2 = 4 points.
        spot->placementZone->size = {1, 1, 1};
        // The owner: each box taken lowers its order line.
        spot->OnBoxAdded.Subscribe(this, [this](BoxType type) {
            added.push_back(type);
            auto& open = spot->BoxesCountByType;
            // Erases one entry only, so a kind listed twice needs two boxes: {Blue, Blue, Pink}
            // becomes {Blue, Pink} after the first. A kind that is not open leaves the list as it
            // is.
            if (auto it = std::find(open.begin(), open.end(), type); it != open.end()) open.erase(it);
        });
        spot->OnOrderFullfilled.Subscribe(this, [this] { ++fulfilled; });
    }
};

// The giver's stack is listed bottom first, so the search from the top takes Blue, passes Default,
// takes Blue, passes Default and takes Pink. The two Default boxes stay behind in their order.
TEST_F(CustomerTest, TakesTheOpenKindsAndReportsTheFulfilmentOnce) {
    spot->BoxesCountByType = {BoxType::Blue, BoxType::Blue, BoxType::Pink};
    spot->ShouldDestroyBoxes = true;
    BoxesHolderBase* player = Giver(BoxHolderType::Character, {BoxHolderType::Customer},
                                    {BoxType::Pink, BoxType::Default, BoxType::Blue, BoxType::Default, BoxType::Blue});
    std::vector<size_t> pointCounts;
    spot->OnBoxesCountUpdated.Subscribe(this, [&](int) { pointCounts.push_back(spot->spawnPoints.size()); });

    ASSERT_TRUE(player->TryGiveBoxes(spot));
    EXPECT_EQ(added, (KindList{BoxType::Blue}));  // the first box takes off at once
    // The order line is lowered at take-off, not at landing, so two of the three lines are open
    // before the world is stepped.
    EXPECT_EQ(spot->BoxesCountByType.size(), 2u);
    world.Step(3);

    // Every level type searches past the refused default boxes, top first.
    EXPECT_EQ(added, (KindList{BoxType::Blue, BoxType::Blue, BoxType::Pink}));
    EXPECT_EQ(Kinds(*player), (KindList{BoxType::Default, BoxType::Default}));
    // Counted once for the whole order, though three boxes arrived.
    EXPECT_EQ(fulfilled, 1);
    EXPECT_EQ(spot->CurrentBoxesCount(), 0);  // destroyed as they landed
    EXPECT_FALSE(spot->IsBusy());
    EXPECT_FALSE(player->IsBusy());
    // The grid was laid out again at every box (the spot owned none each time), at the same size.
    ASSERT_FALSE(pointCounts.empty());
    for (size_t n : pointCounts) EXPECT_EQ(n, 4u);
}

// Fulfilment waits for the end of the run, not just for the last landing. The run can end by
// itself or by the giver leaving, and either way the order must be reported exactly once.
TEST_F(CustomerTest, FlightsShorterThanTheDelayStillFulfilTheOrder) {
    // The last box lands before the next take-off would end the run and drop the refused boxes.
    const struct {
        const char* name;
        bool leaves;
    } cases[] = {{"the run ends", false}, {"the giver leaves first", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the spot serve both cases, so the count and the order are set back here.
        fulfilled = 0;
        spot->BoxesCountByType = {BoxType::Blue};
        spot->overrideBoxesFlightTime = true;
        // Shorter than the 0.1 stepped below, so the Blue box is down while the Default box still
        // keeps the run open.
        spot->boxFlightTime = 0.05f;
        BoxesHolderBase* player =
            Giver(BoxHolderType::Character, {BoxHolderType::Customer}, {BoxType::Default, BoxType::Blue});
        ASSERT_TRUE(player->TryGiveBoxes(spot));
        world.Step(0.1f);
        EXPECT_EQ(fulfilled, 0);  // landed, the run still going
        if (c.leaves) {
            // Leaving ends the run inside this call, so the fulfilment is reported without another
            // step.
            spot->OnExitPileTrigger(player);
            EXPECT_EQ(fulfilled, 1);
        }
        world.Step(1);
        // Still one: the time that passes after the giver has left must not report the order
        // again.
        EXPECT_EQ(fulfilled, 1);
        EXPECT_EQ(Kinds(*player), (KindList{BoxType::Default}));
        player->OnExitPileTrigger(spot);
        spot->OnExitPileTrigger(player);
    }
}

// ShouldDestroyBoxes is left unset, so the landed box stays owned by the spot. One Blue box closes
// one of two lines, and the remaining Pink line keeps the order from being fulfilled even after
// the run is over.
TEST_F(CustomerTest, KeptBoxesStayAndAnOpenOrderIsNotFulfilled) {
    spot->BoxesCountByType = {BoxType::Blue, BoxType::Pink};
    BoxesHolderBase* player = Giver(BoxHolderType::Character, {BoxHolderType::Customer}, {BoxType::Blue});
    ASSERT_TRUE(player->TryGiveBoxes(spot));
    world.Step(3);
    EXPECT_EQ(Kinds(*spot), (KindList{BoxType::Blue}));
    EXPECT_EQ(spot->BoxesCountByType, (KindList{BoxType::Pink}));
    EXPECT_EQ(fulfilled, 0);
}

}  // namespace
}  // namespace game::targets_test
