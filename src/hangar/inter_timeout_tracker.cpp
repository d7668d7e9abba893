/*
 * Turns finished player actions into delayed availability checks, and a passed check into an
 * interstitial followed by a reward popup. Control runs from an event handler through CheckLater
 * to one of the availability queries, then to ShowInter, OnInterClosed and Popup_OnClose. canCheck
 * and blockers gate the four queries alike, while currentReward, currency_ and popup carry the
 * result of the ad's close over to the popup's close. Callbacks that fire later hold the tracker
 * through engine::Ref and look it up again, because the hangar may be gone by then.
 */
#include "hangar/inter_timeout_tracker.h"

#include <algorithm>
#include <cmath>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/money_widgets.h"
#include "framework/popups.h"
#include "framework/remote_config.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/vantro.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

// Also the name reported as watched after an ad of the other three placements, since Popup_OnClose
// serves all four.
constexpr const char* TimeoutPlacement = "ad_interstitial_timeout";
constexpr const char* UnpackerPlacement = "ad_interstitial_timeout_unpacker";
constexpr const char* ReceptionPlacement = "ad_interstitial_timeout_reception";
constexpr const char* MoneyCollectPlacement = "ad_interstitial_timeout_money_collect";
constexpr const char* RewardPlace = "timeout_inter";

// The office tutorial's stored flag (preference int, true only at 1).
bool WasCabinetTutorialCompleted() { return engine::PlayerPrefs::GetInt("WasCabinetTutorialCompleted", 0) == 1; }

}  // namespace

void InterTimeoutTracker::Initialize(game::Hangar* owner) { hangar = owner; }

// The common gate of the four queries; they differ in placement and remote flag alone. Without a
// UiManager the popup test is skipped and doesn't fail the check. The SDK is asked last, once the
// local conditions hold.
bool InterTimeoutTracker::IsAvailable(const char* placement, int remoteFlag) const {
    if (!VantroGameConfig::IsOn(remoteFlag) || !canCheck || !blockers.empty()) return false;
    UiManager* ui = UiManager::Instance();
    if (ui && ui->ActivePopup()) return false;
    return engine::Vantro::isInterstitialAvailable(placement);
}

bool InterTimeoutTracker::IsInterAvailable() const {
    return IsAvailable(TimeoutPlacement, VantroGameConfig::Delivered().isTimeoutInterEnabled);
}
bool InterTimeoutTracker::IsUnpackerInterAvailable() const {
    return IsAvailable(UnpackerPlacement, VantroGameConfig::Delivered().areTimeoutItemsInterstitialsEnabled);
}
bool InterTimeoutTracker::IsReceptionInterAvailable() const {
    return IsAvailable(ReceptionPlacement, VantroGameConfig::Delivered().areTimeoutItemsInterstitialsEnabled);
}
bool InterTimeoutTracker::IsMoneyCollectInterAvailable() const {
    return IsAvailable(MoneyCollectPlacement, VantroGameConfig::Delivered().areTimeoutItemsInterstitialsEnabled);
}

void InterTimeoutTracker::ShowInter(const std::string& key) {
    // The ad can outlast the tracker. If the tracker is gone when the ad closes, no popup opens
    // and no reward is paid.
    engine::Ref<InterTimeoutTracker> self = this;
    engine::Vantro::showInterstitial(key, [self] {
        if (InterTimeoutTracker* tracker = self.Get()) tracker->OnInterClosed();
    });
}

void InterTimeoutTracker::Start() {
    // When the tutorial is already complete, no step subscription is made and listensToSteps_
    // stays false, so OnDisable has nothing to drop for it.
    if (WasCabinetTutorialCompleted()) return Arm();
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnTutorialStateSwitched.Subscribe(
            this, &InterTimeoutTracker::HangarEvents_OnTutorialStateSwitched);
        listensToSteps_ = true;
    }
}

void InterTimeoutTracker::Arm() {
    // Set even when there is no hangar to listen to: the box and money triggers come from
    // EventsService and need just this flag.
    canCheck = true;
    // listensToUpgrades_ keeps the subscription single if Arm runs again; a second one would
    // schedule two checks for one upgrade.
    if (game::Hangar* owner = hangar.Get(); owner && !listensToUpgrades_) {
        owner->OnItemUpgraded.Subscribe(this, &InterTimeoutTracker::Hangar_OnItemUpgraded);
        listensToUpgrades_ = true;
    }
}

