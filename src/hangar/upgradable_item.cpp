/*
 * Takes a hangar item through its upgrade steps: restoring saved progress, payment, swapping the
 * built objects, the popup and analytics. upgradeLevel is both the number of applied steps and the
 * index of the next one in upgradeInfos. Initialize() replays saved steps through forced Upgrade()
 * calls; later ones come from popup buttons through Upgrade() and UpdateWorker(). An applied step
 * raises OnItemUpgraded with text such as "2+1", the format ParseProgressText() reads back. Sensor
 * reports and money changes both lead to DistanceHandler_OnCharacterDistanceChanged(), which
 * rebuilds the popup data. The end holds JSON input and output for step records.
 */
#include "hangar/upgradable_item.h"

#include <algorithm>
#include <cmath>

#include "character/player_character.h"
#include "framework/analytics_keys.h"
#include "framework/analytics_records.h"
#include "framework/analytics_tracker.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_controller.h"
#include "framework/number_format.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/switchable_popup_data.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/vantro.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

// The map is built on the first call, so kinds can be registered during static initialisation
// without depending on its order.
std::map<std::string, HangarUpgradeData::Kind>& HangarUpgradeData::Kinds() {
    static std::map<std::string, Kind> kinds;
    return kinds;
}

// A step without costs is free, and so is one whose costs are all 0. A single non-zero value makes
// it a paid step.
bool ItemUpgradeInfo::IsFree() const {
    for (const Cost& cost : upgradeCosts)
        if (cost.value != 0) return false;
    return true;
}

namespace {

// NextUpgradeCost() returns a reference, so its empty answer needs an object that outlives the
// call.
const std::vector<Cost>& NoCosts() {
    static const std::vector<Cost> none;
    return none;
}

EventsService* Events() { return ServiceHub::EventsService(); }

// The height a built object grows from. A collider squeezed below the physics world's smallest
// extent (1 cm) is a bad size, so the pop-in starts just above nothing: 5 % keeps colliders down to
// 20 cm tall valid, and the shipped build objects' colliders are 60 cm or taller.
constexpr float kPopInStartScale = 0.05f;

HangarData* Data() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

// The second tutorial (transformator upgrade and worker hire) is complete.
bool WasSecondTutorialCompleted() { return HangarTutorialDataHolder::WasSecondTutorialCompleted(); }

// An empty list passes even without a money service, while any other list needs the service. A
// cost of 0 still fails on a negative balance, because -5 < 0, so a free step can be refused.
bool Affordable(const std::vector<Cost>& costs) {
    const MoneyService* money = ServiceHub::MoneyService();
    if (costs.empty()) return true;
    if (!money) return false;
    for (const Cost& cost : costs)
        if (money->GetValue(cost.currency) < cost.value) return false;
    return true;
}

void SetObjectsActive(const std::vector<ItemUpgradeInfo>& steps, bool active) {
    for (const ItemUpgradeInfo& step : steps)
        for (const auto& object : step.upgradeObjects)
            if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// A run of decimal digits as a non-negative int; false when empty, not all digits or too large.
bool ParseLevel(const std::string& text, int& value) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the loop below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    int result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
    }
    // Written only on success, so the caller's value survives a rejected text.
    value = result;
    return true;
}

}  // namespace

// ---- visual handler ----

void UpgradableItemVisualHandler::Initialize(const engine::Template& itemPrefab) {
    // The old indicator goes first because this method runs again when the item unlocks and its
    // buy indicator is replaced. The reset leaves no stale reference if there is no template to
    // build from.
    if (UpgradeIndicator* old = indicator.Get()) engine::Destroy(old->gameObject());
    indicator.Reset();
    const engine::Template& prefab = customIndicatorPrefab ? customIndicatorPrefab : itemPrefab;
    if (!prefab) return;
    engine::Transform* parent = popupRoot ? popupRoot.Get() : transform();
    if (engine::GameObject* go = engine::Instantiate(prefab, parent)) indicator = go->GetComponent<UpgradeIndicator>();
}

void UpgradableItemVisualHandler::SetIndicatorState(IndicatorState state, bool useAnimation) {
    if (UpgradeIndicator* current = indicator.Get()) current->SetIndicatorState(state, useAnimation);
    // Kept even when there is no indicator object, since the popup methods read the lock from
    // here.
    lastState = state;
}

