/*
 * Runs a transport whose upgrade steps are bought with delivered boxes. Initialize reads the
 * stored deliveries, hooks up the order target, builds the bubble and only then runs the base
 * set-up. CustomUpgradeActions turns the reached step's totals into currentOrder by subtracting
 * collectedItems. Each box reported by the target shrinks currentOrder and grows collectedItems,
 * which is saved; the target's fulfilled event then takes the next step, which leads back to
 * CustomUpgradeActions. collectedItems is the lasting record, while currentOrder can be rebuilt
 * from it and the step data.
 */
#include "facilities/between_zones_transport.h"

#include <algorithm>

#include "character/box_targets.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_settings.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

constexpr const char* kTransportUnlocked = "transport_unlocked";
constexpr const char* kTransportUpgrade = "transport_upgrade";
constexpr const char* kTransportFinished = "transport_finished";

HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

}  // namespace

BetweenZonesTransport::BetweenZonesTransport() {
    itemType = UpgradeItemType::ZoneTransport;
    // The steps are paid with boxes: a step with no money price is not a free step here.
    autoUpgradeOnStart = false;
}

BetweenZonesTransport::~BetweenZonesTransport() = default;

// The cast comes before the division, since whole-number division would give 0 until the last
// step: level 2 of 5 gives 0.4.
float BetweenZonesTransport::Progress() const {
    const int steps = MaxUpgradeLevel();
    return steps > 0 ? float(upgradeLevel) / float(steps) : 0.0f;
}

std::string BetweenZonesTransport::CollectedItems() const { return engine::PlayerPrefs::GetString(prefsKey, ""); }

void BetweenZonesTransport::SetCollectedItems(const std::string& value) {
    engine::PlayerPrefs::SetString(prefsKey, value);
}

std::string BetweenZonesTransport::HangarName() const { return HangarTag(); }

// ---- set-up ----

void BetweenZonesTransport::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    // The key has to be set before LoadCollectedItems, which reads and writes the preference store
    // under it.
    prefsKey = CollectedItemsPrefix + ItemId() + "_" + std::to_string(int(HangarId()));
    LoadCollectedItems();
    if (Hangar* hangar = gameObject()->GetComponentInParent<Hangar>(true)) hangar->transport = this;

    CustomerBoxesTarget* target = gameObject()->GetComponentInChildren<CustomerBoxesTarget>(true);
    customerBoxesTarget = target;
    if (target) {
        target->Initialize(LevelType::Default);
        target->ShouldDestroyBoxes = true;
        // Unsubscribing first keeps a repeated Initialize from leaving two subscriptions, with
        // which one box would be counted twice.
        target->OnBoxAdded.Unsubscribe(this, &BetweenZonesTransport::Target_OnBoxAdded);
        target->OnOrderFullfilled.Unsubscribe(this, &BetweenZonesTransport::Target_OnOrderFullfilled);
        target->OnBoxAdded.Subscribe(this, &BetweenZonesTransport::Target_OnBoxAdded);
        target->OnOrderFullfilled.Subscribe(this, &BetweenZonesTransport::Target_OnOrderFullfilled);
    } else {
        engine::Log::Error("Transport " + ItemId() + " has no order target");
    }

    // A bubble left from an earlier Initialize is reused. Without an authored orderPopupRoot the
    // new one hangs on the transport itself.
    if (!popup) {
        HangarData* data = ActiveHangarData();
        const engine::Template bubble = data ? engine::Resources::Load(data->CustomerPopupPath()) : engine::Template{};
        engine::Transform* root = orderPopupRoot.Get() ? orderPopupRoot.Get() : transform();
        engine::GameObject* made = bubble ? engine::Instantiate(bubble, root) : nullptr;
        popup = made ? made->GetComponent<CustomerOrderPopup>() : nullptr;
        if (!popup) engine::Log::Error("Transport " + ItemId() + ": the order bubble template is missing");
    }

    // Deliveries, target and bubble must be ready before the base set-up, because a step applied
    // there runs CustomUpgradeActions, which subtracts the first and writes to the other two.
    UpgradableItem::Initialize(progress, info);
    DisableIndication();

    // An empty order on an incomplete transport means nothing is left to carry for the current
    // step: either no step has been taken yet, or the stored deliveries already cover it. With 5
    // boxes ordered and 5 stored, for example, the line is gone and the next step is due.
    if (currentOrder.empty() && !IsFullyUpgraded()) {
        TakeNextStep();
    } else if (IsFullyUpgraded()) {
        FullUpgradeAction(true, true);
        HangarService* hangars = ServiceHub::Hangar();
        // Asks for the unlock again if a finished transport's next hangar is still missing from
        // the pool. nextHangar only decides whether to ask; it is not passed on.
        if (hangars) {
            const auto& pool = hangars->UnlockedHangarsPool();
            if (std::find(pool.begin(), pool.end(), nextHangar) == pool.end()) hangars->TryUnlockNewHangar();
        }
    }
}

