/*
 * Pays oil income on a real-time clock and keeps the total and the box count in preferences, so
 * both outlive the session. Update drives the flow: CalculateIncome raises the stored total and
 * puts a box on the stack until IsMaxCapacityReached holds it back. Collecting the stack calls
 * MoneyStack_OnMoneyEnrolled, which zeroes both values and lifts the full sign. Initialize has to
 * build prefsId before anything reads the stored values, because the keys contain it.
 */
#include "facilities/oil_derrick.h"

#include <algorithm>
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

HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

// The rise from `current` to `next` in percent, rounded up to a whole multiple of ten (0 for none).
int RisePercent(int current, int next) {
    // No rise gives 0, and a rise from zero or below gives 100, which also avoids dividing by
    // zero. From 200 to 250 is 25%, so 2.5 is rounded up to 3 and the result is 30. The small
    // subtraction keeps floating-point noise from lifting an exact 20% to 30.
    if (next <= current) return 0;
    if (current <= 0) return 100;
    const double percent = double(next - current) * 100.0 / double(current);
    return int(std::ceil(percent / 10.0 - 1e-9)) * 10;
}

UpgradeStatsField::UpgradeStatsInfo Row(UpgradeItemStats stat, const std::string& value) {
    return {engine::EnumName(stat), value};
}

}  // namespace

OilDerrick::OilDerrick() { itemType = UpgradeItemType::OilDerrick; }

OilDerrick::~OilDerrick() = default;

// ---- stored values ----

int OilDerrick::OilReward() const { return engine::PlayerPrefs::GetInt(OilRewardKey(), 0); }
void OilDerrick::SetOilReward(int value) { engine::PlayerPrefs::SetInt(OilRewardKey(), value); }
int OilDerrick::OilCount() const { return engine::PlayerPrefs::GetInt(OilCountKey(), 0); }
void OilDerrick::SetOilCount(int value) { engine::PlayerPrefs::SetInt(OilCountKey(), value); }

// ---- set-up ----

void OilDerrick::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
    prefsId = ItemId() + "_" + std::to_string(int(HangarId()));

    ReceptionMoneyStack* stack = moneyStack.Get();
    if (!stack) {
        engine::Log::Error("Oil pump " + ItemId() + " has no money stack");
        return;
    }
    const engine::Ref<OilDerrick> self(this);
    // The stack asks for the amount later, so the callback holds a Ref and answers zero oil once
    // the pump can no longer be reached.
    stack->Initialize([self] {
        const OilDerrick* pump = self.Get();
        return pump ? pump->EnrollCurrentMoney() : std::pair<int, Currency>{0, Currency::oil};
    });
    // Unsubscribing first leaves a single subscription when Initialize runs again; two would
    // report each collection twice.
    stack->OnMoneyEnrolled.Unsubscribe(this, &OilDerrick::MoneyStack_OnMoneyEnrolled);
    stack->OnMoneyEnrolled.Subscribe(this, &OilDerrick::MoneyStack_OnMoneyEnrolled);
    stack->InitWithZoneInfo(info, income::ZonePart(ItemId()) + "_oilderrick");
    if (IsUnlocked()) RestoreStack();
}

void OilDerrick::RestoreStack() {
    if (ReceptionMoneyStack* stack = moneyStack.Get()) income::RestoreBoxes(*stack, this, currency, OilCount());
}

void OilDerrick::CustomUpgradeActions(bool isForceUpgrade, bool isAuto) {
    UpgradableItem::CustomUpgradeActions(isForceUpgrade, isAuto);
    // Step n reads entry n - 1. A level outside the list leaves the previous income values in
    // place.
    if (upgradeLevel < 1 || upgradeLevel > int(upgradeInfos.size())) return;
    const auto* data = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<OilDerrickData>();
    if (!data) return;
    currentCapacity = data->limit;
    oilRate = data->oilRate;
    rate = data->rate;
    currency = data->currency;
    // Sets the clock back so that the first payout comes FirstPayoutDelay after opening, whatever
    // the rate: with rate 10 the clock starts 8 seconds in the past, leaving 2 to wait.
    if (upgradeLevel == minLevelToUnlcok)
        lastTimeMoneyUpdate = engine::Time::realtimeSinceStartup() - rate + FirstPayoutDelay;
}