void UpgradableItemVisualHandler::UpdatePopupVisibility(bool isVisible,
                                                        const std::shared_ptr<UpgradePopupItemData>& data,
                                                        SwitchablePopupType type) {
    // A locked item may still open its upgrade popup if it has a text that explains the lock.
    // Otherwise the call ends before IsPopupShown or the indicator changes.
    const bool showsLockedText = type == SwitchablePopupType::Upgrade && data && !data->lockedText.empty();
    if (lastState == IndicatorState::Locked && !showsLockedText) return;
    IsPopupShown = isVisible;
    // Indicator and popup take turns: one shrinks to 0 while the other is open and grows back to 1
    // when it closes.
    if (UpgradeIndicator* current = indicator.Get())
        engine::DOScale(current->transform(), isVisible ? 0.0f : 1.0f, popupShowHideDuration);
    if (type == SwitchablePopupType::None) return;
    if (data) data->followTransform = popupRoot.Get();
    // The event below hands out a raw pointer. This member shares ownership, so the record stays
    // alive after the caller's pointer is gone, until the next update replaces it.
    popupData_ = data;
    if (EventsService* events = Events())
        events->HangarEvents().UpdateUpgradePopupState(popupRoot.Get(), isVisible, data.get(), type);
}

// The counterpart for other popup kinds. Here a locked item is refused without exception, and the
// record is kept in its own member, apart from the upgrade data.
void UpgradableItemVisualHandler::UpdatePopupVisibility(bool isVisible,
                                                        const std::shared_ptr<SwitchablePopupData>& data,
                                                        SwitchablePopupType type) {
    if (lastState == IndicatorState::Locked) return;
    IsPopupShown = isVisible;
    if (UpgradeIndicator* current = indicator.Get())
        engine::DOScale(current->transform(), isVisible ? 0.0f : 1.0f, popupShowHideDuration);
    if (type == SwitchablePopupType::None) return;
    if (data) data->followTransform = popupRoot.Get();
    otherPopupData_ = data;
    if (EventsService* events = Events())
        events->HangarEvents().UpdateUpgradePopupState(popupRoot.Get(), isVisible, data.get(), type);
}

// Used when nothing is left to buy. It switches the indicator object off instead of scaling it and
// does not look at the lock. The event carries no data and the type None.
void UpgradableItemVisualHandler::DisableIndication() {
    IsPopupShown = false;
    if (UpgradeIndicator* current = indicator.Get()) current->gameObject()->SetActive(false);
    if (EventsService* events = Events())
        events->HangarEvents().UpdateUpgradePopupState(popupRoot.Get(), false, nullptr, SwitchablePopupType::None);
}

// ---- item ----

UpgradableItem::UpgradableItem()
    : upgradeNameByItemType{{UpgradeItemType::Reception, "Reception"},
                            {UpgradeItemType::Transformator, "Unpacker"},
                            {UpgradeItemType::UnloadingArea, "Unloading"},
                            {UpgradeItemType::Shelf, "Shelf"},
                            {UpgradeItemType::OilDerrick, "Oil pump"}} {}

// A sensor that outlives the item would otherwise keep a callback into a destroyed object.
UpgradableItem::~UpgradableItem() {
    for (const DistanceHandlingUnit& unit : handlingUnits)
        if (DistanceToCharacterHandler* sensor = unit.distanceHandler.Get())
            sensor->OnCharacterDistanceChanged.Unsubscribe(this,
                                                           &UpgradableItem::DistanceHandler_OnCharacterDistanceChanged);
}

// Item "shelf_2" in the hangar with value 3 gives "UpgradedOffered_shelf_2_3". A changed id or
// enum value therefore loses the stored flag.
std::string UpgradableItem::UpgradeOfferedKey() const {
    return "UpgradedOffered_" + itemId_ + "_" + std::to_string(int(hangarId_));
}

bool UpgradableItem::WasUpgradePopupShown() const { return engine::PlayerPrefs::GetInt(UpgradeOfferedKey(), 0) == 1; }

void UpgradableItem::SetWasUpgradePopupShown(bool value) {
    engine::PlayerPrefs::SetInt(UpgradeOfferedKey(), value ? 1 : 0);
}

bool UpgradableItem::CanUpgrade() const {
    if (IsFullyUpgraded()) return false;
    return Affordable(NextUpgradeCost());
}

// The reference points into upgradeInfos, so it shows later cost changes. Callers that run other
// code while using it should copy it first, as Upgrade() does.
const std::vector<Cost>& UpgradableItem::NextUpgradeCost() const {
    if (upgradeLevel < 0 || IsFullyUpgraded()) return NoCosts();
    return upgradeInfos[size_t(upgradeLevel)].upgradeCosts;
}

std::vector<Cost> UpgradableItem::NextWorkerUpgradeCost() const {
    if (!hasWorker || !workerUpgrader) return {};
    return workerUpgrader->GetWorkerCosts();
}

// -1 means that the item has no worker at all, while 0 means that no worker step is applied yet.
// Analytics raise -1 to 0.
int UpgradableItem::WorkerUpgradeLevel() const {
    if (!hasWorker) return -1;
    return workerUpgrader ? workerUpgrader->CurrentUpgradeLevel() : 0;
}

// Counts the applied steps that cost something. With the costs free, 100 and 200 and a level of 2,
// the result is 1. The clamp keeps the index inside upgradeInfos.
int UpgradableItem::UpgradeAttemptsUsed() const {
    int paid = 0;
    const int applied = std::min(upgradeLevel, MaxUpgradeLevel());
    for (int i = 0; i < applied; ++i)
        if (!upgradeInfos[size_t(i)].IsFree()) ++paid;
    return paid;
}

