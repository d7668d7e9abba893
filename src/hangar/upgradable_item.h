// UpgradableItem: every hangar object the player buys, builds or upgrades (zones, receptions,
// transformators, unloading bays, shelves, the facilities), with its authored steps, its optional
// worker steps (WorkerUpgrader) and the visual handlers that carry its indicator and popup.
//
// The first minLevelToUnlcok steps buy the item, the later ones upgrade it. A step whose price is
// empty or all 0 is free and is applied by itself at set-up (autoUpgradeOnStart). Paid steps go
// through the money order (AnalyticsEvents.TrackMoneyChange, MoneyService.ChangeMoneyCount,
// EventsService.UpdateMoneyAmount at the origin) with the item's placement. After every step the
// item announces its progress text ("3", or "4+2" with a worker) through OnItemUpgraded; the hangar
// saves it and hands it back to Initialize at the next visit. The only value the item stores itself
// is "UpgradedOffered_" + ItemId + "_" + hangar number (WasUpgradePopupShown).
//
// Kinds derive from it and override the virtual slots below (Initialize overrides call the base).
// Step parameters are HangarUpgradeData records, read with ItemUpgradeInfo::DataAs<T>() (a record
// of another kind reads as absent). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "character/distance_to_character_handler.h"
#include "framework/money.h"
#include "framework/shared_types.h"
#include "framework/shared_widgets.h"
#include "framework/sound_service.h"
#include "framework/upgrade_stats_field.h"
#include "hangar/worker_type.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class WorkerUpgrader;
class UpgradableItem;
class UpgradePopupItemData;  // the Upgrade popup's record (proximity popups)
class SwitchablePopupData;   // the base of every world popup's record
// HangarZoneController::ZoneInfo: declared at namespace level by the zone controller's header (the
// controller derives from UpgradableItem and takes it with `using`).
struct ZoneInfo;

// What an item's Upgrade popup offers.
enum class HangarItemUpgradeState : int { None = 0, Buy = 1, LevelUpgrade = 2, WorkerUpgrade = 3, BothUpgrade = 4 };
ENGINE_ENUM(HangarItemUpgradeState, None, Buy, LevelUpgrade, WorkerUpgrade, BothUpgrade)

// Captions of stat rows (the value's name is the caption).
enum class UpgradeItemStats : int { None = 0, STORAGE = 1, SPEED = 2, CARRYING = 3, PROFIT = 4 };
ENGINE_ENUM(UpgradeItemStats, None, STORAGE, SPEED, CARRYING, PROFIT)

// The parameters of one step. Each kind registers itself by name (RegisterKind) so that authored
// steps can carry it as {"kind": "WorkerData", ...its fields}; an unknown kind reads as absent and is
// reported as a content error.
class HangarUpgradeData {
public:
    virtual ~HangarUpgradeData() = default;

    // The registered name of this record's kind ("" for an unregistered one).
    virtual std::string KindName() const = 0;

    template <typename T>
    static void RegisterKind(const std::string& name) {
        Kinds()[name] = Kind{[] { return std::make_shared<T>(); },
                             [](HangarUpgradeData* data, const engine::Json& j, engine::ReadContext& ctx) {
                                 engine::ReadFields(engine::FieldsOf<T>(), static_cast<T*>(data), j, ctx, {"kind"});
                             },
                             [](const HangarUpgradeData* data, engine::Json& out, engine::WriteContext& ctx) {
                                 engine::WriteFields(engine::FieldsOf<T>(), static_cast<const T*>(data), out, ctx);
                             }};
    }

    struct Kind {
        std::function<std::shared_ptr<HangarUpgradeData>()> create;
        std::function<void(HangarUpgradeData*, const engine::Json&, engine::ReadContext&)> read;
        std::function<void(const HangarUpgradeData*, engine::Json&, engine::WriteContext&)> write;
    };
    static std::map<std::string, Kind>& Kinds();
};

}  // namespace game

namespace engine {

// Step records as {"kind": name, ...fields}; null for none.
template <>
struct JsonIO<std::shared_ptr<game::HangarUpgradeData>> {
    static void Read(const Json& j, std::shared_ptr<game::HangarUpgradeData>& v, ReadContext& ctx);
    static void Write(const std::shared_ptr<game::HangarUpgradeData>& v, Json& out, WriteContext& ctx);
};

}  // namespace engine