void BetweenZonesTransport::LoadCollectedItems() {
    collectedItems.clear();
    const std::string text = CollectedItems();
    bool hasList = false;
    if (!text.empty()) {
        engine::JsonParseResult parsed = engine::ParseJson(text);
        if (parsed && parsed.value.is_array()) {
            const std::string error = engine::FromJson(parsed.value, collectedItems);
            hasList = error.empty();
            // A list that failed to convert is dropped whole, so no partly read entries are
            // subtracted from orders.
            if (!hasList) collectedItems.clear();
        }
        // Checked inside the non-empty branch, so a first run without stored text is not logged as
        // damage.
        if (!hasList)
            engine::Log::Error("Transport " + ItemId() + ": the stored deliveries \"" + prefsKey +
                               "\" are damaged; starting from none");
    }
    // Puts a valid list under the key at once, replacing missing or damaged text, so the same
    // error is not logged at the next start.
    if (!hasList) StoreCollectedItems();
}

void BetweenZonesTransport::StoreCollectedItems() { SetCollectedItems(engine::ToJsonText(collectedItems)); }

// ---- steps ----

void BetweenZonesTransport::TakeNextStep() {
    if (IsFullyUpgraded()) return;
    // The boxes were the payment, so the price is replaced by zero money before the step goes
    // through the ordinary Upgrade path.
    ForceUpdateNextUpgradeCost({Cost{0, Currency::money}});
    Upgrade(false, false);
}

void BetweenZonesTransport::CustomUpgradeActions(bool isForceUpgrade, bool isAuto) {
    UpgradableItem::CustomUpgradeActions(isForceUpgrade, isAuto);
    // The opening step gives the item its indicator; the transport is never bought through a popup.
    if (upgradeLevel == minLevelToUnlcok) DisableIndication();
    const std::string hangar = HangarName();
    if (!isForceUpgrade) {
        // The opening step can send both events: this one, and the upgrade event below when it is
        // not automatic. The latter carries the level counted from zero, so reaching level 3 sends
        // 2.
        if (upgradeLevel == minLevelToUnlcok) engine::Vantro::trackEvent(kTransportUnlocked, hangar, analyticsKey);
        if (!isAuto) engine::Vantro::trackEvent(kTransportUpgrade, upgradeLevel - 1, 0, hangar, analyticsKey);
    }

    // Level n reads entry n - 1, so level 1 uses entry 0. The range test comes first because level
    // 0 would turn into a huge index in size_t.
    const ZonesTransportData* data = upgradeLevel >= 1 && upgradeLevel <= MaxUpgradeLevel()
                                         ? upgradeInfos[size_t(upgradeLevel - 1)].DataAs<ZonesTransportData>()
                                         : nullptr;
    if (data) {
        // A copy, so the subtraction leaves the authored totals alone. With a total of 10 and 7
        // delivered, 3 remain; with a total of 5 and 7 delivered, the count is -2 and the line is
        // removed below.
        currentOrder = data->order;
        for (const CustomerOrder& delivered : collectedItems) {
            for (CustomerOrder& line : currentOrder)
                if (line.itemType == delivered.itemType) line.count -= delivered.count;
        }
        std::erase_if(currentOrder, [](const CustomerOrder& line) { return line.count <= 0; });
        RefreshTargetTypes();
        RefreshBubble();
    } else if (IsFullyUpgraded()) {
        currentOrder.clear();
        // A forced step sends neither the finish event nor the unlock request from here;
        // Initialize makes its own check of the unlock.
        if (!isForceUpgrade) {
            engine::Vantro::trackEvent(kTransportFinished, hangar, analyticsKey);
            if (HangarService* hangars = ServiceHub::Hangar()) hangars->TryUnlockNewHangar();
        }
        if (CustomerBoxesTarget* target = customerBoxesTarget.Get()) target->gameObject()->SetActive(false);
    }
}

void BetweenZonesTransport::FullUpgradeAction(bool, bool) {
    // The sensor stays on: a complete transport opens the map on approach.
    CustomerOrderPopup* bubble = popup.Get();
    if (!bubble) return;
    engine::Transform* t = bubble->transform();
    // Ends any tween still running on the bubble, which could otherwise work against the
    // shrinking.
    engine::Tween::Kill(t);
    // The callback runs after the hide time, when the bubble may already have been destroyed, so
    // it holds a Ref and looks the object up again.
    const engine::Ref<CustomerOrderPopup> ref(bubble);
    engine::DOScale(t, 0.0f, BubbleHideDuration).OnComplete([ref] {
        if (CustomerOrderPopup* shown = ref.Get()) engine::Destroy(shown->gameObject());
    });
}