// Both tracks must be finished. An item without a worker is judged by its own steps alone.
bool UpgradableItem::IsCompletelyUpgraded() const {
    if (!IsFullyUpgraded()) return false;
    return !hasWorker || !workerUpgrader || workerUpgrader->IsFullyUpgraded();
}

// Overwrites the cost in upgradeInfos itself, so the next CanUpgrade() and the payment use the new
// price. The popup is not refreshed here.
void UpgradableItem::ForceUpdateNextUpgradeCost(const std::vector<Cost>& costs) {
    if (IsFullyUpgraded()) return;
    upgradeInfos[size_t(upgradeLevel)].upgradeCosts = costs;
}

// A null handler addresses all units of the item. It also leaves lastDistanceHandler null, so
// money changes do not refresh a popup opened this way.
void UpgradableItem::ForceUpdatePopupAvailability(bool show) {
    DistanceHandler_OnCharacterDistanceChanged(nullptr, show);
}

void UpgradableItem::SetEnable(bool value) {
    isEnable = value;
    SetEnabled(value);
}

void UpgradableItem::OnEnable() { SubscribeOnMoney(); }

void UpgradableItem::OnDisable() { UnsubscribeFromMoney(); }

// Both OnEnable() and Initialize() come here, and the flag keeps the second call from subscribing
// twice. Without a money service the flag stays false, so a later call can try again.
void UpgradableItem::SubscribeOnMoney() {
    if (wasSubscribedOnMoney) return;
    MoneyService* money = ServiceHub::MoneyService();
    if (!money) return;
    moneyUpdated_ = money->OnMoneyUpdated.Subscribe(this, &UpgradableItem::MoneyService_OnMoneyUpdated);
    wasSubscribedOnMoney = true;
}

void UpgradableItem::UnsubscribeFromMoney() {
    moneyUpdated_.Reset();
    wasSubscribedOnMoney = false;
}

// "3" gives item level 3 and leaves workerLevel untouched; "3+1" gives 3 and 1. "3+" and "+1" are
// rejected because both sides need digits. The outputs are written only after the whole text has
// parsed.
bool UpgradableItem::ParseProgressText(const std::string& text, int& itemLevel, int& workerLevel, bool& hasWorkerPart) {
    const size_t plus = text.find('+');
    int item = 0;
    int worker = 0;
    if (plus == std::string::npos) {
        if (!ParseLevel(text, item)) return false;
        itemLevel = item;
        hasWorkerPart = false;
        return true;
    }
    if (!ParseLevel(text.substr(0, plus), item) || !ParseLevel(text.substr(plus + 1), worker)) return false;
    itemLevel = item;
    workerLevel = worker;
    hasWorkerPart = true;
    return true;
}

WorkerType UpgradableItem::WorkerTypeOf(const ZoneInfo& info) { return info.workerType; }