void InterTimeoutTracker::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // subscribed_ pairs this method with OnDisable, so each handler is attached at most once
    // however often the component is switched on and off.
    if (!events || subscribed_) return;
    events->OnAdWatched.Subscribe(this, &InterTimeoutTracker::Events_OnAdWatched);
    events->HangarEvents().OnTimeOutInterBlocked.Subscribe(this,
                                                           &InterTimeoutTracker::HangarEvents_OnTimeOutInterBlocked);
    events->OnBoxesTransferStopped.Subscribe(this, &InterTimeoutTracker::Events_OnBoxesTransferStopped);
    events->HangarEvents().OnMoneyInStackCollected.Subscribe(
        this, &InterTimeoutTracker::HangarEvents_OnMoneyInStackCollected);
    subscribed_ = true;
}

void InterTimeoutTracker::OnDisable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    if (subscribed_) {
        events->OnAdWatched.Unsubscribe(this, &InterTimeoutTracker::Events_OnAdWatched);
        events->HangarEvents().OnTimeOutInterBlocked.Unsubscribe(
            this, &InterTimeoutTracker::HangarEvents_OnTimeOutInterBlocked);
        events->OnBoxesTransferStopped.Unsubscribe(this, &InterTimeoutTracker::Events_OnBoxesTransferStopped);
        events->HangarEvents().OnMoneyInStackCollected.Unsubscribe(
            this, &InterTimeoutTracker::HangarEvents_OnMoneyInStackCollected);
        subscribed_ = false;
    }
    if (listensToSteps_) {
        events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(
            this, &InterTimeoutTracker::HangarEvents_OnTutorialStateSwitched);
        listensToSteps_ = false;
    }
}

// The upgrade subscription belongs to the object's lifetime, not to its enabled state: Arm makes
// it and it is dropped here. The hangar is looked up through its Ref because it may be destroyed
// first.
void InterTimeoutTracker::OnDestroy() {
    game::Hangar* owner = hangar.Get();
    if (owner && listensToUpgrades_)
        owner->OnItemUpgraded.Unsubscribe(this, &InterTimeoutTracker::Hangar_OnItemUpgraded);
    listensToUpgrades_ = false;
}

void InterTimeoutTracker::HangarEvents_OnTutorialStateSwitched(HangarQuestState, StateAction, BaseHangarState*) {
    // The stored flag is read again at every step switch; until it is 1 the handler stays
    // subscribed and waits for the next switch.
    if (!WasCabinetTutorialCompleted()) return;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(
            this, &InterTimeoutTracker::HangarEvents_OnTutorialStateSwitched);
    listensToSteps_ = false;
    Arm();
}

// The check runs once, a moment later, and only while the tracker lives.
void InterTimeoutTracker::CheckLater(bool (InterTimeoutTracker::*query)() const, const char* placement) {
    // The lambda keeps placement as a bare pointer until the delay ends, so callers must pass
    // strings that live that long, as the constants above do.
    engine::Ref<InterTimeoutTracker> self = this;
    engine::Tween::DelayedCall(
        CheckDelay,
        [self, query, placement] {
            // The query runs after the delay, not at the trigger, so a popup opened or a blocker
            // added within that 0.1 s still stops the ad.
            InterTimeoutTracker* tracker = self.Get();
            if (tracker && (tracker->*query)()) tracker->ShowInter(placement);
        },
        true)
        .SetLink(this);
}

void InterTimeoutTracker::Hangar_OnItemUpgraded(UpgradableItem*, bool isForce) {
    if (!isForce) CheckLater(&InterTimeoutTracker::IsInterAvailable, TimeoutPlacement);
}

void InterTimeoutTracker::Events_OnBoxesTransferStopped(BoxHolderType from, BoxHolderType to) {
    // Transfers that start from any other holder, such as one worker's, schedule nothing, and
    // neither does a destination missing from the two branches below.
    if (from != BoxHolderType::Character) return;
    if (to == BoxHolderType::Customer) CheckLater(&InterTimeoutTracker::IsReceptionInterAvailable, ReceptionPlacement);
    else if (to == BoxHolderType::Transformator)
        CheckLater(&InterTimeoutTracker::IsUnpackerInterAvailable, UnpackerPlacement);
}

void InterTimeoutTracker::HangarEvents_OnMoneyInStackCollected(UpgradeItemType, bool) {
    CheckLater(&InterTimeoutTracker::IsMoneyCollectInterAvailable, MoneyCollectPlacement);
}

