// ATMStand: the cash machine on the hangar floor, a mission desk with a money reward.
//
// Remote atmInterstitialEnabled picks its mode once, at Initialize: 0 is the mission mode (missions
// plus a rewarded-video payout in its ATM popup), any other value the interstitial mode (no missions,
// no indicator or popup; an interstitial shown when the player walks up pays the reward when it
// closes). The stand stays hidden until the office tutorial is complete. The advert poll runs on every
// UpdatesCount-th frame. Main thread only.
#pragma once

#include "facilities/cabinet_task_item.h"
#include "framework/custom_text_counter.h"
#include "platform/core/math.h"

namespace game {

class ATMStand : public CabinetTaskItem {
public:
    static constexpr const char* RwPlacement = "ad_rewarded_atm";
    static constexpr const char* InterPlacement = "ad_interstitial_atm";
    static constexpr const char* MoneyPlace = "atm";

    engine::Ref<engine::GameObject> itemRoot;
    engine::Ref<engine::GameObject> moneyRewardRoot;
    engine::Ref<engine::GameObject> outOfMoneyRoot;
    engine::Ref<CustomTextCounter> moneyRewardText;
    engine::Ref<engine::Transform> moneyFlightRoot;
    bool canShowMissions = true;
    int currentReward = 0;
    game::Currency currencyRwd = game::Currency::money;
    int updatesCount = 0;
    bool canShowInter = false;

    void Update() override;
    void Initialize() override;
    void UpdateIndicationState(bool isEnabled) override;
    void LoadLevel() override;
    void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius) override;

    // Pays the reward in the money order from a world (isUI false) or interface point.
    void RwWatched(int reward, game::Currency currency, const engine::Vector3& position, bool isUI);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ATMStand>& f) {
        f.Inherit<CabinetTaskItem>();
        f("itemRoot", &ATMStand::itemRoot)("moneyRewardRoot", &ATMStand::moneyRewardRoot)(
            "outOfMoneyRoot", &ATMStand::outOfMoneyRoot)("moneyRewardText", &ATMStand::moneyRewardText)(
            "moneyFlightRoot", &ATMStand::moneyFlightRoot);
    }

protected:
    int WatchedLevelNumber() const override;
    engine::Template IndicatorTemplate() const override;

private:
    void UpdateCanShowInterState();
    void PollInterstitial();
    void ShowReward();
    void HangarEvents_OnZoneUpgradesCountChanged(int count);
    void HangarEvents_OnTutorialStateSwitched(HangarQuestState state, StateAction action, BaseHangarState* step);
    void InterstitialClosed();

    bool listensZoneUpgrades_ = false;
    bool listensTutorial_ = false;
    bool interInProgress_ = false;
};

}  // namespace game