// Subscriptions are removed before they are added, so a repeated call does not double the
// callbacks. The upgrade level is not reset here, and the replay below continues from its current
// value.
void UpgradableItem::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    // 1. The number at the end of the id.
    itemNumberId = 0;
    // Walks back over the trailing digits: "shelf_12" gives the tail "12" and the number 12. An id
    // without trailing digits keeps 0.
    size_t digits = itemId_.size();
    while (digits > 0 && itemId_[digits - 1] >= '0' && itemId_[digits - 1] <= '9') --digits;
    std::string tail = itemId_.substr(digits);
    // ParseLevel() refuses more than nine digits, so a longer tail is cut to its last nine.
    if (tail.size() > 9) tail = tail.substr(tail.size() - 9);
    if (!tail.empty()) ParseLevel(tail, itemNumberId);

    SubscribeOnMoney();

    shouldUseCommonAnalytics = itemType == UpgradeItemType::Reception || itemType == UpgradeItemType::Transformator ||
                               itemType == UpgradeItemType::UnloadingArea || itemType == UpgradeItemType::Shelf ||
                               itemType == UpgradeItemType::OilDerrick;

    // Everything is hidden before the replay, so an item at level 0 shows no step objects.
    SetObjectsActive(upgradeInfos, false);

    PlayerCharacter* player = nullptr;
    if (LevelService* levels = ServiceHub::LevelService())
        if (LevelController* level = levels->ActiveLevelController()) player = level->PlayerCharacter();
    HangarData* data = Data();
    for (const DistanceHandlingUnit& unit : handlingUnits) {
        UpgradableItemVisualHandler* visual = unit.visualHandler.Get();
        if (DistanceToCharacterHandler* sensor = unit.distanceHandler.Get()) {
            // The sensor measures from the visual's place if the unit has one, otherwise from the
            // item itself.
            sensor->Initialize(player, visual ? visual->transform() : transform());
            sensor->OnCharacterDistanceChanged.Unsubscribe(this,
                                                           &UpgradableItem::DistanceHandler_OnCharacterDistanceChanged);
            sensor->OnCharacterDistanceChanged.Subscribe(this,
                                                         &UpgradableItem::DistanceHandler_OnCharacterDistanceChanged);
        }
        // Items start with the buy indicator. ApplyUpgrade() replaces it on the step that reaches
        // minLevelToUnlcok.
        if (visual) visual->Initialize(data ? data->BuyIndicator() : engine::Template());
    }

    if (workerUpgrader)
        workerUpgrader->OnWorkerUpgraded.Unsubscribe(this, &UpgradableItem::WorkerUpgrader_OnWorkerUpgraded);
    // The upgrader has to exist before the replay, because Upgrade() reads the worker level for
    // the progress text and for the completeness test.
    workerUpgrader = std::make_unique<game::WorkerUpgrader>();
    workerUpgrader->OnWorkerUpgraded.Subscribe(this, &UpgradableItem::WorkerUpgrader_OnWorkerUpgraded);

    const std::string area = AnalyticsArea();
    // placement is the label that Pay() attaches to money changes. Vehicles pay with an empty one.
    switch (itemType) {
        case UpgradeItemType::Vehicle:
            placement.clear();
            break;
        case UpgradeItemType::CabinetItem:
            placement = "cabinet_item";
            break;
        case UpgradeItemType::Zone:
            placement = "zone_" + analytics::LowerCase(itemId_);
            break;
        default:
            placement = "item_upgrade_" + area;
            break;
    }

    // Restore. The levels are read before the first step: the hangar rewrites the entry on every step.
    std::vector<ItemUpgradeInfo>* workerSteps = hasWorker ? &workerUpgrades : nullptr;
    int savedLevel = 0;
    auto entry = progress.find(itemId_);
    if (entry != progress.end()) {
        int workerLevel = 0;
        bool hasWorkerPart = false;
        const std::string text = entry->second;
        // Unreadable progress is not fatal: it is logged, and the item and its worker start from
        // 0.
        if (!ParseProgressText(text, savedLevel, workerLevel, hasWorkerPart)) {
            engine::Log::Error("UpgradableItem " + itemId_ + ": saved progress \"" + text +
                               "\" is not a level, starting from level 0");
            savedLevel = 0;
            workerUpgrader->Initialize(0, transform(), workerSteps, this, WorkerTypeOf(info));
        } else if (hasWorkerPart) {
            // The worker is restored ahead of the item's steps. Those steps raise OnItemUpgraded
            // with ProgressText(), which would otherwise report a worker level that is not
            // restored yet.
            workerUpgrader->Initialize(workerLevel, transform(), workerSteps, this, WorkerTypeOf(info));
        }
        // The surplus is only logged. The replay stops at the last step, so a saved 7 with 5 steps
        // ends at level 5.
        if (savedLevel > MaxUpgradeLevel())
            engine::Log::Error("UpgradableItem " + itemId_ + ": saved level " + std::to_string(savedLevel) +
                               " is above its " + std::to_string(MaxUpgradeLevel()) + " steps");
    } else {
        workerUpgrader->Initialize(0, transform(), workerSteps, this, WorkerTypeOf(info));
    }
    while (upgradeLevel < savedLevel && upgradeLevel < MaxUpgradeLevel()) Upgrade(true, false);

    // Free steps apply by themselves; stop when a step does not go through (a balance below 0).
    if (autoUpgradeOnStart) {
        while (!IsFullyUpgraded() && NextUpgradeCostIsFree()) {
            const int before = upgradeLevel;
            Upgrade(false, true);
            // Upgrade() reports no failure, so an unchanged level is the sign that the step was
            // refused. Without this exit the loop would not end.
            if (upgradeLevel == before) break;
        }
    }
    // Money events may arrive from the subscription made above, and they are ignored until this
    // flag is set.
    wasInitialized = true;
}

bool UpgradableItem::NextUpgradeCostIsFree() const {
    return !IsFullyUpgraded() && upgradeInfos[size_t(upgradeLevel)].IsFree();
}

void UpgradableItem::Deinitialize() {}

// Does not check the balance; the caller must have passed CanUpgrade(). A cost of 100 is booked as
// -100 in analytics, in the balance and in the display event.
void UpgradableItem::Pay(const std::vector<Cost>& costs) const {
    EventsService* events = Events();
    MoneyService* money = ServiceHub::MoneyService();
    for (const Cost& cost : costs) {
        if (events) events->AnalyticsEvents().TrackMoneyChange(-cost.value, cost.currency, placement);
        if (money) money->ChangeMoneyCount(-cost.value, cost.currency);
        if (events) events->UpdateMoneyAmount(engine::Vector3(0, 0, 0), -cost.value, cost.currency, nullptr);
    }
}

