// OfficeWorkplace: an office clerk's desk, an upgradable item (kind CabinetItem) that earns by itself.
//
// Once open the desk pays one box of its currency onto its money stack every `rate` seconds of real
// time since start-up (game-time scaling does not touch it), adding RoundToInt(factor x moneyRate) to
// its stored total; the factor is that of the clerk's happiness status, which the office zone reports
// (CabinetZone). The player collects the stored total by stepping on the stack. While remote
// receptionsLimit is 1 and the step's limit is above 0, a desk whose total has reached the limit is
// full: it shows the full sign and pays no more until collected. At most one payout per frame;
// missed periods are not made up.
//
// Stored (preference ints, default 0, written at every change), prefsId = item id + "_" + hangar
// number: "RewardOnOfficeWorker_" + prefsId (the total), "MoneyOnOfficeWorker_" + prefsId (the boxes
// on the stack). The offline income writes the same keys. Older saves of the first hangar keyed them
// by the item id alone; non-zero old values are moved at initialisation.
//
// The desk owns its full sign and its happiness marker; the stack and the indicator roots are
// authored. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "facilities/happy_status_popup.h"
#include "hangar/reception_money_stack.h"
#include "hangar/upgradable_item.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

class Box;

class OfficeWorkplace : public UpgradableItem {
public:
    // One step's income: the full threshold of the total, the amount per payout before the happiness
    // factor, the seconds between payouts and the currency.
    class OfficeWorkerData : public HangarUpgradeData {
    public:
        int limit = 0;
        int moneyRate = 0;
        float rate = 0;
        Currency currency = Currency::money;

        OfficeWorkerData() = default;
        OfficeWorkerData(int limit, int moneyRate, float rate, Currency currency)
            : limit(limit), moneyRate(moneyRate), rate(rate), currency(currency) {}
        std::string KindName() const override { return "OfficeWorkerData"; }
        static void Describe(engine::Fields<OfficeWorkerData>& f) {
            f("limit", &OfficeWorkerData::limit)("moneyRate", &OfficeWorkerData::moneyRate)(
                "rate", &OfficeWorkerData::rate)("currency", &OfficeWorkerData::currency);
        }
    };

    struct RewardByHappinessStatus {
        HappyStatusPopup::Status status = HappyStatusPopup::Status::Sadness;
        float rewardFactor = 1;

        static void Describe(engine::Fields<RewardByHappinessStatus>& f) {
            f("status", &RewardByHappinessStatus::status)("rewardFactor", &RewardByHappinessStatus::rewardFactor);
        }
    };

    static constexpr const char* MoneyCountPrefix = "MoneyOnOfficeWorker_";
    static constexpr const char* MoneyRewardPrefix = "RewardOnOfficeWorker_";
    // The first payout after the opening step comes this many seconds after it.
    static constexpr float FirstPayoutDelay = 2;

    // ---- authored ----
    engine::Ref<ReceptionMoneyStack> moneyStack;
    engine::Ref<engine::Transform> filledIndicatorRoot;
    engine::Ref<engine::Transform> statusIndicatorRoot;
    float IndifferenceValue = 0.8f;
    float happyValue = 0.99f;
    std::vector<RewardByHappinessStatus> rewardFactorByStatus;

    // ---- state ----
    Currency currency = Currency::money;
    HappyStatusPopup::Status status = HappyStatusPopup::Status::Sadness;
    std::string prefsId;
    // (desk, full): true when the full sign is created, false when it is removed.
    engine::Event<OfficeWorkplace*, bool> OnFilledStateChanged;
    engine::Ref<engine::GameObject> filledObject;
    // Boxes paid while the stack was busy, handed over at the next frame.
    BoxesHolderBase::BoxList pendingBoxes;
    int currentCapacity = 0;
    int moneyRate = 0;
    float rate = 0;
    double lastTimeMoneyUpdate = 0;
    bool isForcelyFilled = false;
    engine::Ref<HappyStatusPopup> statusPopup;
    float happy = 0;

    OfficeWorkplace();
    ~OfficeWorkplace() override;

    // ---- stored values ----
    int MoneyReward() const;
    void SetMoneyReward(int value);
    int MoneyCount() const;
    void SetMoneyCount(int value);
    std::string MoneyRewardKey() const { return MoneyRewardPrefix + prefsId; }
    std::string MoneyCountKey() const { return MoneyCountPrefix + prefsId; }

    // ---- item ----
    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void CustomUpgradeActions(bool isForceUpgrade, bool isAuto) override;

    // The remote coeffs: thresholds [0] and [1], factors [0] sad, [1] indifferent, [2] happy. Ignored
    // with fewer than 3 values.
    void InitStatusSettings(const std::vector<float>& info);
    // The office's happiness (0..1, NaN for an office without decor); nothing while the desk is closed.
    void UpdateHappyStatus(float status);
    HappyStatusPopup::Status GetStatus(float progress) const;
    // The factor of the current status; 1 (logged) when the list has no entry for it.
    float RewardFactor() const;

    bool IsMaxCapacityReached() const;
    // The stack's amount: (stored total, currency).
    std::pair<int, Currency> EnrollCurrentMoney() const;
    // Full by order (the tutorial): shows the full sign.
    void ForceSetFilled();
    // Clears the order, destroys the stack's boxes without credit and empties the desk.
    void ForceDestroyMoney();

    // One frame of the income clock (also run by Update).
    void CalculateIncome();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<OfficeWorkplace>& f) {
        f.Inherit<UpgradableItem>()("moneyStack", &OfficeWorkplace::moneyStack)(
            "filledIndicatorRoot", &OfficeWorkplace::filledIndicatorRoot)("statusIndicatorRoot",
                                                                          &OfficeWorkplace::statusIndicatorRoot)(
            "IndifferenceValue", &OfficeWorkplace::IndifferenceValue)("happyValue", &OfficeWorkplace::happyValue)(
            "rewardFactorByStatus", &OfficeWorkplace::rewardFactorByStatus);
    }

private:
    void CheckObsoletePrefs();
    void RestoreStack();
    void HandOverPendingBoxes();
    void ShowFilledState();
    void MoneyStack_OnMoneyEnrolled();
};

}  // namespace game
