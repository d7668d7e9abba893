// OilDerrick: an oil pump, an upgradable item (kind OilDerrick) that earns by itself; the office
// desk's twin (office_workplace.h) without happiness.
//
// Once open the pump pays one box of its currency onto its money stack every `rate` seconds of real
// time since start-up, adding oilRate to its stored total. While remote receptionsLimit is 1 and the
// step's limit is above 0, a pump whose total has reached the limit is full: it shows the oil full
// sign and pays no more until collected. At most one payout per frame.
//
// Stored (preference ints, default 0), prefsId = item id + "_" + hangar number:
// "RewardOnOilDerrick_" + prefsId (the total) and "OilDerrick" + prefsId (the boxes on the stack; no
// "_" after "OilDerrick"). The offline income writes the same keys. Main thread only.
#pragma once

#include <string>
#include <utility>

#include "hangar/reception_money_stack.h"
#include "hangar/upgradable_item.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

class OilDerrick : public UpgradableItem {
public:
    // One step's income (the remote oil table's row of the same fields).
    class OilDerrickData : public HangarUpgradeData {
    public:
        int limit = 0;
        int oilRate = 0;
        Currency currency = Currency::oil;
        float rate = 0;

        OilDerrickData() = default;
        OilDerrickData(int limit, int oilRate, Currency currency, float rate)
            : limit(limit), oilRate(oilRate), currency(currency), rate(rate) {}
        std::string KindName() const override { return "OilDerrickData"; }
        static void Describe(engine::Fields<OilDerrickData>& f) {
            f("limit", &OilDerrickData::limit)("oilRate", &OilDerrickData::oilRate)(
                "currency", &OilDerrickData::currency)("rate", &OilDerrickData::rate);
        }
    };

    static constexpr const char* OilCountPrefix = "OilDerrick";
    static constexpr const char* OilRewardPrefix = "RewardOnOilDerrick_";
    static constexpr float FirstPayoutDelay = 2;

    // (pump, full): true when the full sign is created, false when it is removed.
    engine::Event<OilDerrick*, bool> OnFilledStateChanged;
    engine::Ref<ReceptionMoneyStack> moneyStack;
    engine::Ref<engine::Transform> filledIndicatorRoot;
    Currency currency = Currency::oil;
    int currentCapacity = 0;
    int oilRate = 0;
    float rate = 0;
    std::string prefsId;
    double lastTimeMoneyUpdate = 0;
    bool isForcelyFilled = false;
    engine::Ref<engine::GameObject> filledObject;
    // Boxes paid while the stack was busy, handed over at the next frame.
    BoxesHolderBase::BoxList pendingBoxes;

    OilDerrick();
    ~OilDerrick() override;

    // ---- stored values ----
    int OilReward() const;
    void SetOilReward(int value);
    int OilCount() const;
    void SetOilCount(int value);
    std::string OilRewardKey() const { return OilRewardPrefix + prefsId; }
    std::string OilCountKey() const { return OilCountPrefix + prefsId; }

    // ---- item ----
    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void CustomUpgradeActions(bool isForceUpgrade, bool isAuto) override;
    // SPEED "+20%"; while open and not complete also STORAGE and PROFIT "+N%" (N the rise of the next
    // step's limit and oilRate over the current one, rounded up to a multiple of ten).
    StatsList GetUpgradeStats() override;

    bool IsMaxCapacityReached() const;
    // The stack's amount: (stored total, currency).
    std::pair<int, Currency> EnrollCurrentMoney() const;

    // One frame of the income clock (also run by Update).
    void CalculateIncome();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<OilDerrick>& f) {
        f.Inherit<UpgradableItem>()("moneyStack", &OilDerrick::moneyStack)("filledIndicatorRoot",
                                                                           &OilDerrick::filledIndicatorRoot);
    }

private:
    void RestoreStack();
    void HandOverPendingBoxes();
    void ShowFilledState();
    void MoneyStack_OnMoneyEnrolled();
};

}  // namespace game