// A forced step skips both the price check and the payment; a regular one does nothing if it
// cannot be paid. Money updates are muted meanwhile, because Pay() changes the balance and would
// refresh the popup while the old level still stands.
void UpgradableItem::Upgrade(bool forceUpgrade, bool isAuto) {
    const bool wasListening = wasSubscribedOnMoney;
    UnsubscribeFromMoney();
    if (forceUpgrade) {
        if (IsFullyUpgraded()) {
            engine::Log::Error("UpgradableItem " + itemId_ + ": no step left to apply");
        } else {
            TrackAnalytics(upgradeLevel + 1, false, true, false);
            TrackUnlockAnalytics(upgradeLevel + 1, false, true, false);
            ApplyUpgrade(true, false);
        }
    } else if (CanUpgrade()) {
        // A copy, because the payment runs outside code that could replace the costs in
        // upgradeInfos during the loop.
        const std::vector<Cost> costs = NextUpgradeCost();
        Pay(costs);
        // Reported before the level changes: TrackAnalytics() adds 1 to the paid steps so far,
        // which would count this step twice after ApplyUpgrade().
        TrackAnalytics(upgradeLevel + 1, false, false, isAuto);
        TrackUnlockAnalytics(upgradeLevel + 1, false, false, isAuto);
        ApplyUpgrade(false, isAuto);
    }
    // Listening resumes only if it was on before, so a disabled item does not become subscribed
    // through an upgrade.
    if (wasListening) SubscribeOnMoney();
}

// The objects are swapped while upgradeLevel still holds the old value, because that value is the
// index of the step being applied. Indicator, popup and events come after the increment and see
// the new level.
void UpgradableItem::ApplyUpgrade(bool isForce, bool isAuto, bool switchIndicator) {
    wasLastUpgradeRegular_ = true;
    // Only steps the player triggers are animated, and only from the unlocking step on. With an
    // unlock level of 2, the step from 0 to 1 switches without animation and the step from 1 to 2
    // is animated.
    const bool animate = buildVfxRoot && upgradeLevel + 1 >= minLevelToUnlcok && !isForce && !isAuto;
    const HangarData* data = Data();

    for (const ItemUpgradeInfo& step : upgradeInfos) {
        for (const auto& object : step.upgradeObjects) {
            engine::GameObject* go = object.Get();
            if (!go) continue;
            if (!animate) {
                go->SetActive(false);
                continue;
            }
            // The shrink ends later, when the object may be gone, so the callback holds a
            // reference it can test and not a raw pointer.
            engine::Ref<engine::GameObject> target = go;
            engine::DOScaleY(go->transform(), 0.0f, 0.1f).SetLink(go).OnComplete([target] {
                if (engine::GameObject* hidden = target.Get()) hidden->SetActive(false);
            });
        }
    }
    if (upgradeLevel >= 0 && upgradeLevel < MaxUpgradeLevel()) {
        for (const auto& object : upgradeInfos[size_t(upgradeLevel)].upgradeObjects) {
            engine::GameObject* go = object.Get();
            if (!go) continue;
            if (animate) {
                // The loop above started a shrink on this object too. It has to end before the
                // growth starts, or its completion would hide the object that was just built.
                engine::Tween::Kill(go->transform(), true);
                engine::Vector3 scale = go->transform()->localScale();
                if (std::abs(scale.y) < kPopInStartScale) {
                    scale.y = kPopInStartScale;
                    go->transform()->SetLocalScale(scale);
                }
                go->SetActive(true);
                engine::Tween grow = engine::DOScaleY(go->transform(), 1.0f, 0.3f).SetLink(go);
                if (data && !data->BuildBounceCurve().empty()) grow.SetEase(data->BuildBounceCurve());
            } else {
                go->SetActive(true);
            }
        }
    }

    upgradeLevel += 1;
    if (upgradeLevel >= minLevelToUnlcok && !isForce && !isAuto) PlayUpgradeFX();
    // Equality makes the swap happen on the unlocking step alone. Later steps keep the indicator.
    if (upgradeLevel == minLevelToUnlcok && switchIndicator)
        for (const DistanceHandlingUnit& unit : handlingUnits)
            if (UpgradableItemVisualHandler* visual = unit.visualHandler.Get())
                visual->Initialize(data ? data->IndicatorTemplate() : engine::Template());
    // For a finished item this closes the popup and stops the sensors. The RefreshPopup() below
    // then returns at once and does not open it again.
    if (IsCompletelyUpgraded()) FullUpgradeAction(isForce, isAuto);
    CustomUpgradeActions(isForce, isAuto);
    RefreshPopup();
    OnItemUpgraded.Raise(this, ProgressText(), isForce || isAuto);
    // Raised after OnItemUpgraded, so listeners of the unlock find the upgrade already announced.
    if (upgradeLevel == minLevelToUnlcok) OnItemUnlocked.Raise(this);
}

