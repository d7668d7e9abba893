/*
 * Earns money for an office desk over time and keeps the uncollected sum in PlayerPrefs, so it
 * survives a restart. Update first hands over waiting boxes, then every `rate` seconds adds a
 * payout scaled by the worker's happiness and sends a box to the money stack. Payouts stop while
 * the desk is full. Collecting from the stack comes back through MoneyStack_OnMoneyEnrolled, which
 * clears the stored values and the full state.
 */
#include "facilities/office_workplace.h"

#include <cmath>

#include "character/box.h"
#include "facilities/income_boxes.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/time/time.h"

namespace game {

namespace {

// Null when there is no data hub; callers then go on with an empty template.
HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

}  // namespace

OfficeWorkplace::OfficeWorkplace() { itemType = UpgradeItemType::CabinetItem; }

OfficeWorkplace::~OfficeWorkplace() = default;

// ---- stored values ----

int OfficeWorkplace::MoneyReward() const { return engine::PlayerPrefs::GetInt(MoneyRewardKey(), 0); }
void OfficeWorkplace::SetMoneyReward(int value) { engine::PlayerPrefs::SetInt(MoneyRewardKey(), value); }
int OfficeWorkplace::MoneyCount() const { return engine::PlayerPrefs::GetInt(MoneyCountKey(), 0); }
void OfficeWorkplace::SetMoneyCount(int value) { engine::PlayerPrefs::SetInt(MoneyCountKey(), value); }

// ---- set-up ----

void OfficeWorkplace::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
    // The hangar number keeps equal item ids in different hangars apart: "desk" in hangar 2 gives
    // "desk_2". It must be set before CheckObsoletePrefs, which writes to keys built from it.
    prefsId = ItemId() + "_" + std::to_string(int(HangarId()));
    CheckObsoletePrefs();

    ReceptionMoneyStack* stack = moneyStack.Get();
    if (!stack) {
        engine::Log::Error("Office desk " + ItemId() + " has no money stack");
        return;
    }
    const engine::Ref<OfficeWorkplace> self(this);
    stack->Initialize([self] {
        const OfficeWorkplace* desk = self.Get();
        return desk ? desk->EnrollCurrentMoney() : std::pair<int, Currency>{0, Currency::money};
    });
    // Removing first keeps a single subscription when Initialize runs again; otherwise one
    // collection would be handled twice.
    stack->OnMoneyEnrolled.Unsubscribe(this, &OfficeWorkplace::MoneyStack_OnMoneyEnrolled);
    stack->OnMoneyEnrolled.Subscribe(this, &OfficeWorkplace::MoneyStack_OnMoneyEnrolled);
    stack->InitWithZoneInfo(info, income::ZonePart(ItemId()) + "_worker");
    if (IsUnlocked()) RestoreStack();
}

void OfficeWorkplace::CheckObsoletePrefs() {
    // Old keys carry no hangar number, so their values are given to this one hangar only.
    if (HangarId() != HangarType::Hangar) return;
    for (const char* prefix : {MoneyCountPrefix, MoneyRewardPrefix}) {
        const std::string oldKey = prefix + ItemId();
        const int value = engine::PlayerPrefs::GetInt(oldKey, 0);
        if (value == 0) continue;
        engine::PlayerPrefs::SetInt(prefix + prefsId, value);
        // Without the delete, the next start would copy the old value over newer earnings.
        engine::PlayerPrefs::DeleteKey(oldKey);
    }
}

void OfficeWorkplace::RestoreStack() {
    if (ReceptionMoneyStack* stack = moneyStack.Get()) income::RestoreBoxes(*stack, this, currency, MoneyCount());
}

void OfficeWorkplace::CustomUpgradeActions(bool isForceUpgrade, bool isAuto) {
    UpgradableItem::CustomUpgradeActions(isForceUpgrade, isAuto);
    // Levels count from 1, so level 1 reads upgradeInfos[0]. A level outside the list keeps the
    // current values.
    if (upgradeLevel < 1 || upgradeLevel > int(upgradeInfos.size())) return;
    const auto* data = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<OfficeWorkerData>();
    if (!data) return;
    currentCapacity = data->limit;
    moneyRate = data->moneyRate;
    rate = data->rate;
    currency = data->currency;
    // Backdates the timer at the unlocking level: with a rate of 10 and a delay of 2 it is set 8
    // seconds back, so the first payout is due in 2.
    if (upgradeLevel == minLevelToUnlcok)
        lastTimeMoneyUpdate = engine::Time::realtimeSinceStartup() - rate + FirstPayoutDelay;
}

void OfficeWorkplace::Start() {
    // The stored sum may already be at the limit when the scene starts.
    if (IsMaxCapacityReached() && !filledObject) ShowFilledState();
    lastTimeMoneyUpdate = engine::Time::realtimeSinceStartup();
}

void OfficeWorkplace::OnDestroy() {
    if (ReceptionMoneyStack* stack = moneyStack.Get())
        stack->OnMoneyEnrolled.Unsubscribe(this, &OfficeWorkplace::MoneyStack_OnMoneyEnrolled);
}

// ---- happiness ----

void OfficeWorkplace::InitStatusSettings(const std::vector<float>& info) {
    // The first two numbers serve both as status bounds and as reward factors; the third is only
    // the Happy factor. A shorter list changes nothing.
    if (info.size() < 3) return;
    IndifferenceValue = info[0];
    happyValue = info[1];
    for (RewardByHappinessStatus& entry : rewardFactorByStatus) {
        switch (entry.status) {
            case HappyStatusPopup::Status::Sadness:
                entry.rewardFactor = info[0];
                break;
            case HappyStatusPopup::Status::Indifference:
                entry.rewardFactor = info[1];
                break;
            case HappyStatusPopup::Status::Happy:
                entry.rewardFactor = info[2];
                break;
        }
    }
}

