// The records handed to the hangar's world popups. A sender fills one and raises
// HangarEvents.UpdateUpgradePopupState; its visual handler sets followTransform (the anchor the popup
// follows on screen) just before. The popup reads the record during Initialize only: the sender
// keeps ownership and may reuse it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "framework/upgrade_stats_field.h"
#include "hangar/upgradable_item.h"
#include "platform/core/object.h"

namespace game {

class SwitchablePopupData {
public:
    virtual ~SwitchablePopupData() = default;

    engine::Ref<engine::Transform> followTransform;
};

// The record of the Upgrade popup.
class UpgradePopupItemData : public SwitchablePopupData {
public:
    std::string lockedText;
    HangarItemUpgradeState state = HangarItemUpgradeState::None;
    std::vector<Cost> upgradeCosts;
    std::vector<Cost> workerCosts;
    std::vector<UpgradeStatsField::UpgradeStatsInfo> upgradeStats;
    std::vector<UpgradeStatsField::UpgradeStatsInfo> workerStats;
    // Counted from the unlock: level - unlock level + 1.
    int upgradeLevel = 0;
    // 0 while no worker is hired.
    int workerLevel = 0;
    bool canUpgrade = false;
    bool canUpgradeWorker = false;
    // While set, the Buy state offers no rewarded button.
    bool canUseRw = false;
    std::string upgradeName = "upgrade";
    std::function<void()> onBuyAction;
    std::function<void()> onUpgradeAction;
    std::function<void()> onWorkerUpgradeAction;
    bool hasWorker = false;
};

}  // namespace game
