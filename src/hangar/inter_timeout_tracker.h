// InterTimeoutTracker: shows a timeout interstitial after some finished actions of the player in a
// hangar, then thanks the player with a popup that pays a share of the current video reward.
//
// Hangar::Initialize adds it to the hangar's object only when remote isTimeoutInterEnabled is 1.
// It arms at its first frame once the office tutorial is complete (else at the first tutorial step
// switch after that). Triggers: a non-forced item upgrade ("ad_interstitial_timeout"), the player's
// stack ending a hand-over to a transformator ("..._unpacker") or to a customer ("..._reception"),
// and a collected money stack ("..._money_collect"). Each trigger checks once, 0.1 s of unscaled time
// later, and is dropped when the check fails; the delayed checks die with the tracker. A placement
// may show when its remote flag is 1, the tracker is armed, no popup is open, no object blocks
// timeout interstitials (HangarEvents.BlockTimeoutInter, per sender) and the SDK has one loaded.
//
// After the ad: a MessagePopup with PopupText and timeoutInterRewardFactor x the current video
// reward (halves to even); its OK refills the unloading bays, pays the reward in the money order
// (place "timeout_inter"), closes the popup 0.5 s later and reports "ad_interstitial_timeout" as
// watched. Another ad finishing meanwhile closes the popup without paying.
#pragma once

#include <string>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace game {

class Hangar;
class MessagePopup;
class UpgradableItem;

class InterTimeoutTracker : public engine::Component {
public:
    static constexpr const char* PopupText = "THANK YOU FOR WATCHING VIDEO, NOW CARS WILL BRING YOU NEW BOXES";
    static constexpr float CheckDelay = 0.1f;
    static constexpr float PopupCloseDelay = 0.5f;

    bool canCheck = false;
    int currentReward = 0;
    std::vector<engine::ObjectId> blockers;
    engine::Ref<game::Hangar> hangar;
    engine::Ref<MessagePopup> popup;

    void Initialize(game::Hangar* hangar);

    bool IsInterAvailable() const;
    bool IsUnpackerInterAvailable() const;
    bool IsReceptionInterAvailable() const;
    bool IsMoneyCollectInterAvailable() const;
    void ShowInter(const std::string& key);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsAvailable(const char* placement, int remoteFlag) const;
    void Arm();
    void CheckLater(bool (InterTimeoutTracker::*query)() const, const char* placement);
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);
    void HangarEvents_OnTutorialStateSwitched(HangarQuestState state, StateAction action, BaseHangarState* step);
    void HangarEvents_OnTimeOutInterBlocked(engine::ObjectId sender, bool block);
    void Events_OnBoxesTransferStopped(BoxHolderType from, BoxHolderType to);
    void HangarEvents_OnMoneyInStackCollected(UpgradeItemType type, bool wasFull);
    void Events_OnAdWatched(const std::string& placement);
    void OnInterClosed();
    void Popup_OnClose();

    game::Currency currency_ = game::Currency::money;
    bool subscribed_ = false;
    bool listensToSteps_ = false;
    bool listensToUpgrades_ = false;
};

}  // namespace game
