// HangarShelf: an upgradable storage place (kind Shelf) for boxes of its holder's type limiter.
// Each step's ShelfData sets the capacity and shows the box places the step makes usable; workers
// fill and empty it. A shelf whose minLevelToUnlcok is 1 is blocked until the worker step that shows
// it clears IsBlocked; the block only silences its unlock report.
//
// Unlike other items its steps keep the buy indicator and never send the unlock report. A step
// without ShelfData leaves the shelf taking no boxes. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "character/box_targets.h"
#include "framework/shared_types.h"
#include "hangar/upgradable_item.h"
#include "platform/core/object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class HangarShelf : public UpgradableItem {
public:
    class ShelfData : public HangarUpgradeData {
    public:
        int capacity = 0;

        std::string KindName() const override { return "ShelfData"; }

        static void Describe(engine::Fields<ShelfData>& f) { f("capacity", &ShelfData::capacity); }
    };

    HangarShelf();
    ~HangarShelf() override;

    engine::Ref<BoxesTartegWithPointsForBoxes> boxesHolder;
    engine::Ref<engine::Transform> targetGivePoint;
    std::optional<ShelfData> data;

    bool IsBlocked() const { return isBlocked_; }
    void SetIsBlocked(bool value) { isBlocked_ = value; }

    // ---- read by workers ----
    BoxType TypeLimiter() const;
    int CurrentBoxes() const;
    int TargetBoxesCount() const { return data ? data->capacity : 0; }
    engine::Transform* TargetGivePoint() const { return targetGivePoint.Get(); }
    bool CanAddBoxes() const;

    void Awake() override;

    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void Upgrade(bool forceUpgrade, bool isAuto) override;
    void TrackUnlockAnalytics(int upgradeLevel, bool isWorker, bool force, bool isAuto) override;
    StatsList GetUpgradeStats() override;

    static void Describe(engine::Fields<HangarShelf>& f) {
        f.Inherit<UpgradableItem>()("boxesHolder", &HangarShelf::boxesHolder)("targetGivePoint",
                                                                              &HangarShelf::targetGivePoint);
    }

private:
    bool Accepts(BoxType type) const;
    void ApplyShelfStep(bool isForce, bool isAuto);

    bool isBlocked_ = false;
};

}  // namespace game
