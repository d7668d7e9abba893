/*
 * Makes the box capacity of a shelf follow its upgrade steps and decides whether a box fits.
 * Upgrade pays for or forces a step, and ApplyShelfStep then copies that step's ShelfData into
 * data, which the capacity checks read. Accepts is installed on the box holder as its condition
 * for adding, while CanAddBoxes answers without looking at a box type.
 */
#include "hangar/hangar_shelf.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace game {

HangarShelf::HangarShelf() = default;
HangarShelf::~HangarShelf() = default;

BoxType HangarShelf::TypeLimiter() const { return boxesHolder ? boxesHolder->TypeLimiter() : BoxType::None; }

int HangarShelf::CurrentBoxes() const { return boxesHolder ? boxesHolder->CurrentBoxesCount() : 0; }

bool HangarShelf::CanAddBoxes() const {
    return data && CurrentBoxes() < data->capacity && gameObject()->activeInHierarchy();
}

bool HangarShelf::Accepts(BoxType type) const {
    return data && boxesHolder && type == boxesHolder->TypeLimiter() && CurrentBoxes() < data->capacity;
}

void HangarShelf::Awake() { isBlocked_ = minLevelToUnlcok == 1; }

void HangarShelf::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
    // Accepts reads data when called, so a new capacity counts without setting this again. The
    // lambda holds a plain this and must not run after the shelf is gone.
    if (boxesHolder) boxesHolder->AddBoxCondition = [this](BoxType type) { return Accepts(type); };
}

void HangarShelf::Upgrade(bool forceUpgrade, bool isAuto) {
    // Taken before unsubscribing, so the end of the method restores listening only where it was on
    // before.
    const bool wasListening = wasSubscribedOnMoney;
    UnsubscribeFromMoney();
    if (forceUpgrade) {
        if (IsFullyUpgraded()) {
            engine::Log::Error("HangarShelf " + ItemId() + ": no step left to apply");
        } else {
            TrackAnalytics(upgradeLevel + 1, false, true, false);
            ApplyShelfStep(true, false);
        }
    } else if (CanUpgrade()) {
        const std::vector<Cost> costs = NextUpgradeCost();
        Pay(costs);
        if (!isAuto) TrackAnalytics(upgradeLevel + 1, false, false, false);
        ApplyShelfStep(false, isAuto);
    }
    if (wasListening) SubscribeOnMoney();
}

void HangarShelf::ApplyShelfStep(bool isForce, bool isAuto) {
    ApplyUpgrade(isForce, isAuto, false);
    // Levels count from 1 and the steps from 0, so after reaching level 2 this reads entry 1.
    const ShelfData* step = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<ShelfData>();
    if (step) {
        data = *step;
    } else {
        data.reset();
        engine::Log::Error("No shelf data on step " + std::to_string(upgradeLevel) + " of " + gameObject()->name());
    }
    if (boxesHolder) boxesHolder->CheckPoints();
}

void HangarShelf::TrackUnlockAnalytics(int level, bool isWorker, bool, bool isAuto) {
    if (level == minLevelToUnlcok && isBlocked_) return;
    UpgradableItem::TrackUnlockAnalytics(level + 1, isWorker, false, isAuto);
}

UpgradableItem::StatsList HangarShelf::GetUpgradeStats() {
    // Level 0 has no current step and a full shelf has no next one, so both are turned away before
    // the indexing. Capacities 4 and 6 give +2.
    if (!IsUnlocked() || IsFullyUpgraded() || upgradeLevel <= 0) return {};
    const auto* next = upgradeInfos[size_t(upgradeLevel)].DataAs<ShelfData>();
    const auto* current = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<ShelfData>();
    if (!next || !current) return {};
    return {{engine::EnumName(UpgradeItemStats::STORAGE), "+" + std::to_string(next->capacity - current->capacity)}};
}

}  // namespace game
