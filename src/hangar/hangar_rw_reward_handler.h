// HangarRwRewardHandler: keeps the player's upgrade progress that the current video reward is looked
// up by (HangarData::GetCurrentRwReward): the hangar and zone reached last and the number of paid item
// and worker steps made in that zone. A plain object created by the hangar root after its zones and
// items are set up and dropped when the root goes. Preference keys "UpgradesCountSaved",
// "LastUpgradedZone" (a zone name) and "LastUpgradedHangar" (a hangar name). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"

namespace game {

class Hangar;
class UpgradableItem;

class HangarRwRewardHandler {
public:
    HangarRwRewardHandler() = default;
    ~HangarRwRewardHandler();
    HangarRwRewardHandler(const HangarRwRewardHandler&) = delete;
    HangarRwRewardHandler& operator=(const HangarRwRewardHandler&) = delete;

    // The zones that can be the zone of record, in order (no office, no laboratory).
    static const std::vector<HangarZoneType>& zonesOrder();
    static const std::vector<HangarType>& hangarsOrder();

    int UpgradesCount() const { return itemsCount; }

    static int UpgradesCountSaved();
    static void SetUpgradesCountSaved(int value);
    static HangarZoneType LastUpgradedZone();
    static void SetLastUpgradedZone(HangarZoneType zone);
    static HangarType LastUpgradedHangar();
    static void SetLastUpgradedHangar(HangarType hangar);

    // After the hangar's zones and items have been restored.
    void Initialize(Hangar* hangar);
    void Deinitialize();

    // hangar.OnItemUpgraded
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);

private:
    void RaiseCount(int count) const;

    int itemsCount = 0;
    engine::Ref<Hangar> hangar;
    bool subscribed_ = false;
};

}  // namespace game
