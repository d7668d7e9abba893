// ATMPopup: the cash machine's world popup (kind ATM): an embedded LevelStartPopup while a mission is
// on offer (hidden otherwise) and a rewarded button that pays rwReward. Initialize with a record that
// is not an ATMPopupData logs an error and fills nothing. Main thread only.
#pragma once

#include <functional>

#include "facilities/level_start_popup.h"
#include "framework/buttons.h"
#include "platform/core/math.h"

namespace game {

class ATMPopupData : public LevelStartPopupData {
public:
    using RwAction = std::function<void(int, game::Currency, const engine::Vector3&, bool)>;

    int rwReward = 0;
    // The rewarded payout's currency; hides LevelStartPopupData::currency (the mission reward's).
    game::Currency currency = game::Currency::money;
    RwAction rwClickAction;
    bool isMissionAvailable = false;
};

class ATMPopup : public SwitchablePopupBase {
public:
    static constexpr const char* RwPlacement = "ad_rewarded_atm";

    engine::Ref<LevelStartPopup> levelPopup;
    engine::Ref<RewardedButton> rwButton;
    engine::Ref<engine::Transform> flightRoot;
    engine::Ref<CustomTextCounter> rwText;
    ATMPopupData data;

    void Initialize(SwitchablePopupData* record) override;

    static void Describe(engine::Fields<ATMPopup>& f) {
        f.Inherit<SwitchablePopupBase>();
        f("levelPopup", &ATMPopup::levelPopup)("rwButton", &ATMPopup::rwButton)("flightRoot", &ATMPopup::flightRoot)(
            "rwText", &ATMPopup::rwText);
    }

private:
    void RwButton_OnWatched(int amount, game::Currency currency);
};

}  // namespace game