UpgradableItem::StatsList OilDerrick::GetUpgradeStats() {
    StatsList rows{Row(UpgradeItemStats::SPEED, "+20%")};
    if (!IsUnlocked() || IsFullyUpgraded() || upgradeLevel < 1) return rows;
    // Entry upgradeLevel - 1 is the current step and entry upgradeLevel the next one, which is why
    // a fully upgraded pump has to leave before this point.
    const auto* current = upgradeInfos[size_t(upgradeLevel - 1)].DataAs<OilDerrickData>();
    const auto* next = upgradeInfos[size_t(upgradeLevel)].DataAs<OilDerrickData>();
    const int storage = current && next ? RisePercent(current->limit, next->limit) : 0;
    const int profit = current && next ? RisePercent(current->oilRate, next->oilRate) : 0;
    rows.push_back(Row(UpgradeItemStats::STORAGE, "+" + std::to_string(storage) + "%"));
    rows.push_back(Row(UpgradeItemStats::PROFIT, "+" + std::to_string(profit) + "%"));
    return rows;
}

void OilDerrick::Start() {
    if (IsMaxCapacityReached() && !filledObject) ShowFilledState();
    // Restarts the clock, so the first payout after this comes a full rate later.
    lastTimeMoneyUpdate = engine::Time::realtimeSinceStartup();
}

void OilDerrick::OnDestroy() {
    if (ReceptionMoneyStack* stack = moneyStack.Get())
        stack->OnMoneyEnrolled.Unsubscribe(this, &OilDerrick::MoneyStack_OnMoneyEnrolled);
}

// ---- income ----

bool OilDerrick::IsMaxCapacityReached() const {
    // Without the remote limit or a positive capacity the stored total has no say, and only the
    // forced flag can make the pump full.
    if (VantroGameConfig::Delivered().receptionsLimit != 1 || currentCapacity <= 0) return isForcelyFilled;
    return OilReward() >= currentCapacity || isForcelyFilled;
}

std::pair<int, Currency> OilDerrick::EnrollCurrentMoney() const { return {OilReward(), currency}; }

void OilDerrick::Update() {
    // Boxes left from earlier frames go first, ahead of the one this frame may pay.
    HandOverPendingBoxes();
    CalculateIncome();
}

void OilDerrick::HandOverPendingBoxes() { income::HandOverPending(moneyStack.Get(), this, pendingBoxes); }

void OilDerrick::CalculateIncome() {
    const double now = engine::Time::realtimeSinceStartup();
    if (!IsUnlocked() || now - lastTimeMoneyUpdate < rate) return;
    // The check precedes the payout, so the total may end above the limit: with limit 100 and
    // oilRate 30 it goes 90, 120, and only then counts as full. The clock is not touched while
    // full, so a pump collected after more than one rate pays again at its next update.
    if (IsMaxCapacityReached()) {
        if (!filledObject) ShowFilledState();
        return;
    }
    // The total grows even without a stack; only the box count depends on one.
    SetOilReward(OilReward() + oilRate);
    if (ReceptionMoneyStack* stack = moneyStack.Get())
        SetOilCount(income::PayOneBox(*stack, this, currency, transform(), pendingBoxes));
    // Takes the current time instead of adding rate, so a long frame yields one payout and no
    // backlog.
    lastTimeMoneyUpdate = now;
}

// ---- full state and collection ----

void OilDerrick::ShowFilledState() {
    HangarData* data = ActiveHangarData();
    const engine::Template sign = data ? data->GetOilFilledTemplate() : engine::Template{};
    engine::Transform* root = filledIndicatorRoot.Get() ? filledIndicatorRoot.Get() : transform();
    filledObject = income::CreateFilledSign(sign, root, "OilPump");
    OnFilledStateChanged.Raise(this, true);
}

void OilDerrick::MoneyStack_OnMoneyEnrolled() {
    // Both stored values are cleared before the events go out, so listeners already find an empty
    // pump. Whether it was full is learned from removing the sign, and the collection event
    // carries that answer.
    SetOilCount(0);
    SetOilReward(0);
    isForcelyFilled = false;
    const bool wasFull = income::RemoveFilledSign(filledObject);
    if (wasFull) OnFilledStateChanged.Raise(this, false);
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().CollectMoneyInStack(ItemType(), wasFull);
}

}  // namespace game
