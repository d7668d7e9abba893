/*
 * Checks a target that lays a grid of columns over its placement zone and stacks boxes on them,
 * four to a column. The size of the grid comes from the footprint of the box being placed, and the
 * column counts then decide where the next box lands and which box is taken first. Most tests
 * place boxes without flights, through a helper that keeps the order of calls a real flight has.
 * An empty target lays its grid out again at the next box, so several tests empty it and look at
 * what is kept.
 */
#include <vector>

#include "character/box_targets.h"
#include "targets_fixture.h"

namespace game::targets_test {
namespace {

// Holds the target under test; a test may replace it, and the helpers work on whichever one is
// current.
struct GridTargetTest : TargetsTest {
    BoxesTargetWithBoxesSorting* target = nullptr;

    void SetUp() override {
        TargetsTest::SetUp();
        target = MakeHolder<BoxesTargetWithBoxesSorting>("Grid", BoxHolderType::Transformator);
    }
    // The zone hangs under the target's own transform, so it has to be made after the target it
    // belongs to.
    void Zone(engine::Vector3 size) {
        engine::GameObject* zone = engine::GameObject::Create("Zone", target->transform());
        engine::BoxCollider* collider = zone->AddComponent<engine::BoxCollider>();
        collider->size = size;
        target->placementZone = collider;
    }
    // Places a box as a flight does: its landing point is asked before it becomes owned.
    engine::Vector3 Land(Box* box) {
        // Asked first because the answer depends on the boxes already counted; once the box is
        // owned it would count towards its own place.
        const engine::Vector3 at = target->GetBoxLocalPosition(box);
        target->OnBoxStartedFlight(box);
        target->OnBoxFlightEnded(box);
        return at;
    }
};

// Compares within 1e-4, as the expected values are rounded: 0.8167 stands for 0.25 + 0.5 + 0.2 /
// 3.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Points run along x first, then row by row towards negative z, each half a box in from the edge.
// A 2 x 1 zone holds 2 / 0.5 = 4 columns by 1 / 0.5 = 2 rows. In the scaled case a box counts as
// 0.5 * 2 * 2 = 2 wide and deep, so a 4 x 2 zone has two columns and one row. Without a zone, or
// with one too small in either direction, a single point at the origin remains.
TEST_F(GridTargetTest, LaysTheGridOutOverThePlacementZone) {
    const struct {
        const char* name;
        bool hasZone;
        engine::Vector3 zone;
        engine::Vector3 colliderScale;
        bool useScale;
        std::vector<engine::Vector3> points;
    } cases[] = {
        {"4 x 2",
         true,
         {2, 1, 1},
         {1, 1, 1},
         false,
         {{0.25f, 0, -0.25f},
          {0.75f, 0, -0.25f},
          {1.25f, 0, -0.25f},
          {1.75f, 0, -0.25f},
          {0.25f, 0, -0.75f},
          {0.75f, 0, -0.75f},
          {1.25f, 0, -0.75f},
          {1.75f, 0, -0.75f}}},
        // 0.2 of width left over spreads over the three gaps.
        {"spread",
         true,
         {2.2f, 1, 0.5f},
         {1, 1, 1},
         false,
         {{0.25f, 0, -0.25f}, {0.8167f, 0, -0.25f}, {1.3833f, 0, -0.25f}, {1.95f, 0, -0.25f}}},
        // The collider's own scale counts once more with the option set.
        {"collider scale", true, {4, 1, 2}, {2, 1, 2}, true, {{0.5f, 0, -0.5f}, {2.5f, 0, -0.5f}}},
        {"no zone", false, {}, {1, 1, 1}, false, {{0, 0, 0}}},
        {"zone narrower than a box", true, {0.4f, 1, 3}, {1, 1, 1}, false, {{0, 0, 0}}},
        {"zone shallower than a box", true, {3, 1, 0.3f}, {1, 1, 1}, false, {{0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each case, so no zone or grid is carried over from the case before.
        target = MakeHolder<BoxesTargetWithBoxesSorting>("Grid", BoxHolderType::Transformator);
        if (c.hasZone) Zone(c.zone);
        target->useColliderScaleForCalculations = c.useScale;
        target->CalculateSpawnPoints(MakeBox(BoxType::Blue, 0.5f, c.colliderScale));
        ASSERT_EQ(target->spawnPoints.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) ExpectNear(target->spawnPoints[i], c.points[i]);
        EXPECT_EQ(target->MaxBoxesCount(), int(c.points.size()) * 4);
    }
}

// Boxes 0.4 high stand at 0, 0.4, 0.8 and 1.2 before the next column is begun. Eight boxes fill
// both columns; the ninth and tenth are still accepted and both land at the bottom of column 0.
TEST_F(GridTargetTest, FillsColumnByColumnAndStartsOverWhenFull) {
    Zone({1, 1, 0.5f});  // two columns
    std::vector<Box*> boxes;
    for (int i = 0; i < 10; ++i) boxes.push_back(MakeBox(BoxType::Blue, 0.4f));
    const engine::Vector3 expected[] =
        {
            {0.25f, 0, -0.25f}, {0.25f, 0.4f, -0.25f}, {0.25f, 0.8f, -0.25f}, {0.25f, 1.2f, -0.25f},
            {0.75f, 0, -0.25f}, {0.75f, 0.4f, -0.25f}, {0.75f, 0.8f, -0.25f}, {0.75f, 1.2f, -0.25f},
            {0.25f, 0, -0.25f},  // every column full: column 0, at the bottom
            {0.25f, 0, -0.25f},
        };
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Land(boxes[i]), expected[i]);
    }
    // Four regular boxes and the two that came after the grid was full.
    EXPECT_EQ(target->boxesCountOnPositions[0], 6);
    EXPECT_EQ(target->boxesCountOnPositions[1], 4);
    EXPECT_EQ(target->CurrentBoxesCount(), 10);

    // A box taken out of column 1 frees a place there, at the height its count gives.
    target->RemoveBox(boxes[4]);
    EXPECT_EQ(target->CurrentBoxesCount(), 9);
    // The removed box was the lowest of column 1, yet the new one goes on top: the count fell from
    // 4 to 3, and 3 * 0.4 = 1.2. The boxes left in the column are not moved down.
    ExpectNear(Land(MakeBox(BoxType::Blue, 0.4f)), {0.75f, 1.2f, -0.25f});
}

// Six boxes put numbers 0 to 3 in column 0 and 4 and 5 in column 1. Taking goes from the top of
// column 0 down, then on to column 1.
TEST_F(GridTargetTest, GetBoxTakesTheTopOfTheFirstUsedColumn) {
    Zone({1, 1, 0.5f});
    std::vector<Box*> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(MakeBox(BoxType::Blue, 0.4f));
    for (Box* box : boxes) Land(box);
    std::vector<int> counts;
    // Subscribed after the landings, so only the takes are recorded.
    target->OnBoxesCountUpdated.Subscribe(this, [&counts](int n) { counts.push_back(n); });

    engine::DestroyImmediate(boxes[3]->gameObject());  // gone while on top of column 0
    EXPECT_EQ(target->GetBox(), boxes[2]);
    EXPECT_EQ(target->GetBox(), boxes[1]);
    EXPECT_EQ(target->GetBox(), boxes[0]);
    EXPECT_EQ(target->GetBox(), boxes[5]);  // column 0 is empty, column 1 next
    EXPECT_EQ(target->GetBox(), boxes[4]);
    // Null means that no live box is left, even though the count stays at 1 for the destroyed one.
    EXPECT_EQ(target->GetBox(), nullptr);
    EXPECT_EQ(counts, (std::vector<int>{5, 4, 3, 2, 1}));  // the gone box stays owned (and logged)
    EXPECT_EQ(target->boxesCountOnPositions[0], 0);

    // Removing a box the target does not hold must not send a count update either.
    target->RemoveBox(MakeBox(BoxType::Blue));  // not held: nothing
    EXPECT_EQ(counts.size(), 5u);
}

// Every round starts from an empty target, so the grid is laid out anew each time. The new points
// must replace the old ones: 8 columns of 4 give room for 32 in every round, and the list still
// has 8 points at the end, not 24.
TEST_F(GridTargetTest, RefillingAnEmptiedTargetKeepsItsGrid) {
    Zone({2, 1, 1});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 3; ++i) Land(MakeBox(BoxType::Blue));
        EXPECT_EQ(target->MaxBoxesCount(), 32);
        // The condition does the work, taking boxes until GetBox returns null.
        while (target->GetBox()) {
        }
        EXPECT_EQ(target->CurrentBoxesCount(), 0);
    }
    EXPECT_EQ(target->spawnPoints.size(), 8u);
}

// The column being filled must stay inside the grid when a new layout has fewer columns.
TEST_F(GridTargetTest, GridLaidOutAgainForLargerBoxesKeepsToItsColumns) {
    Zone({2, 1, 1});
    std::vector<Box*> small;
    for (int i = 0; i < 22; ++i) small.push_back(MakeBox(BoxType::Blue));
    for (Box* box : small) Land(box);
    // Twenty boxes fill five columns and the last two stand in the sixth, which has index 5.
    EXPECT_EQ(target->currentSpawnPointNumber, 5);
    for (Box* box : small) target->RemoveBox(box);
    ASSERT_EQ(target->CurrentBoxesCount(), 0);

    // Boxes twice as wide: two columns now, while the column being filled was the sixth.
    Box* large = MakeBox(BoxType::Blue, 0.5f, {2, 1, 2});
    // A box now measures 0.5 * 2 = 1, so the 2 x 1 zone has two columns. Index 5 would lie past
    // the end of the points, so filling starts over at column 0.
    ExpectNear(Land(large), {0.5f, 0, -0.5f});
    EXPECT_EQ(target->spawnPoints.size(), 2u);
    EXPECT_EQ(target->currentSpawnPointNumber, 0);
}

// The single fallback column obeys the same limit of four: boxes stand at 0, 0.5, 1 and 1.5, and
// the fifth starts at the bottom again.
TEST_F(GridTargetTest, ZoneWithoutRoomStacksOnOneColumnAtTheOrigin) {
    Zone({0.3f, 1, 0.3f});
    for (int i = 0; i < 4; ++i) ExpectNear(Land(MakeBox(BoxType::Blue, 0.5f)), {0, 0.5f * float(i), 0});
    ExpectNear(Land(MakeBox(BoxType::Blue, 0.5f)), {0, 0, 0});
    EXPECT_EQ(target->MaxBoxesCount(), 4);
}

}  // namespace
}  // namespace game::targets_test
