#include "hangar/hangar_transformator.h"

#include "character/box.h"
#include "character/boxes_flight_handler.h"
#include "framework/on_screen_checker.h"

namespace game {

HangarTransformator::HangarTransformator() = default;
HangarTransformator::~HangarTransformator() = default;

int HangarTransformator::InputBoxesCount() const { return 0; }
int HangarTransformator::NeededBoxesCount() const { return 0; }
bool HangarTransformator::CanAddBoxes() const { return false; }
int HangarTransformator::OutputBoxesCount() const { return 0; }
PileOfBoxes* HangarTransformator::FirstFreePile() const { return nullptr; }
int HangarTransformator::PileCapacity(const PileOfBoxes*) const { return 0; }
PileOfBoxes* HangarTransformator::GetNearestNotEmptyPilePosition(const engine::Vector3&) const { return nullptr; }
void HangarTransformator::Awake() {}
void HangarTransformator::Update() {}
void HangarTransformator::OnDestroy() {}
void HangarTransformator::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
}
void HangarTransformator::CustomUpgradeActions(bool, bool) {}
UpgradableItem::StatsList HangarTransformator::GetUpgradeStats() { return {}; }

}  // namespace game