void UpgradableItem::CustomUpgradeActions(bool, bool) {}

// The sound does not depend on the effect: it plays even if the root or the effect template is
// absent. The effect object is removed after 2 seconds.
void UpgradableItem::PlayUpgradeFX() {
    if (SoundService* sound = ServiceHub::Sound()) sound->Play(openSound);
    engine::Transform* root = buildVfxRoot.Get();
    const HangarData* data = Data();
    if (!root || !data || !data->BuildVfx()) return;
    if (engine::GameObject* vfx = engine::Instantiate(data->BuildVfx(), root)) engine::Destroy(vfx, 2.0f);
}

// Reached from the item's last step or from the worker's, whichever comes later. Forced and
// automatic steps skip the analytics but still raise OnFullyUpgraded, so listeners are also told
// during a restore.
void UpgradableItem::FullUpgradeAction(bool isForceUpgrade, bool isAuto) {
    EventsService* events = Events();
    for (const DistanceHandlingUnit& unit : handlingUnits) {
        if (events) events->HangarEvents().UpgradableItemPopupStateChanged(gameObject(), false, false);
        if (UpgradableItemVisualHandler* visual = unit.visualHandler.Get()) visual->DisableIndication();
        if (DistanceToCharacterHandler* sensor = unit.distanceHandler.Get()) {
            sensor->StopFollowing();
            sensor->gameObject()->SetActive(false);
        }
    }
    if (shouldUseCommonAnalytics && !isForceUpgrade && !isAuto) {
        analytics::AnalyticsItemInfo3 info;
        info.area = AnalyticsArea();
        info.type = AnalyticsKeys::GetKey(itemType);
        info.id = itemNumberId;
        const std::string json = engine::ToJsonText(info);
        const std::string tag = HangarTag();
        engine::Vantro::trackEvent("point_finished", tag, json);
        engine::Log::Info("point_finished, " + tag + ", " + json);
    }
    OnFullyUpgraded.Raise(this, isForceUpgrade, isAuto);
}

// For an item step, level is the one about to be reached; for a worker step, it is the worker
// level reported by the upgrader. Forced and automatic steps are not tracked.
void UpgradableItem::TrackAnalytics(int level, bool isWorker, bool force, bool isAuto) {
    if (force || isAuto || !shouldUseCommonAnalytics) return;
    analytics::AnalyticsItemInfo2 info;
    info.area = AnalyticsArea();
    info.type = AnalyticsKeys::GetKey(itemType);
    info.id = itemNumberId;
    info.workers = std::max(0, WorkerUpgradeLevel());
    // Counts from the unlocking step as 1: level 3 with an unlock level of 2 gives 3 - 2 + 1 = 2.
    // A worker step reports the item's current level here.
    info.storage = (isWorker ? upgradeLevel : level) - minLevelToUnlcok + 1;
    info.upg_type = isWorker ? "worker" : "storage";
    const int number = isWorker ? level : UpgradeAttemptsUsed() + 1;
    if (EventsService* events = Events())
        events->AnalyticsEvents().TrackHangarItemUpgradeNew(HangarTag(), engine::ToJsonText(info), number);
    // The next offer is a new one, so the popup may report its start again.
    SetWasUpgradePopupShown(false);
}

// Underscores are dropped from the id: "shelf_2" at level 3 with an unlock level of 1 becomes
// "shelf2_3". Forced steps are sent as well and marked by the last argument.
void UpgradableItem::TrackUnlockAnalytics(int level, bool, bool force, bool) {
    std::string tag;
    for (char c : itemId_)
        if (c != '_') tag.push_back(c);
    tag += "_" + std::to_string(level - minLevelToUnlcok + 1);
    if (EventsService* events = Events())
        events->AnalyticsEvents().TrackHangarItemUpgrade(AnalyticsKeys::GetKey(itemType), tag, false,
                                                         level == minLevelToUnlcok, force);
}

// Money updates are muted as in Upgrade(). The price is left to the upgrader, and a completed step
// comes back through WorkerUpgrader_OnWorkerUpgraded().
void UpgradableItem::UpdateWorker(bool forceUpgrade, bool isAuto) {
    if (!workerUpgrader) return;
    const bool wasListening = wasSubscribedOnMoney;
    UnsubscribeFromMoney();
    workerUpgrader->Upgrade(forceUpgrade, isAuto);
    if (wasListening) SubscribeOnMoney();
}

std::string UpgradableItem::GetLockedText(UpgradableItemVisualHandler*) { return {}; }

UpgradableItem::StatsList UpgradableItem::GetUpgradeStats() { return {}; }

