/*
 * Decides where a box lands in a holder and which box leaves it: on a grid of columns, on a list
 * of fixed points, or in a customer's order built on the grid. The grid keeps its own column
 * records beside currentBoxes, and taking or removing a box must update both. The shelf adds a
 * rule about whom it gives boxes to. The customer follows boxes as they take off and land, and
 * raises OnOrderFullfilled once nothing is in flight and no wanted type is left.
 */
#include "character/box_targets.h"

#include <algorithm>
#include <cmath>

#include "character/box.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

bool EraseFirst(BoxesHolderBase::BoxList& boxes, const Box* box) {
    const auto it = std::find(boxes.begin(), boxes.end(), box);
    if (it == boxes.end()) return false;
    boxes.erase(it);
    return true;
}

bool Permits(const std::vector<game::BoxHolderType>& types, game::BoxHolderType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// ---------------------------------------------------------------- BoxesTargetWithBoxesSorting

void BoxesTargetWithBoxesSorting::CalculateSpawnPoints(const Box* boxExample) {
    // Rows run towards negative z, and spare space is spread between the boxes. In a zone 10 wide
    // with boxes 3 wide and no extra scaling, three columns fit with gaps of 0.5, centred at x
    // 1.5, 5 and 8.5.
    spawnPoints.clear();
    const engine::BoxCollider* zone = placementZone.Get();
    if (zone && boxExample) {
        const engine::Vector3 zoneSize = zone->size;
        const engine::Vector3 boxSize = boxExample->BoxSize();
        const float g = boxSize.x, h = boxSize.z;
        float a = g, b = h;
        if (useColliderScaleForCalculations) {
            if (const engine::BoxCollider* col = boxExample->Collider()) {
                const engine::Vector3 scale = col->transform()->localScale();
                a *= scale.x;
                b *= scale.z;
            }
        }
        // A box without a collider has size zero; the test avoids dividing by it and leads to the
        // single point at the origin.
        const int columns = a > 0 ? int(std::floor(zoneSize.x / a)) : 0;
        const int rows = b > 0 ? int(std::floor(zoneSize.z / b)) : 0;
        // The lower bound of 1 avoids a division by zero for a single column, whose gap is then
        // multiplied by index 0 and has no effect.
        const float gapX = (zoneSize.x - a * float(columns)) / float(std::max(columns - 1, 1));
        const float gapZ = (zoneSize.z - b * float(rows)) / float(std::max(rows - 1, 1));
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                spawnPoints.emplace_back(a * float(j) + g / 2 + gapX * float(j), 0.0f,
                                         -h / 2 - gapZ * float(i) - b * float(i));
    }
    // No zone, or one too small for a single box: everything stacks on one column at the origin.
    if (spawnPoints.empty()) spawnPoints.emplace_back(0.0f, 0.0f, 0.0f);
}

bool BoxesTargetWithBoxesSorting::HasRoom(int column) const {
    const auto it = boxesCountOnPositions.find(column);
    return it == boxesCountOnPositions.end() || it->second < preferredColumnHeight;
}

// Stays on the current column until it is full, then takes the lowest-numbered one with room. With
// two columns and a preferred height of 2, four boxes go to columns 0, 0, 1, 1 and the fifth gets
// -1.
int BoxesTargetWithBoxesSorting::ChooseColumn() {
    const int points = int(spawnPoints.size());
    if (currentSpawnPointNumber < points && HasRoom(currentSpawnPointNumber)) return currentSpawnPointNumber;
    for (int column = 0; column < points; ++column)
        if (HasRoom(column)) return column;
    return -1;
}

// columnOrder_ records the order of first use, which GetBox follows when it empties the columns.
void BoxesTargetWithBoxesSorting::EnsureColumn(int column) {
    if (boxesCountOnPositions.count(column)) return;
    boxesCountOnPositions[column] = 0;
    boxesByPosition[column];
    columnOrder_.push_back(column);
}

// More than a query: each call books the box into a column, so calling it twice for one box would
// count that box twice.
engine::Vector3 BoxesTargetWithBoxesSorting::GetBoxLocalPosition(Box* box) {
    // Boxes moved in without a placement leave no grid behind them.
    if (CurrentBoxesCount() == 0 || spawnPoints.empty()) CalculateSpawnPoints(box);
    if (currentSpawnPointNumber < int(spawnPoints.size())) EnsureColumn(currentSpawnPointNumber);

    const int chosen = ChooseColumn();
    const bool allFull = chosen < 0;
    currentSpawnPointNumber = allFull ? 0 : chosen;
    EnsureColumn(currentSpawnPointNumber);

    int& count = boxesCountOnPositions[currentSpawnPointNumber];
    const float boxHeight = box ? box->BoxSize().y : 0.0f;
    // The count is read before it grows: the third box in a column, 0.5 high, sits 1.0 above the
    // point. When all columns are full, the box joins column 0 at the point's own height.
    const engine::Vector3 position =
        spawnPoints[size_t(currentSpawnPointNumber)] + engine::Vec3::Up * (allFull ? 0.0f : boxHeight * float(count));
    ++count;
    boxesByPosition[currentSpawnPointNumber].emplace_back(box);
    return position;
}

// Takes the newest box from the earliest-used column that still has one, and null when no column
// does.
Box* BoxesTargetWithBoxesSorting::GetBox() {
    for (const int column : columnOrder_) {
        BoxList& boxes = boxesByPosition[column];
        int& count = boxesCountOnPositions[column];
        // A box destroyed while it stood here leaves its column when it is come across.
        while (count > 0 && !boxes.empty() && !boxes.back()) {
            boxes.pop_back();
            --count;
        }
        if (count <= 0 || boxes.empty()) continue;
        Box* box = boxes.back().Get();
        boxes.pop_back();
        --count;
        // Both records are updated before the event, so a listener reads a count without this box.
        EraseFirst(currentBoxes, box);
        OnBoxesCountUpdated.Raise(CurrentBoxesCount());
        return box;
    }
    return nullptr;
}

void BoxesTargetWithBoxesSorting::RemoveBox(Box* box) {
    if (!box) return;
    bool held = false;
    for (auto& [column, boxes] : boxesByPosition) {
        if (!EraseFirst(boxes, box)) continue;
        --boxesCountOnPositions[column];
        held = true;
        break;
    }
    // The call stands left of the || so that it runs even when a column already held the box. One
    // event then covers both removals.
    held = EraseFirst(currentBoxes, box) || held;
    if (held) OnBoxesCountUpdated.Raise(CurrentBoxesCount());
}

// ---------------------------------------------------------------- BoxesTartegWithPointsForBoxes

void BoxesTartegWithPointsForBoxes::CheckPoints() {
    // The list is a snapshot: a point switched on or off later counts only once this runs again.
    activePoints.clear();
    for (const engine::Ref<engine::Transform>& point : points)
        if (const engine::Transform* t = point.Get(); t && t->gameObject()->activeInHierarchy())
            activePoints.push_back(point);
}

engine::Vector3 BoxesTartegWithPointsForBoxes::GetBoxLocalPosition(Box* box) {
    (void)box;
    if (activePoints.empty()) return {0, 0, 0};
    const size_t owned = size_t(CurrentBoxesCount());
    // The number of boxes held is the index: with four active points, two boxes held lead to the
    // third point, and four or more to the first.
    const engine::Transform* point = (owned < activePoints.size() ? activePoints[owned] : activePoints.front()).Get();
    return point ? point->localPosition() : engine::Vector3{0, 0, 0};
}

void BoxesTartegWithPointsForBoxes::OnEnable() {
    BoxesHolderBase::OnEnable();
    CheckPoints();
}

void BoxesTartegWithPointsForBoxes::OnDisable() {
    BoxesHolderBase::OnDisable();
    CheckPoints();
}

// ---------------------------------------------------------------- ShelfBoxesTarget

bool ShelfBoxesTarget::BringsShelfKind(const BoxesHolderBase* pile) const {
    // True only for a character carrying a box of the shelf's own kind that the shelf also
    // accepts; one such box among others is enough.
    if (pile->BoxHolderType() != game::BoxHolderType::Character) return false;
    for (const engine::Ref<Box>& carried : pile->CurrentBoxes())
        if (const Box* box = carried.Get(); box && box->BoxType() == typeLimiter) return Accepts(box->BoxType());
    return false;
}

void ShelfBoxesTarget::ListForLater(BoxesHolderBase* pile) {
    const game::BoxHolderType type = pile->BoxHolderType();
    if (!GiveCondition() || !Permits(canGiveToTypes, type)) return;
    if (std::find(possibleTargetsForBoxes.begin(), possibleTargetsForBoxes.end(), pile) !=
        possibleTargetsForBoxes.end())
        return;
    // A pile of a type to forget is not listed while it is the current interaction object.
    if (Permits(typesToForget, type) && currentInteractionObject == pile) return;
    possibleTargetsForBoxes.emplace_back(pile);
}

bool ShelfBoxesTarget::TryGiveBoxes(BoxesHolderBase* pile) {
    if (pile && BringsShelfKind(pile)) {
        // The character is noted for later and gets nothing now, so the shelf does not hand out
        // boxes while its own kind is being brought.
        ListForLater(pile);
        return false;
    }
    return BoxesTartegWithPointsForBoxes::TryGiveBoxes(pile);
}

// ---------------------------------------------------------------- CustomerBoxesTarget

void CustomerBoxesTarget::Awake() {
    BoxesTargetWithBoxesSorting::Awake();
    // A box is accepted while its type is still listed, so an empty list refuses every box.
    AddBoxCondition = [this](BoxType type) {
        return std::find(BoxesCountByType.begin(), BoxesCountByType.end(), type) != BoxesCountByType.end();
    };
}

Box* CustomerBoxesTarget::GetNewBox() { return SearchNewBoxDownward(); }

void CustomerBoxesTarget::OnBoxStartedFlight(Box* box) {
    BoxesTargetWithBoxesSorting::OnBoxStartedFlight(box);
    // A new box in the air cancels a report held back earlier; the order is judged again when it
    // lands.
    fulfilledAtRunEnd_ = false;
    if (box) OnBoxAdded.Raise(box->BoxType());
}

bool CustomerBoxesTarget::IsOrderComplete() const { return BoxesInTransitionCount() == 0 && BoxesCountByType.empty(); }

void CustomerBoxesTarget::OnBoxFlightEnded(Box* box) {
    BoxesTargetWithBoxesSorting::OnBoxFlightEnded(box);
    if (ShouldDestroyBoxes && box) {
        // Removed first, so the holder's records let go of the box before its object is destroyed.
        RemoveBox(box);
        engine::Destroy(box->gameObject());
    }
    if (!IsOrderComplete()) return;
    // With no boxes pending the order is reported at once; otherwise the report waits for the end
    // of a busy run.
    if (PendingBoxesCount() == 0) {
        OnOrderFullfilled.Raise();
        return;
    }
    // A flight shorter than the take-off delay lands before the run has dropped the refused boxes.
    fulfilledAtRunEnd_ = IsBusy();
}

void CustomerBoxesTarget::OnBoxesEnded() {
    BoxesTargetWithBoxesSorting::OnBoxesEnded();
    ReportAfterRun();
}

void CustomerBoxesTarget::OnExitPileTrigger(BoxesHolderBase* pile) {
    BoxesTargetWithBoxesSorting::OnExitPileTrigger(pile);
    // While a run is still busy, the report is left to OnBoxesEnded.
    if (!IsBusy()) ReportAfterRun();
}

void CustomerBoxesTarget::ReportAfterRun() {
    const bool report = fulfilledAtRunEnd_ && IsOrderComplete();
    // Cleared before the event, so a handler that leads back here cannot raise it twice.
    // Completeness is tested anew because the order may have changed since the landing.
    fulfilledAtRunEnd_ = false;
    if (report) OnOrderFullfilled.Raise();
}

}  // namespace game
