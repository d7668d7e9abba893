// Holders that boxes are delivered to, placing what they receive on a grid or on authored points.
//
// BoxesTargetWithBoxesSorting stacks received boxes in columns laid out over its placement zone
// (CalculateSpawnPoints), filling one column up to preferredColumnHeight before the next; the grid
// is laid out again whenever a box is placed while the holder owns none. Its columns are their own
// bookkeeping: only placement, GetBox and RemoveBox change them, so a box that leaves through a
// hand-over still counts in its column. A zone too small for one box, or no zone, gives the single
// column at the flight root's origin.
//
// BoxesTartegWithPointsForBoxes puts the n-th owned box on its n-th active point (the first one
// again once they run out; the origin when none is active). ShelfBoxesTarget keeps serving a
// character that brings the shelf's own kind until it carries none. CustomerBoxesTarget takes only
// the kinds still open in its owner's order, reports each box at take-off and the fulfilment once
// nothing is pending, in the air or open (at the run's end when its last box landed before it).
//
// Boxes are held through engine::Ref<Box>; a destroyed one is skipped, never dereferenced. Main
// thread only.
#pragma once

#include <map>
#include <vector>

#include "character/boxes_holder.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class BoxesTargetWithBoxesSorting : public BoxesHolderBase {
public:
    engine::Ref<engine::BoxCollider> placementZone;
    int preferredColumnHeight = 4;
    bool useColliderScaleForCalculations = false;
    // Column feet, local to the flight root, in grid order.
    std::vector<engine::Vector3> spawnPoints;
    std::map<int, int> boxesCountOnPositions;
    // Each column's boxes, bottom first.
    std::map<int, BoxList> boxesByPosition;
    int currentSpawnPointNumber = 0;

    int MaxBoxesCount() const { return int(spawnPoints.size()) * preferredColumnHeight; }
    engine::Transform* BoxFlightRoot() const { return BoxesFlightRoot(); }

    // Lays the grid out afresh for boxes the size of `boxExample`.
    void CalculateSpawnPoints(const Box* boxExample);
    // Takes the top box of the first column (in first-use order) that holds one; the caller owns it.
    Box* GetBox();
    // Takes `box` out of its column and the owned list; nothing for a box it does not hold.
    void RemoveBox(Box* box);

    engine::Vector3 GetBoxLocalPosition(Box* box) override;

    static void Describe(engine::Fields<BoxesTargetWithBoxesSorting>& f) {
        f.Inherit<BoxesHolderBase>()("placementZone", &BoxesTargetWithBoxesSorting::placementZone)(
            "preferredColumnHeight", &BoxesTargetWithBoxesSorting::preferredColumnHeight)(
            "useColliderScaleForCalculations", &BoxesTargetWithBoxesSorting::useColliderScaleForCalculations)(
            "spawnPoints", &BoxesTargetWithBoxesSorting::spawnPoints);
    }

private:
    bool HasRoom(int column) const;
    void EnsureColumn(int column);
    int ChooseColumn();

    // Columns in the order they were first used.
    std::vector<int> columnOrder_;
};

class BoxesTartegWithPointsForBoxes : public BoxesHolderBase {
public:
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::Ref<engine::Transform>> activePoints;

    // Rebuilds activePoints: the points whose objects are active in the hierarchy, in order.
    void CheckPoints();

    engine::Vector3 GetBoxLocalPosition(Box* box) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<BoxesTartegWithPointsForBoxes>& f) {
        f.Inherit<BoxesHolderBase>()("points", &BoxesTartegWithPointsForBoxes::points);
    }
};

class ShelfBoxesTarget : public BoxesTartegWithPointsForBoxes {
public:
    bool TryGiveBoxes(BoxesHolderBase* pile) override;

    static void Describe(engine::Fields<ShelfBoxesTarget>& f) { f.Inherit<BoxesTartegWithPointsForBoxes>(); }

private:
    bool BringsShelfKind(const BoxesHolderBase* pile) const;
    void ListForLater(BoxesHolderBase* pile);
};

class CustomerBoxesTarget : public BoxesTargetWithBoxesSorting {
public:
    engine::Event<game::BoxType> OnBoxAdded;
    engine::Event<> OnOrderFullfilled;
    // The kinds still open in the order (kept up to date by the owner).
    std::vector<game::BoxType> BoxesCountByType;
    bool ShouldDestroyBoxes = false;

    void Awake() override;
    Box* GetNewBox() override;
    void OnBoxStartedFlight(Box* box) override;
    void OnBoxFlightEnded(Box* box) override;
    void OnBoxesEnded() override;
    void OnExitPileTrigger(BoxesHolderBase* pile) override;

    static void Describe(engine::Fields<CustomerBoxesTarget>& f) { f.Inherit<BoxesTargetWithBoxesSorting>(); }

private:
    bool IsOrderComplete() const;
    void ReportAfterRun();

    // The last box landed with the order complete while refused boxes were still pending: the
    // fulfilment comes when the run ends (or its giver leaves) and drops them.
    bool fulfilledAtRunEnd_ = false;
};

}  // namespace game