// Keeps blockers as a set of senders, not a counter. If A blocks twice and B once, the list is [A,
// B]; one unblock from A leaves [B], and IsAvailable still refuses until B unblocks too. An
// unblock from a sender that isn't listed changes nothing.
void InterTimeoutTracker::HangarEvents_OnTimeOutInterBlocked(engine::ObjectId sender, bool block) {
    auto it = std::find(blockers.begin(), blockers.end(), sender);
    if (block && it == blockers.end()) blockers.push_back(sender);
    else if (!block && it != blockers.end()) blockers.erase(it);
}

void InterTimeoutTracker::OnInterClosed() {
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    // Without a data hub or hangar data the base reward is 0 in money; the popup still opens and
    // shows 0.
    const std::pair<int, Currency> reward =
        data ? data->GetCurrentRwReward() : std::pair<int, Currency>{0, Currency::money};
    currency_ = reward.second;
    // With the default rounding mode a half goes to the even neighbour: factor 0.5 on a reward of
    // 125 gives 62.5 and pays 62, while 127 gives 63.5 and pays 64.
    currentReward = int(std::nearbyint(double(VantroGameConfig::Delivered().timeoutInterRewardFactor) * reward.first));
    UiManager* ui = UiManager::Instance();
    engine::GameObject* go = ui ? ui->ShowPopup(PopupType::MessagePopup) : nullptr;
    MessagePopup* shown = go ? go->GetComponent<MessagePopup>() : nullptr;
    // Stored even when null, so a Ref to an earlier popup doesn't linger. Popup_OnClose and
    // Events_OnAdWatched both find the popup through this field.
    popup = shown;
    // Payment and the watched report hang on the popup's close callback, so without a popup
    // neither takes place.
    if (!shown) return;
    engine::Ref<InterTimeoutTracker> self = this;
    shown->Initialize(
        PopupText,
        [self] {
            if (InterTimeoutTracker* tracker = self.Get()) tracker->Popup_OnClose();
        },
        currentReward, false);
}

void InterTimeoutTracker::Popup_OnClose() {
    EventsService* events = ServiceHub::EventsService();
    if (events) events->HangarEvents().ForceUpdateFillLoadingZones();
    // Uses the amount and currency fixed in OnInterClosed, so the player gets what the popup
    // showed even if the video reward has changed since.
    if (events) events->AnalyticsEvents().TrackMoneyChange(currentReward, currency_, RewardPlace);
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(currentReward, currency_);
    MessagePopup* shown = popup.Get();
    UiManager* ui = UiManager::Instance();
    if (events && shown) {
        // The money flight starts at the popup's reward root, or at the popup itself when it has
        // none. The world position goes through the UI camera to viewport and then canvas
        // coordinates; without a canvas the start is the zero point.
        engine::Transform* root = shown->RwRoot() ? shown->RwRoot() : shown->transform();
        engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
        const engine::Vector3 point =
            canvas ? ViewportToCanvasPoint(ToViewportPoint(root->position(), ui->UiCamera()), canvas->size())
                   : engine::Vector3(0);
        events->UpdateMoneyAmount(point, currentReward, currency_,
                                  shown->gameObject()->GetComponentInParent<engine::Canvas>());
    }
    if (shown) {
        // The popup is looked up again when the delay ends and hidden only if it is still the
        // active one; HideCurrentPopup takes no target and would otherwise close whichever popup
        // had replaced it.
        engine::Ref<MessagePopup> closing = shown;
        auto close = [closing] {
            UiManager* manager = UiManager::Instance();
            MessagePopup* open = closing.Get();
            if (manager && open && manager->ActivePopup() == open->gameObject()) manager->HideCurrentPopup();
        };
        // The tween stands in when there is no Scheduler. Both routes are given the popup as owner
        // and the same delay.
        if (Scheduler* scheduler = Scheduler::Instance()) scheduler->ScheduleMethod(shown, close, PopupCloseDelay);
        else engine::Tween::DelayedCall(PopupCloseDelay, close, false).SetLink(shown);
    }
    if (events) events->MarkAdWatched(TimeoutPlacement);
}

void InterTimeoutTracker::Events_OnAdWatched(const std::string& placement) {
    MessagePopup* shown = popup.Get();
    UiManager* ui = UiManager::Instance();
    // Popup_OnClose reports TimeoutPlacement while the popup is still open. Skipping that name
    // here keeps the report from hiding the popup before PopupCloseDelay has passed.
    if (!shown || !ui || placement == TimeoutPlacement) return;
    if (ui->ActivePopup() == shown->gameObject()) ui->HideCurrentPopup();
}

}  // namespace game