namespace game {

// One step of an item: its objects, its parameters and its price.
struct ItemUpgradeInfo {
    // Shown while this step is the latest one applied, hidden otherwise.
    std::vector<engine::Ref<engine::GameObject>> upgradeObjects;
    std::shared_ptr<HangarUpgradeData> data;
    std::vector<Cost> upgradeCosts;

    // The step's record as kind T, or null when it is absent or of another kind.
    template <typename T>
    const T* DataAs() const {
        return dynamic_cast<const T*>(data.get());
    }
    template <typename T>
    T* DataAs() {
        return dynamic_cast<T*>(data.get());
    }
    // Empty, or every value 0.
    bool IsFree() const;

    static void Describe(engine::Fields<ItemUpgradeInfo>& f) {
        f("upgradeObjects", &ItemUpgradeInfo::upgradeObjects)("data", &ItemUpgradeInfo::data)(
            "upgradeCosts", &ItemUpgradeInfo::upgradeCosts);
    }
};

// The indicator and popup of one handling unit of an item.
class UpgradableItemVisualHandler : public engine::Component {
public:
    using IndicatorState = UpgradeIndicator::IndicatorState;

    // The popup's world anchor and the indicator's parent.
    engine::Ref<engine::Transform> popupRoot;
    // Replaces every indicator template this handler is given.
    engine::Template customIndicatorPrefab;
    float popupShowHideDuration = 0.3f;
    engine::Ref<UpgradeIndicator> indicator;
    IndicatorState lastState = IndicatorState::Unlocked;
    bool IsPopupShown = false;

    // Replaces the indicator with an instance of customIndicatorPrefab, else of itemPrefab.
    void Initialize(const engine::Template& itemPrefab);
    void SetIndicatorState(IndicatorState state, bool useAnimation);
    IndicatorState IndicationState() const { return lastState; }
    // Shows or hides the popup of this anchor (type None only scales the indicator).
    void UpdatePopupVisibility(bool isVisible, const std::shared_ptr<UpgradePopupItemData>& data,
                               SwitchablePopupType type);
    // The same for the records of the other popup kinds (no locked text: a locked indicator blocks).
    void UpdatePopupVisibility(bool isVisible, const std::shared_ptr<SwitchablePopupData>& data,
                               SwitchablePopupType type);
    // Hides the indicator and closes this anchor's popup for good.
    void DisableIndication();

    // The record last sent, kept alive for the popup that reads it.
    const std::shared_ptr<UpgradePopupItemData>& PopupData() const { return popupData_; }

    static void Describe(engine::Fields<UpgradableItemVisualHandler>& f) {
        f("popupRoot", &UpgradableItemVisualHandler::popupRoot)("customIndicatorPrefab",
                                                                &UpgradableItemVisualHandler::customIndicatorPrefab)(
            "popupShowHideDuration", &UpgradableItemVisualHandler::popupShowHideDuration);
    }

private:
    std::shared_ptr<UpgradePopupItemData> popupData_;
    std::shared_ptr<SwitchablePopupData> otherPopupData_;
};

class UpgradableItem : public engine::Component {
public:
    // A place from which the item can be bought or upgraded.
    struct DistanceHandlingUnit {
        engine::Ref<DistanceToCharacterHandler> distanceHandler;
        engine::Ref<UpgradableItemVisualHandler> visualHandler;

        static void Describe(engine::Fields<DistanceHandlingUnit>& f) {
            f("distanceHandler", &DistanceHandlingUnit::distanceHandler)("visualHandler",
                                                                         &DistanceHandlingUnit::visualHandler);
        }
    };
    using StatsList = std::vector<UpgradeStatsField::UpgradeStatsInfo>;
    // The hangar's saved progress: item id -> progress text.
    using ProgressMap = std::map<std::string, std::string>;

    UpgradableItem();
    ~UpgradableItem() override;

    // (item) when a step brings the level to exactly minLevelToUnlcok.
    engine::Event<UpgradableItem*> OnItemUnlocked;
    // (item, progress text, forced or automatic) after every applied item or worker step.
    engine::Event<UpgradableItem*, const std::string&, bool> OnItemUpgraded;
    // (item, isForce, isAuto) when the last item step and the last worker step are both applied.
    engine::Event<UpgradableItem*, bool, bool> OnFullyUpgraded;

