#include "hangar/hangar_shelf.h"

namespace game {

HangarShelf::HangarShelf() = default;
HangarShelf::~HangarShelf() = default;

BoxType HangarShelf::TypeLimiter() const { return boxesHolder ? boxesHolder->TypeLimiter() : BoxType::None; }
int HangarShelf::CurrentBoxes() const { return boxesHolder ? boxesHolder->CurrentBoxesCount() : 0; }
bool HangarShelf::CanAddBoxes() const { return false; }
void HangarShelf::Awake() {}
void HangarShelf::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
}
void HangarShelf::Upgrade(bool forceUpgrade, bool isAuto) { UpgradableItem::Upgrade(forceUpgrade, isAuto); }
void HangarShelf::TrackUnlockAnalytics(int, bool, bool, bool) {}
UpgradableItem::StatsList HangarShelf::GetUpgradeStats() { return {}; }
bool HangarShelf::Accepts(BoxType) const { return false; }

}  // namespace game
