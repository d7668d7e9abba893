#include "hangar/unloading_area.h"

#include "character/box.h"

namespace game {

UnloadingArea::UnloadingArea() = default;
UnloadingArea::~UnloadingArea() = default;

int UnloadingArea::CurrentBoxesCount() const { return 0; }
int UnloadingArea::PileCapacity(const PileOfBoxes*) const { return 0; }
PileOfBoxes* UnloadingArea::GetNearestNotEmptyPilePosition(const engine::Vector3&) const { return nullptr; }
void UnloadingArea::ForceLaunchCar() {}
void UnloadingArea::ChangeCounterState(bool paused) { isPaused = paused; }
void UnloadingArea::Awake() {}
void UnloadingArea::Update() {}
void UnloadingArea::OnEnable() { UpgradableItem::OnEnable(); }
void UnloadingArea::OnDisable() { UpgradableItem::OnDisable(); }
void UnloadingArea::OnDestroy() {}
void UnloadingArea::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
}
void UnloadingArea::CustomUpgradeActions(bool, bool) {}
UpgradableItem::StatsList UnloadingArea::GetUpgradeStats() { return {}; }

}  // namespace game