// Before the first worker step the popup gets absolute values, afterwards the gain. Going from 4
// boxes to 6 gives "+2". The speed gain is a fixed text and does not follow the step data.
UpgradableItem::StatsList UpgradableItem::GetWorkerStats() {
    if (workerUpgrades.empty() || !hasWorker || !workerUpgrader || workerUpgrader->IsFullyUpgraded()) return {};
    using WorkerData = game::WorkerUpgrader::WorkerData;
    const int level = workerUpgrader->CurrentUpgradeLevel();
    const ItemUpgradeInfo* next = workerUpgrader->Step(level);
    const WorkerData* nextData = next ? next->DataAs<WorkerData>() : nullptr;
    const std::string speed = engine::EnumName(UpgradeItemStats::SPEED);
    const std::string carrying = engine::EnumName(UpgradeItemStats::CARRYING);
    if (level == 0) {
        return {{speed, NumberFormat::General(nextData ? nextData->speed : 0.0f)},
                {carrying, std::to_string(nextData ? nextData->maxBoxesCount : 0)}};
    }
    // The worker level is the index of the next step, so the values in force are one step back.
    const ItemUpgradeInfo* current = workerUpgrader->Step(level - 1);
    const WorkerData* currentData = current ? current->DataAs<WorkerData>() : nullptr;
    const int more = (nextData ? nextData->maxBoxesCount : 0) - (currentData ? currentData->maxBoxesCount : 0);
    return {{speed, "+20%"}, {carrying, "+" + std::to_string(more)}};
}

// Before the unlock the answer is Buy, whatever the worker has left. Afterwards a track counts if
// it has steps left and is not locked, and Buy is also the fallback when neither does.
HangarItemUpgradeState UpgradableItem::GetUpgradeState() const {
    if (!IsUnlocked()) return HangarItemUpgradeState::Buy;
    const bool itemLeft = !IsFullyUpgraded();
    const bool workerLeft = hasWorker && workerUpgrader && !workerUpgrader->IsFullyUpgraded();
    if (itemLeft && workerLeft && !isUpgradeLocked_ && !isWorkerUpgradeLocked_)
        return HangarItemUpgradeState::BothUpgrade;
    if (itemLeft && !isUpgradeLocked_) return HangarItemUpgradeState::LevelUpgrade;
    if (workerLeft && !isWorkerUpgradeLocked_) return HangarItemUpgradeState::WorkerUpgrade;
    return HangarItemUpgradeState::Buy;
}

// Without a remembered sensor this becomes a call for all units with false, which hides their
// popups.
void UpgradableItem::RefreshPopup() {
    DistanceToCharacterHandler* last = lastDistanceHandler.Get();
    DistanceHandler_OnCharacterDistanceChanged(last, last && last->IsInRadius());
}

// Rebuilds the popup data from the current level, costs and balance for the units of one sensor,
// or for every unit when the handler is null. A finished or disabled item returns before anything
// changes.
void UpgradableItem::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius) {
    if (IsCompletelyUpgraded() || !isEnable) return;
    std::vector<const DistanceHandlingUnit*> units;
    for (const DistanceHandlingUnit& unit : handlingUnits)
        if (!handler || unit.distanceHandler.Get() == handler) units.push_back(&unit);
    if (handler && units.empty()) {
        engine::Log::Error("UpgradableItem " + itemId_ + ": a sensor of another item reported the player");
        return;
    }
    // Remembered only while the player is near. Leaving clears it, and money changes then no
    // longer cause a refresh.
    lastDistanceHandler = isInRadius ? handler : nullptr;

    const HangarItemUpgradeState state = GetUpgradeState();
    const bool itemLeft = !IsFullyUpgraded();
    const bool workerLeft = hasWorker && workerUpgrader && !workerUpgrader->IsFullyUpgraded();
    // True when the item or the unlocked item's worker has a step left that cannot be taken now,
    // and the second tutorial is done.
    const bool canShowRw =
        ((IsUnlocked() && workerLeft && !workerUpgrader->CanUpgradeWorker()) || (itemLeft && !CanUpgrade())) &&
        WasSecondTutorialCompleted();
    EventsService* events = Events();
    // The popup may hold its callbacks longer than the item lives. The reference then yields null
    // and the button does nothing.
    const engine::Ref<UpgradableItem> self = this;
    for (const DistanceHandlingUnit* unit : units) {
        if (events) events->HangarEvents().UpgradableItemPopupStateChanged(gameObject(), canShowRw, isInRadius);
        UpgradableItemVisualHandler* visual = unit->visualHandler.Get();
        auto data = std::make_shared<UpgradePopupItemData>();
        data->lockedText = GetLockedText(visual);
        data->state = visual && visual->lastState == UpgradableItemVisualHandler::IndicatorState::Locked
                          ? HangarItemUpgradeState::None
                          : state;
        data->upgradeCosts = NextUpgradeCost();
        data->workerCosts = NextWorkerUpgradeCost();
        data->upgradeStats = GetUpgradeStats();
        data->workerStats = GetWorkerStats();
        // Numbered from the unlock: at an unlock level of 2, level 2 is shown as 1 and level 1 as
        // 0.
        data->upgradeLevel = upgradeLevel - minLevelToUnlcok + 1;
        data->workerLevel = hasWorker ? WorkerUpgradeLevel() : 0;
        auto name = upgradeNameByItemType.find(itemType);
        data->upgradeName = name != upgradeNameByItemType.end() ? name->second : "upgrade";
        data->onBuyAction = [self] {
            if (UpgradableItem* item = self.Get()) item->Upgrade(false, false);
        };
        data->onUpgradeAction = data->onBuyAction;
        data->onWorkerUpgradeAction = [self] {
            if (UpgradableItem* item = self.Get()) item->UpdateWorker(false, false);
        };
        data->hasWorker = hasWorker;
        data->canUpgrade = CanUpgrade();
        data->canUpgradeWorker = hasWorker && workerUpgrader && workerUpgrader->CanUpgradeWorker();
        data->canUseRw = false;
        if (visual) visual->UpdatePopupVisibility(isInRadius, data, SwitchablePopupType::Upgrade);
    }

    // Reported once per offer. The flag is stored in PlayerPrefs, so it survives a restart, and
    // TrackAnalytics() clears it after a tracked upgrade.
    if (isInRadius && shouldUseCommonAnalytics && !WasUpgradePopupShown()) {
        analytics::AnalyticsItemInfo1 info;
        info.area = AnalyticsArea();
        info.type = AnalyticsKeys::GetKey(itemType);
        info.id = itemNumberId;
        info.workers = std::max(0, WorkerUpgradeLevel());
        info.storage = upgradeLevel - minLevelToUnlcok + 1;
        const std::string json = engine::ToJsonText(info);
        const std::string tag = HangarTag();
        const int level = GameAnalyticsTracker::HangarAnalyticsLevelNumber();
        engine::Vantro::trackLevelStarted(tag, level, 0, json);
        engine::Log::Info("level_started, " + tag + ", " + std::to_string(level) + ", 0, " + json);
        SetWasUpgradePopupShown(true);
    }
}