    UpgradeItemType itemType = UpgradeItemType::None;
    SoundType openSound = SoundType::Upgrade;
    std::vector<ItemUpgradeInfo> upgradeInfos;
    std::vector<DistanceHandlingUnit> handlingUnits;
    int minLevelToUnlcok = 0;
    bool hasWorker = false;
    std::vector<ItemUpgradeInfo> workerUpgrades;
    bool isRwUpgradeAvailable = true;
    bool autoUpgradeOnStart = true;
    // When set, steps of a bought item are animated and the build effect plays under it.
    engine::Ref<engine::Transform> buildVfxRoot;
    std::map<UpgradeItemType, std::string> upgradeNameByItemType;
    int itemNumberId = 0;
    int upgradeLevel = 0;
    std::string placement;
    engine::Ref<DistanceToCharacterHandler> lastDistanceHandler;
    std::unique_ptr<game::WorkerUpgrader> workerUpgrader;
    bool wasInitialized = false;
    bool isEnable = true;
    bool shouldUseCommonAnalytics = false;
    bool wasSubscribedOnMoney = false;
    engine::ScopedSubscription moneyUpdated_;

    // ---- properties ----
    const std::string& ItemId() const { return itemId_; }
    void SetItemId(const std::string& id) { itemId_ = id; }
    HangarType HangarId() const { return hangarId_; }
    void SetHangarId(HangarType id) { hangarId_ = id; }
    bool IsUpgradeLocked() const { return isUpgradeLocked_; }
    void SetIsUpgradeLocked(bool value) { isUpgradeLocked_ = value; }
    bool IsWorkerUpgradeLocked() const { return isWorkerUpgradeLocked_; }
    void SetIsWorkerUpgradeLocked(bool value) { isWorkerUpgradeLocked_ = value; }
    bool WasLastUpgradeRegular() const { return wasLastUpgradeRegular_; }
    void SetWasLastUpgradeRegular(bool value) { wasLastUpgradeRegular_ = value; }
    bool IsRwUpgradeAvailable() const { return isRwUpgradeAvailable; }
    void SetIsRwUpgradeAvailable(bool value) { isRwUpgradeAvailable = value; }
    // "UpgradedOffered_" + ItemId + "_" + hangar number: the offer was reported to analytics.
    bool WasUpgradePopupShown() const;
    void SetWasUpgradePopupShown(bool value);
    std::string UpgradeOfferedKey() const;

    bool IsUnlocked() const { return upgradeLevel >= minLevelToUnlcok; }
    // Item steps only; worker steps do not count.
    bool IsFullyUpgraded() const { return upgradeLevel >= MaxUpgradeLevel(); }
    bool CanUpgrade() const;
    // The next step's price; an empty list once fully upgraded.
    const std::vector<Cost>& NextUpgradeCost() const;
    // The next worker step's price when hasWorker, else an empty list.
    std::vector<Cost> NextWorkerUpgradeCost() const;
    int UpgradeLevel() const { return upgradeLevel; }
    int MinLevelToUnlcok() const { return minLevelToUnlcok; }
    UpgradeItemType ItemType() const { return itemType; }
    const std::string& Placement() const { return placement; }
    bool HasWorker() const { return hasWorker; }
    const std::vector<ItemUpgradeInfo>& UpgradeInfos() const { return upgradeInfos; }
    std::vector<ItemUpgradeInfo>& UpgradeInfos() { return upgradeInfos; }
    const std::vector<ItemUpgradeInfo>& WorkerUpgrades() const { return workerUpgrades; }
    std::vector<ItemUpgradeInfo>& WorkerUpgrades() { return workerUpgrades; }
    const std::vector<DistanceHandlingUnit>& HandlingUnits() const { return handlingUnits; }
    game::WorkerUpgrader* WorkerUpgrader() const { return workerUpgrader.get(); }
    int MaxUpgradeLevel() const { return int(upgradeInfos.size()); }
    int MaxWorkerUpgradeLevel() const { return hasWorker ? int(workerUpgrades.size()) : 0; }
    // The worker level when hasWorker, else -1.
    int WorkerUpgradeLevel() const;
    bool CanBeUpgraded() const { return !upgradeInfos.empty() || (hasWorker && !workerUpgrades.empty()); }
    // The paid steps among those applied.
    int UpgradeAttemptsUsed() const;
    // Item and worker both fully upgraded.
    bool IsCompletelyUpgraded() const;
    // The next item step exists and is free (empty price or all 0).
    bool NextUpgradeCostIsFree() const;

