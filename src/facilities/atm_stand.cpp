/*
 * Runs a cash machine that either offers missions with a rewarded-video popup or pays for an
 * interstitial shown when the player comes near. Initialize fixes the mode in canShowMissions, and
 * Update, the distance handler and the reward display follow from it. Both modes compute payouts
 * from currentReward, which is read again whenever the zone upgrades count changes, and both end
 * in RwWatched, which credits the money and announces where on the canvas it came from. In
 * interstitial mode canShowInter holds the last polled availability and interInProgress_ keeps
 * adverts from overlapping.
 */
#include "facilities/atm_stand.h"

#include <cmath>
#include <memory>

#include "character/distance_to_character_handler.h"
#include "facilities/atm_popup.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_data.h"
#include "platform/render/camera.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/canvas.h"

namespace game {

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return int(std::nearbyint(value)); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

std::pair<int, game::Currency> CurrentRwReward() {
    DataHub* hub = DataHub::instance.Get();
    const HangarData* data = hub ? hub->Hangar() : nullptr;
    // Without a hub or hangar data the reward is 0 in money, so callers need no null check.
    return data ? data->GetCurrentRwReward() : std::pair<int, game::Currency>{0, Currency::money};
}

}  // namespace

void ATMStand::Initialize() {
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    canShowMissions = !config.AtmStandShowsInterstitials();
    SetShown(moneyRewardRoot, config.AtmStandShowsInterstitials());
    // Mission mode hides both roots here. Interstitial mode turns both on for a moment, and
    // UpdateCanShowInterState below leaves just one of them shown.
    SetShown(outOfMoneyRoot, !canShowMissions);

    // The reward is read before the advert state is updated, because that update can reach the
    // distance handler and start an advert that pays from it.
    std::tie(currentReward, currencyRwd) = CurrentRwReward();
    ShowReward();

    if (!canShowMissions) UpdateCanShowInterState();
    else ArmDelay();

    SetUpSensor();
    UpdateIndicationState(false);

    if (canShowMissions) {
        lastTaskCompleteTime = LastTaskCompleteTime();
        CheckMission(true);
    } else if (UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get()) {
        visual->DisableIndication();
    }

    EventsService* events = ServiceHub::EventsService();
    if (!HangarTutorialDataHolder::WasCabinetTutorialCompleted()) {
        SetShown(itemRoot, false);
        // The flag keeps a repeated Initialize from subscribing twice.
        if (events && !listensTutorial_) {
            events->HangarEvents().OnTutorialStateSwitched.Subscribe(this,
                                                                     &ATMStand::HangarEvents_OnTutorialStateSwitched);
            listensTutorial_ = true;
        }
    }
}

void ATMStand::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // With no events service the flag stays false, so a later enable tries again.
    if (!events || listensZoneUpgrades_) return;
    events->HangarEvents().OnZoneUpgradesCountChanged.Subscribe(this,
                                                                &ATMStand::HangarEvents_OnZoneUpgradesCountChanged);
    listensZoneUpgrades_ = true;
}

void ATMStand::OnDisable() {
    CabinetTaskItem::OnDisable();
    EventsService* events = ServiceHub::EventsService();
    if (events && listensZoneUpgrades_)
        events->HangarEvents().OnZoneUpgradesCountChanged.Unsubscribe(
            this, &ATMStand::HangarEvents_OnZoneUpgradesCountChanged);
    if (events && listensTutorial_)
        events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(this,
                                                                   &ATMStand::HangarEvents_OnTutorialStateSwitched);
    // Both flags are cleared even if the events service is already gone, so they never claim a
    // subscription after a disable.
    listensZoneUpgrades_ = false;
    listensTutorial_ = false;
}

void ATMStand::HangarEvents_OnTutorialStateSwitched(HangarQuestState, StateAction, BaseHangarState*) {
    // State switches before the office tutorial is complete are ignored. The first one after it
    // removes this subscription and reveals the stand for good.
    if (!HangarTutorialDataHolder::WasCabinetTutorialCompleted()) return;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(this,
                                                                   &ATMStand::HangarEvents_OnTutorialStateSwitched);
    listensTutorial_ = false;
    SetShown(itemRoot, true);
}

void ATMStand::HangarEvents_OnZoneUpgradesCountChanged(int) {
    // The count itself is not used; the reward is read afresh from the hangar data.
    std::tie(currentReward, currencyRwd) = CurrentRwReward();
    ShowReward();
}

void ATMStand::ShowReward() {
    if (CustomTextCounter* text = moneyRewardText.Get())
        text->UpdateValue(RoundToInt(VantroGameConfig::Delivered().atmRewardFactor * float(currentReward)));
}

// ---- per frame ----

void ATMStand::Update() {
    if (canShowMissions) {
        CheckMission(false);
        return;
    }
    PollInterstitial();
}

void ATMStand::PollInterstitial() {
    updatesCount += 1;
    // If UpdatesCount were 3, two calls would return here and the third would reset the counter
    // and ask for the advert.
    if (updatesCount < UpdatesCount) return;
    updatesCount = 0;
    const bool available = engine::Vantro::isInterstitialAvailable(InterPlacement);
    // Unchanged availability stops here, so the roots are switched and the distance handler is run
    // only on a change.
    if (available == canShowInter) return;
    canShowInter = available;
    UpdateCanShowInterState();
}