// RefreshPopup() returns early if this was the last step, and FullUpgradeAction() then closes the
// popup. The progress text is built from the reported level, in the same format as ProgressText().
void UpgradableItem::WorkerUpgrader_OnWorkerUpgraded(int level, bool isForce) {
    wasLastUpgradeRegular_ = false;
    TrackAnalytics(level, true, isForce, false);
    RefreshPopup();
    if (IsCompletelyUpgraded()) FullUpgradeAction(isForce, false);
    OnItemUpgraded.Raise(this, std::to_string(upgradeLevel) + "+" + std::to_string(level), isForce);
}

// The amount and currency do not matter, because the refresh reads the balances again.
void UpgradableItem::MoneyService_OnMoneyUpdated(int, Currency) {
    if (wasInitialized && lastDistanceHandler) RefreshPopup();
}

// An item with a worker always writes both parts, so a worker without steps gives "2+0" and not
// "2".
std::string UpgradableItem::ProgressText() const {
    std::string text = std::to_string(upgradeLevel);
    if (hasWorker) text += "+" + std::to_string(WorkerUpgradeLevel());
    return text;
}

// Keeps the id up to the first plus sign: "Shelf+A" gives "shelf". Without a plus sign, find()
// returns npos and the whole id is used.
std::string UpgradableItem::AnalyticsArea() const { return analytics::LowerCase(itemId_.substr(0, itemId_.find('+'))); }

std::string UpgradableItem::HangarTag() const { return analytics::LowerCase(engine::EnumName(hangarId_)); }

}  // namespace game

namespace engine {

// The "kind" text selects the registered type, which creates the record and then fills it. A JSON
// null is a valid empty record. The errors raised here leave the pointer empty, because it is
// reset first.
void JsonIO<std::shared_ptr<game::HangarUpgradeData>>::Read(const Json& j, std::shared_ptr<game::HangarUpgradeData>& v,
                                                            ReadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_object()) return ExpectError(ctx, "a step record", j);
    auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) return ctx.Error("a step record needs its \"kind\"");
    auto& kinds = game::HangarUpgradeData::Kinds();
    auto it = kinds.find(kind->get<std::string>());
    if (it == kinds.end()) return ctx.Error("unknown step record kind \"" + kind->get<std::string>() + "\"");
    v = it->second.create();
    it->second.read(v.get(), j, ctx);
}

// An empty pointer is written as null, which Read() accepts. A kind that is not registered gets
// its "kind" entry and no fields.
void JsonIO<std::shared_ptr<game::HangarUpgradeData>>::Write(const std::shared_ptr<game::HangarUpgradeData>& v,
                                                             Json& out, WriteContext& ctx) {
    if (!v) {
        out = nullptr;
        return;
    }
    out = Json::object();
    out["kind"] = v->KindName();
    auto& kinds = game::HangarUpgradeData::Kinds();
    auto it = kinds.find(v->KindName());
    if (it != kinds.end()) it->second.write(v.get(), out, ctx);
}

}  // namespace engine