    // ---- controls (tutorial, facilities) ----
    void ForceUpdateNextUpgradeCost(const std::vector<Cost>& costs);
    void ForceUpdatePopupAvailability(bool show);
    void SetEnable(bool value);

    // ---- virtual slots, in order ----
    void OnEnable() override;
    void OnDisable() override;
    virtual void Initialize(const ProgressMap& progress, const ZoneInfo& info);
    virtual void Deinitialize();
    virtual void Upgrade(bool forceUpgrade, bool isAuto);
    // Run after every applied item step; the newest step's record is upgradeInfos[upgradeLevel - 1].data.
    virtual void CustomUpgradeActions(bool isForceUpgrade, bool isAuto);
    virtual void PlayUpgradeFX();
    virtual void FullUpgradeAction(bool isForceUpgrade, bool isAuto);
    virtual void TrackAnalytics(int upgradeLevel, bool isWorker, bool force, bool isAuto);
    virtual void TrackUnlockAnalytics(int upgradeLevel, bool isWorker, bool force, bool isAuto);
    virtual void UpdateWorker(bool forceUpgrade, bool isAuto);
    virtual std::string GetLockedText(UpgradableItemVisualHandler* handler);
    virtual StatsList GetUpgradeStats();
    virtual StatsList GetWorkerStats();
    virtual void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius);
    virtual void WorkerUpgrader_OnWorkerUpgraded(int upgradeLevel, bool isForce);
    virtual void MoneyService_OnMoneyUpdated(int amount, Currency currency);

    // ---- helpers for kinds and analytics ----
    // The progress text: upgradeLevel, then "+" and the worker level when hasWorker.
    std::string ProgressText() const;
    // The part of ItemId before the first "+", in lower case.
    std::string AnalyticsArea() const;
    // The hangar's name in lower case ("hangar", "harbor").
    std::string HangarTag() const;
    // The offer state the popup shows (not counting a locked indicator).
    HangarItemUpgradeState GetUpgradeState() const;

    // Parses a saved progress text: "L" or "L+W". False (levels untouched) when it is neither.
    static bool ParseProgressText(const std::string& text, int& itemLevel, int& workerLevel, bool& hasWorkerPart);

    static void Describe(engine::Fields<UpgradableItem>& f) {
        f("itemType", &UpgradableItem::itemType)("openSound", &UpgradableItem::openSound)(
            "upgradeInfos", &UpgradableItem::upgradeInfos)("handlingUnits", &UpgradableItem::handlingUnits)(
            "minLevelToUnlcok", &UpgradableItem::minLevelToUnlcok)("hasWorker", &UpgradableItem::hasWorker)(
            "workerUpgrades", &UpgradableItem::workerUpgrades)("isRwUpgradeAvailable",
                                                               &UpgradableItem::isRwUpgradeAvailable)(
            "autoUpgradeOnStart", &UpgradableItem::autoUpgradeOnStart)("buildVfxRoot", &UpgradableItem::buildVfxRoot);
    }

protected:
    // Applies one item step (forced F, automatic A); without switchIndicator the buy indicator stays.
    void ApplyUpgrade(bool isForce, bool isAuto, bool switchIndicator = true);
    // Rebuilds the popup for the sensor that last saw the player.
    void RefreshPopup();
    void SubscribeOnMoney();
    void UnsubscribeFromMoney();
    // Pays a price in the money order with this item's placement.
    void Pay(const std::vector<Cost>& costs) const;
    // The worker type the zone hands its items (Simple when the zone gives none).
    static WorkerType WorkerTypeOf(const ZoneInfo& info);

private:
    std::string itemId_;
    HangarType hangarId_ = HangarType::None;
    bool isUpgradeLocked_ = false;
    bool isWorkerUpgradeLocked_ = false;
    bool wasLastUpgradeRegular_ = false;
};

}  // namespace game