HappyStatusPopup::Status OfficeWorkplace::GetStatus(float progress) const {
    // A NaN happiness (an office without decor) fails both tests and is Happy.
    if (std::isnan(progress)) return HappyStatusPopup::Status::Happy;
    // Bounds are inclusive: with 0.3 and 0.7, a value of 0.3 is Sadness and 0.7 is Indifference.
    if (progress <= IndifferenceValue) return HappyStatusPopup::Status::Sadness;
    if (progress <= happyValue) return HappyStatusPopup::Status::Indifference;
    return HappyStatusPopup::Status::Happy;
}

void OfficeWorkplace::UpdateHappyStatus(float value) {
    if (!IsUnlocked()) return;
    // The marker is created on the first update of an unlocked desk and reused afterwards.
    if (!statusPopup) {
        HangarData* data = ActiveHangarData();
        const engine::Template marker = data ? data->GetWorkerHappyStatusPopup() : engine::Template{};
        engine::Transform* root = statusIndicatorRoot.Get() ? statusIndicatorRoot.Get() : transform();
        engine::GameObject* object = marker ? engine::Instantiate(marker, root) : nullptr;
        statusPopup = object ? object->GetComponent<HappyStatusPopup>() : nullptr;
        if (!statusPopup) engine::Log::Error("Office desk " + ItemId() + ": the happiness marker template is missing");
    }
    // Stored even when the marker could not be created, since RewardFactor depends on the status.
    happy = value;
    status = GetStatus(value);
    if (HappyStatusPopup* marker = statusPopup.Get()) marker->SetStatus(status);
}

float OfficeWorkplace::RewardFactor() const {
    for (const RewardByHappinessStatus& entry : rewardFactorByStatus)
        if (entry.status == status) return entry.rewardFactor;
    engine::Log::Error("Office desk " + ItemId() + " has no reward factor for status " + engine::EnumName(status));
    return 1;
}

// ---- income ----

bool OfficeWorkplace::IsMaxCapacityReached() const {
    // The sum counts against the capacity only when the remote limit is 1 and the capacity is
    // positive; otherwise only a forced fill makes the desk full.
    if (VantroGameConfig::Delivered().receptionsLimit != 1 || currentCapacity <= 0) return isForcelyFilled;
    return MoneyReward() >= currentCapacity || isForcelyFilled;
}

std::pair<int, Currency> OfficeWorkplace::EnrollCurrentMoney() const { return {MoneyReward(), currency}; }

void OfficeWorkplace::Update() {
    HandOverPendingBoxes();
    CalculateIncome();
}

void OfficeWorkplace::HandOverPendingBoxes() { income::HandOverPending(moneyStack.Get(), this, pendingBoxes); }

void OfficeWorkplace::CalculateIncome() {
    const double now = engine::Time::realtimeSinceStartup();
    if (!IsUnlocked() || now - lastTimeMoneyUpdate < rate) return;
    if (IsMaxCapacityReached()) {
        if (!filledObject) ShowFilledState();
        // The timer is not reset here, so the first Update after a collection pays at once.
        return;
    }
    const float amount = RewardFactor() * float(moneyRate);
    // Fullness is tested before adding, so the sum can pass the limit: 95 plus 10 with a capacity
    // of 100 stores 105, and the sign appears one `rate` later. In the default rounding mode
    // halves go to the even number, so 2.5 pays 2.
    SetMoneyReward(MoneyReward() + int(std::nearbyint(amount)));
    // The returned count is stored so that RestoreStack can rebuild the boxes on the next start.
    if (ReceptionMoneyStack* stack = moneyStack.Get())
        SetMoneyCount(income::PayOneBox(*stack, this, currency, transform(), pendingBoxes));
    lastTimeMoneyUpdate = now;
}

// ---- full state and collection ----

void OfficeWorkplace::ShowFilledState() {
    HangarData* data = ActiveHangarData();
    engine::Template sign;
    if (data) sign = currency == Currency::oil ? data->GetOilFilledTemplate() : data->GetReceptionFilledTemplate();
    engine::Transform* root = filledIndicatorRoot.Get() ? filledIndicatorRoot.Get() : transform();
    filledObject = income::CreateFilledSign(sign, root, "OfficeDesk");
    OnFilledStateChanged.Raise(this, true);
}

void OfficeWorkplace::ForceSetFilled() {
    isForcelyFilled = true;
    // A desk that already shows its sign gets no second one, and listeners hear no repeated event.
    if (!filledObject) ShowFilledState();
}

void OfficeWorkplace::ForceDestroyMoney() {
    isForcelyFilled = false;
    if (ReceptionMoneyStack* stack = moneyStack.Get()) stack->ForceDestroyMoney();
    // Called directly so that the stored values, the sign and the events are handled as in a
    // normal collection.
    MoneyStack_OnMoneyEnrolled();
}

void OfficeWorkplace::MoneyStack_OnMoneyEnrolled() {
    // Everything is cleared before the events go out, so a listener that asks IsMaxCapacityReached
    // already gets false.
    SetMoneyCount(0);
    SetMoneyReward(0);
    isForcelyFilled = false;
    const bool wasFull = income::RemoveFilledSign(filledObject);
    // Raised only if a sign was really removed, whereas the hangar event below goes out for a desk
    // that was not full too.
    if (wasFull) OnFilledStateChanged.Raise(this, false);
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().CollectMoneyInStack(ItemType(), wasFull);
}

}  // namespace game