void BetweenZonesTransport::DisableIndication() {
    if (handlingUnits.empty()) return;
    if (UpgradableItemVisualHandler* visual = handlingUnits.front().visualHandler.Get()) visual->DisableIndication();
}

// Gives the target one entry per open line, holding the type without an amount. The amounts stay
// in currentOrder, so the list needs rebuilding only when a line opens or closes.
void BetweenZonesTransport::RefreshTargetTypes() {
    CustomerBoxesTarget* target = customerBoxesTarget.Get();
    if (!target) return;
    target->BoxesCountByType.clear();
    for (const CustomerOrder& line : currentOrder) target->BoxesCountByType.push_back(line.itemType);
}

void BetweenZonesTransport::RefreshBubble() {
    if (CustomerOrderPopup* bubble = popup.Get()) bubble->FillOrder(currentOrder);
}

// ---- deliveries ----

void BetweenZonesTransport::Target_OnBoxAdded(BoxType type) {
    auto line = std::find_if(currentOrder.begin(), currentOrder.end(),
                             [type](const CustomerOrder& l) { return l.itemType == type; });
    // The count drops only if a line was found, as the test short-circuits. A line at 2 goes to 1
    // and stays; a line at 1 goes to 0 and is erased, after which the iterator must not be used.
    if (line != currentOrder.end() && --line->count <= 0) {
        currentOrder.erase(line);
        RefreshTargetTypes();
    }
    auto collected = std::find_if(collectedItems.begin(), collectedItems.end(),
                                  [type](const CustomerOrder& l) { return l.itemType == type; });
    // A box type outside the current order is recorded too and will lower a later step's order.
    // The iterator is taken from insert because growing the vector invalidates the old one.
    if (collected == collectedItems.end()) collected = collectedItems.insert(collectedItems.end(), {0, type});
    collected->count += 1;
    // Saved with each box, not with each step, so a partly filled order can be resumed.
    StoreCollectedItems();
    RefreshBubble();
}

// The step waits for the target's own event; an empty currentOrder in Target_OnBoxAdded does not
// trigger it.
void BetweenZonesTransport::Target_OnOrderFullfilled() { TakeNextStep(); }

// ---- proximity ----

void BetweenZonesTransport::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler,
                                                                       bool isInRadius) {
    lastDistanceHandler = isInRadius ? handler : nullptr;
    if (!IsFullyUpgraded() || !isInRadius) return;
    if (UiManager* ui = UiManager::Instance()) ui->ShowScreen(ScreenType::Map, false);
}

// Empty on purpose of the box payment: a change in money has no bearing on whether a step can be
// taken.
void BetweenZonesTransport::MoneyService_OnMoneyUpdated(int, Currency) {}

// ---- debug ----

void BetweenZonesTransport::CompleteUpgradeState() {
    if (IsFullyUpgraded()) return;
    EventsService* events = ServiceHub::EventsService();
    MoneyService* money = ServiceHub::MoneyService();
    // A local copy, so nothing triggered by the money changes can alter the list while the loop
    // walks it.
    const std::vector<Cost> costs = NextUpgradeCost();
    for (const Cost& cost : costs) {
        if (events) events->AnalyticsEvents().TrackMoneyChange(cost.value, cost.currency, Placement());
        if (money) money->ChangeMoneyCount(cost.value, cost.currency);
        if (events) events->UpdateMoneyAmount(engine::Vector3(0, 0, 0), cost.value, cost.currency, nullptr);
    }
    Upgrade(false, false);
}

void BetweenZonesTransport::ForceFullUpgrade() {
    while (!IsFullyUpgraded()) {
        const int before = upgradeLevel;
        CompleteUpgradeState();
        // Without this exit, a step that fails to raise the level would keep the loop running
        // forever.
        if (upgradeLevel == before) break;
    }
}

void BetweenZonesTransport::OnDestroy() {
    if (CustomerBoxesTarget* target = customerBoxesTarget.Get()) {
        target->OnBoxAdded.Unsubscribe(this, &BetweenZonesTransport::Target_OnBoxAdded);
        target->OnOrderFullfilled.Unsubscribe(this, &BetweenZonesTransport::Target_OnOrderFullfilled);
    }
}

}  // namespace game