void ATMStand::UpdateCanShowInterState() {
    SetShown(outOfMoneyRoot, !canShowInter);
    SetShown(moneyRewardRoot, canShowInter);
    if (!canShowInter) return;
    const DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get();
    // The player may already be standing at the machine when an advert becomes ready, so the
    // handler is run with the current state instead of waiting for a new approach. A missing
    // sensor counts as out of range.
    DistanceHandler_OnCharacterDistanceChanged(visualItems.distanceHandler.Get(), sensor && sensor->IsInRadius());
}

void ATMStand::UpdateIndicationState(bool isEnabled) {
    isIndicationEnabled = isEnabled;
    SetHasMission(isEnabled);
    SetItemsVisible(isEnabled);
}

// ---- popup, advert and payment ----

void ATMStand::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler*, bool isInRadius) {
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    EventsService* events = ServiceHub::EventsService();
    if (!canShowMissions) {
        if (!isInRadius) return;
        if (events) events->HangarEvents().BlockTimeoutInter(this, true);
        // One advert at a time: the poll may report a ready advert while this one is still shown.
        if (!canShowInter || interInProgress_) return;
        // Set before the show call, so that a callback arriving during that call still leaves the
        // flag false.
        interInProgress_ = true;
        const engine::Ref<ATMStand> self(this);
        // The callback can outlive the stand, so it goes through a Ref and does nothing once the
        // stand is gone.
        engine::Vantro::showInterstitial(InterPlacement, [self] {
            if (ATMStand* stand = self.Get()) stand->InterstitialClosed();
        });
        return;
    }

    // Out of range both rewards in the record stay 0 and no offer is tracked; the record is then
    // sent only with the request to hide the popup.
    int r = 0;
    if (isInRadius) {
        engine::Vantro::trackRewardedOffer(RwPlacement, "");
        r = currentReward;
    }
    auto data = std::make_shared<ATMPopupData>();
    // Both amounts scale the same base: a reward of 100 with a job factor of 1.5 and an ATM factor
    // of 0.5 offers 150 for the mission and 50 for the video.
    data->reward = RoundToInt(float(r) * config.jobRewardFactor);
    data->rwReward = RoundToInt(float(r) * config.atmRewardFactor);
    const engine::Ref<ATMStand> self(this);
    data->onClickAction = [self] {
        if (ATMStand* stand = self.Get()) stand->LoadLevel();
    };
    data->rwClickAction = [self](int reward, game::Currency currency, const engine::Vector3& position, bool isUI) {
        if (ATMStand* stand = self.Get()) stand->RwWatched(reward, currency, position, isUI);
    };
    // The popup hides its mission part when this is false, leaving the video offer.
    data->isMissionAvailable = HasMission();
    if (UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get())
        visual->UpdatePopupVisibility(isInRadius, std::shared_ptr<SwitchablePopupData>(data), SwitchablePopupType::ATM);
}

void ATMStand::InterstitialClosed() {
    // Cleared before paying, so the next approach or poll can start another advert.
    interInProgress_ = false;
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().BlockTimeoutInter(this, false);
    const engine::Transform* root = moneyFlightRoot.Get() ? moneyFlightRoot.Get() : transform();
    // The reward is taken at closing time, so an upgrade counted while the advert ran changes the
    // payment. The false says the position is in the world, not on the interface.
    RwWatched(RoundToInt(VantroGameConfig::Delivered().atmRewardFactor * float(currentReward)), currencyRwd,
              root->position(), false);
    if (EventsService* events = ServiceHub::EventsService()) events->MarkAdWatched(InterPlacement);
}

void ATMStand::RwWatched(int reward, game::Currency currency, const engine::Vector3& position, bool isUI) {
    EventsService* events = ServiceHub::EventsService();
    if (events) events->AnalyticsEvents().TrackMoneyChange(reward, currency, MoneyPlace);
    // The balance changes before the camera work below, so a missing camera or canvas costs only
    // the on-screen position, not the money.
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(reward, currency);

    const UiManager* ui = UiManager::Instance();
    const engine::Camera* camera = nullptr;
    // A popup position must be projected by the interface camera and a machine position by the
    // active level's game camera, or the point would land in the wrong place on the canvas.
    if (isUI) {
        camera = ui ? ui->UiCamera() : nullptr;
    } else {
        const LevelService* levels = ServiceHub::LevelService();
        const LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        camera = level ? level->GameCamera() : nullptr;
    }
    const engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    // Without a camera the point is zero; without a canvas the conversion gets a zero size.
    const engine::Vector3 point = camera ? ViewportToCanvasPoint(camera->WorldToViewportPoint(position),
                                                                 canvas ? canvas->size() : engine::Vector2{0, 0})
                                         : engine::Vector3{0, 0, 0};
    if (events) {
        events->UpdateMoneyAmount(point, reward, currency);
        events->HangarEvents().GetMoneyFromATM();
    }
}

// ---- mission ----

void ATMStand::LoadLevel() {
    // The mission start is marked before loading begins, and also when there is no level service
    // to load with.
    MarkMissionStart();
    if (LevelService* levels = ServiceHub::LevelService()) levels->LoadLevel();
}

int ATMStand::WatchedLevelNumber() const {
    const LevelService* levels = ServiceHub::LevelService();
    // Reads the current other level's number, or 0 without a level service.
    return levels ? levels->CurrentOtherLevelNumber() : 0;
}

engine::Template ATMStand::IndicatorTemplate() const {
    DataHub* hub = DataHub::instance.Get();
    const HangarData* data = hub ? hub->Hangar() : nullptr;
    // Without hangar data the result is an empty template.
    return data ? data->AtmIndicator() : engine::Template{};
}

}  // namespace game
