// UnloadingArea: an unloading bay, an upgradable item of kind UnloadingArea with a row of piles and
// its supply truck. A countdown (shown on the optional clock) calls the truck; it brings one
// delivery of inputBoxType split over the piles (ceil(capacity / piles) each in list order, the last
// ones getting what is left), hands it over when every pile is empty, else waits carWaitTime for
// the piles to empty and leaves with its load. The countdown restarts from carArriveDelay when the
// truck is sent off. HangarEvents.OnLoadingZonesForceFill (the rewarded refill) calls the truck at
// once and tops the piles up to their shares; a bay not bought yet ignores it.
//
// The piles own the boxes handed to them, the truck the rest. A switched-off bay (SetEnable(false))
// runs no per-frame step, so its countdown and a waiting truck's hand-over stop. The 0.5 s delay
// before the truck leaves runs in real time, bound to the bay. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/pile_of_boxes.h"
#include "framework/shared_types.h"
#include "hangar/clock_timer.h"
#include "hangar/hangar_supply_transport.h"
#include "hangar/ref_map.h"
#include "hangar/upgradable_item.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace game {

class Box;

class UnloadingArea : public UpgradableItem {
public:
    using BoxList = std::vector<engine::Ref<Box>>;

    class UnloadingAreaData : public HangarUpgradeData {
    public:
        int inputZoneCapacity = 0;
        float carArriveDelay = 0;

        std::string KindName() const override { return "UnloadingAreaData"; }

        static void Describe(engine::Fields<UnloadingAreaData>& f) {
            f("inputZoneCapacity", &UnloadingAreaData::inputZoneCapacity)("carArriveDelay",
                                                                          &UnloadingAreaData::carArriveDelay);
        }
    };

    static constexpr float CarLeaveDelay = 0.5f;

    UnloadingArea();
    ~UnloadingArea() override;

    BoxType inputBoxType = BoxType::None;
    std::vector<engine::Ref<PileOfBoxes>> boxesSpawnPoints;
    engine::Ref<engine::Transform> workerTargetPoint;
    engine::Ref<HangarSupplyTransport> transportUnit;
    float carWaitTime = 5;
    engine::Ref<ClockTimer> clocks;
    engine::Ref<engine::Text> boxesText;
    engine::Ref<engine::GameObject> fullRoot;
    bool customTargets = false;
    std::vector<engine::Ref<UpgradableItem>> possibleBoxTargets;
    BoxList tempBoxesList;
    RefMap<PileOfBoxes, int> capacityByPile;
    std::optional<UnloadingAreaData> currentData;
    float currentWaitTime = -1;
    bool isCarWaiting = false;
    bool isPaused = false;
    bool isForceFill = false;

    BoxType InputBoxType() const { return inputBoxType; }
    const std::vector<engine::Ref<PileOfBoxes>>& Piles() const { return boxesSpawnPoints; }
    engine::Transform* WorkerTargetPoint() const { return workerTargetPoint.Get(); }
    bool CustomTargets() const { return customTargets; }
    const std::vector<engine::Ref<UpgradableItem>>& PossibleBoxTargets() const { return possibleBoxTargets; }
    // The sum of the piles' box counts.
    int CurrentBoxesCount() const;
    // The boxes one delivery brings to `pile` (0 for one that is not the bay's).
    int PileCapacity(const PileOfBoxes* pile) const;
    // The pile holding a box nearest to startPosition (first in list order on a tie), or null.
    PileOfBoxes* GetNearestNotEmptyPilePosition(const engine::Vector3& startPosition) const;

    // Stops the countdown and brings the truck at once.
    void ForceLaunchCar();
    void ChangeCounterState(bool isPaused);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void CustomUpgradeActions(bool isForceUpgrade, bool isAuto) override;
    StatsList GetUpgradeStats() override;

    static void Describe(engine::Fields<UnloadingArea>& f) {
        f.Inherit<UpgradableItem>()("inputBoxType", &UnloadingArea::inputBoxType)("boxesSpawnPoints",
                                                                                  &UnloadingArea::boxesSpawnPoints)(
            "workerTargetPoint", &UnloadingArea::workerTargetPoint)("transportUnit", &UnloadingArea::transportUnit)(
            "carWaitTime", &UnloadingArea::carWaitTime)("clocks", &UnloadingArea::clocks)(
            "boxesText", &UnloadingArea::boxesText)("fullRoot", &UnloadingArea::fullRoot)(
            "customTargets", &UnloadingArea::customTargets)("possibleBoxTargets", &UnloadingArea::possibleBoxTargets);
    }

private:
    // Hands the truck's load to the piles; true when the bay took the delivery.
    bool TryFillPiles();
    bool FillEmptyPiles();
    bool TopUpPiles();
    // Restarts the countdown from carArriveDelay and shows it.
    void RestartCountdown();
    void CallCar();
    void SendCarAwayLater();
    void ShowClock(float time) const;
    void Transport_OnCarArrived();
    void Transport_OnTimerElapsed();
    void HangarEvents_OnLoadingZonesForceFill();
    bool IsDataValid() const;

    bool subscribedToHub_ = false;
    bool subscribedToTransport_ = false;
    engine::Tween pendingLeave_;
};

}  // namespace game
