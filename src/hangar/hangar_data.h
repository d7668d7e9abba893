// HangarData: the authored asset of the hangar mode (DataHub.hangar) and the remote balance.
//
// The authored part (unlock orders, indicator and effect templates, resource paths, the video-reward
// and profit tables, the reception price and zone drop-weight assets, the zone colours) is read from
// assets/data/HangarData.json. FillRemoteBalance runs once at start-up with the remote configuration:
// it rewrites the reception price and drop-weight assets in place, replaces the profit table, and
// keeps the other tables as run-time dictionaries that the hangar scene puts onto its items. Each of
// its eight steps is guarded on its own: a table that does not parse logs the step's line and leaves
// the step's target as described at each field.
//
// The asset owns its caches of loaded templates; ForgetTemplates (before every scene load) drops the
// bubble and marker templates that belong to a scene. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"

namespace game {

struct VantroGameConfig;
class ReceptionPriceSettings;
class ZoneItemsDropSettings;
enum class CustomerType : int;
enum class WorkerType : int;

// OilDerrick::OilDerrickData as the remote oil table carries it: one oil-pump level.
struct OilDerrickData {
    int limit = 0;
    int oilRate = 0;
    Currency currency = Currency::money;
    float rate = 0;  // seconds

    static void Describe(engine::Fields<OilDerrickData>& f);
};

// CurrencyExchangeHandler::ExchangeData: one zone's exchange settings from the remote table.
struct ExchangeData {
    Currency start = Currency::money;   // paid
    Currency target = Currency::money;  // received
    int exchangeRate = 0;               // units of start per unit of target
    int amount = 0;                     // offered by default
    int rwAmount = 0;                   // given for a rewarded video

    static void Describe(engine::Fields<ExchangeData>& f);
};

class HangarData : public engine::DataAsset {
public:
    struct RwRewardByLevel {
        int level = 0;
        int reward = 0;
        static void Describe(engine::Fields<RwRewardByLevel>& f);
    };
    // The settings are in ascending level.
    struct RwSettingsByRoom {
        HangarType hangarType = HangarType::None;
        HangarZoneType zoneType = HangarZoneType::None;
        std::vector<RwRewardByLevel> settings;
        static void Describe(engine::Fields<RwSettingsByRoom>& f);
    };
    // Offline income of a zone, in money per minute.
    struct ProfitBalance {
        HangarType hangar = HangarType::None;
        HangarZoneType zone = HangarZoneType::None;
        int profit = 0;
        static void Describe(engine::Fields<ProfitBalance>& f);
    };
    struct ReceptionInfoByZone {
        HangarType hangarType = HangarType::None;
        HangarZoneType zoneType = HangarZoneType::None;
        std::vector<ReceptionPriceSettings*> receptionPriceSettings;
        static void Describe(engine::Fields<ReceptionInfoByZone>& f);
    };
    struct ZoneInfoByZone {
        HangarType hangarType = HangarType::None;
        HangarZoneType zoneType = HangarZoneType::None;
        ZoneItemsDropSettings* zonesDropSettings = nullptr;
        static void Describe(engine::Fields<ZoneInfoByZone>& f);
    };
    struct CustomerData {
        CustomerType customer{};
        std::string path;
        static void Describe(engine::Fields<CustomerData>& f);
    };
    struct WorkerData {
        WorkerType worker{};
        std::string path;
        static void Describe(engine::Fields<WorkerData>& f);
    };
    // popupTemplate: the popup's SwitchablePopupBase template.
    struct SwitchablePopupData {
        SwitchablePopupType popupType = SwitchablePopupType::None;
        engine::Template popupTemplate;
        static void Describe(engine::Fields<SwitchablePopupData>& f);
    };
    struct ColorByZone {
        HangarZoneType zoneType = HangarZoneType::None;
        engine::Color color{1, 1, 1, 1};
        static void Describe(engine::Fields<ColorByZone>& f);
    };
    // One item's remote prices: one cost list per step.
    struct ItemInfo {
        std::string itemId;
        std::vector<std::vector<Cost>> upgradePrices;
        std::vector<std::vector<Cost>> workersPrices;
    };
    // ItemInfo as it arrives in JSON: price texts "<currency>:<amount>".
    struct ItemInfoShort {
        std::string itemId;
        std::vector<std::vector<std::string>> upgradePrices;
        std::vector<std::vector<std::string>> workersPrices;
        static void Describe(engine::Fields<ItemInfoShort>& f);
    };
    // One office desk.
    struct CabWorkerInfo {
        std::vector<float> coeffs;
        int money = 0;
        int rate = 0;  // seconds
        int limit = 0;
        Currency currency = Currency::money;
        static void Describe(engine::Fields<CabWorkerInfo>& f);
    };
    // One oil pump, one row per level.
    struct OilInfo {
        HangarZoneType zone = HangarZoneType::None;
        std::string name;
        std::vector<OilDerrickData> info;
        static void Describe(engine::Fields<OilInfo>& f);
    };

    using ZonePrices = std::map<HangarZoneType, std::vector<ItemInfo>>;
    using CabWorkersBalance = std::map<std::string, CabWorkerInfo>;
    using ReceptionLimits = std::map<HangarZoneType, std::map<std::string, std::vector<int>>>;
    using ExchangeBalance = std::map<HangarZoneType, ExchangeData>;

    HangarData();
    ~HangarData() override;

    // ---- authored ----
    std::vector<HangarType> hangarsUnlockOrder;
    engine::Template buyIndicator;
    engine::Template upgradeIndicator;
    engine::Template laboratoryIndicator;
    engine::Template cabinetIndicator;
    engine::Template atmIndicator;
    engine::Template boothIndicator;
    engine::Template buildVfx;
    engine::AnimationCurve buildBounceCurve;
    std::vector<RwSettingsByRoom> rwRewardsByUpgradesCount;
    std::vector<ProfitBalance> profit;  // replaced by the remote hangarsProfit
    int maxCollectTimeAfterExit = 30;   // minutes
    std::vector<ReceptionInfoByZone> receptionInfos;
    std::vector<ZoneInfoByZone> zonesInfos;
    std::vector<CustomerData> customerTemplatePaths;
    std::string customerPopupPath;
    std::vector<WorkerData> workerTemplatePaths;
    std::string workerPopupPath;
    std::string workerHappyStatusPopupPath;
    std::vector<SwitchablePopupData> popupTemplates;
    std::vector<ColorByZone> zonesColors;
    std::string FilledReceptionObjectPath;
    std::string FilledOilDerrickObjectPath;
    std::string dronePath;
    std::string vipDronePath;
    std::string fireDronePath;
    std::string firezonePath;
    std::vector<HangarZoneType> zonesUnlockOrder;

    // ---- template caches ----
    engine::Template filledReceptionObject;
    engine::Template filledOilDerrickObject;
    engine::Template workerPopupTemplate;
    engine::Template workerHappyStatusPopupTemplate;
    std::map<CustomerType, engine::Template> savedCustomers;
    std::map<WorkerType, engine::Template> savedWorkers;

    // ---- remote balance (none until parsed) ----
    // Kept when the remote text does not parse; the entries converted so far after a bad price text.
    std::optional<std::map<HangarType, ZonePrices>> hangarRemotePrices;
    // Cleared before each parse: none after a failure.
    std::optional<std::map<HangarType, CabWorkersBalance>> cabWorkersRemoteBalance;
    std::optional<std::map<HangarType, std::vector<OilInfo>>> oilRemoteBalance;
    // Kept when the remote text does not parse.
    std::optional<std::map<HangarType, ReceptionLimits>> remoteReceptionsLimit;
    // Cleared before each parse: none after a failure.
    std::optional<std::map<HangarType, ExchangeBalance>> exchangeBalance;

    // Parses the eight remote balance tables (once, at start-up).
    void FillRemoteBalance(const VantroGameConfig& gameConfig);

    // The current video reward: the reward of the last level of the row of "LastUpgradedZone" and
    // "LastUpgradedHangar" that "UpgradesCountSaved" has reached; 0 without a row. Always money.
    std::pair<int, Currency> GetCurrentRwReward() const;

    // The hangar's entry of the remote tables, or null when the table or the entry is missing. The
    // entries are the run-time tables themselves (the hangar scene front-fills them).
    ZonePrices* GetHangarRemotePrices(HangarType type);
    CabWorkersBalance* GetCabWorkersBalance(HangarType type);
    ReceptionLimits* GetRemoteReceptionLimits(HangarType type);
    ExchangeBalance* GetHangarExchangeBalance(HangarType type);
    // A new list of the hangar's oil rows of that zone (pointing into the run-time table); none when
    // the table, the hangar or such rows are missing.
    std::optional<std::vector<OilInfo*>> GetOilBalance(HangarType type, HangarZoneType zone);

    // Loaded on the first request of each kind and kept until ForgetTemplates; empty (logged) when
    // the kind has no row or its template is missing.
    engine::Template GetCustomerByType(CustomerType type);
    engine::Template GetWorkerByType(WorkerType type);
    // Loaded on first use, kept, loaded again when the kept template is gone.
    engine::Template GetReceptionFilledTemplate();
    engine::Template GetOilFilledTemplate();
    engine::Template GetWorkerPopup();
    engine::Template GetWorkerHappyStatusPopup();
    // Loaded from their paths on every read.
    engine::Template Drone() const;
    engine::Template VipDrone() const;
    engine::Template FireDrone() const;
    engine::Template FireZone() const;
    // The template of the first popup row of that kind; empty when there is none.
    engine::Template GetPopupByType(SwitchablePopupType type) const;
    // The colour of the first row of that zone; white when there is none.
    engine::Color GetZoneColor(HangarZoneType type) const;
    // "Level" followed by the hangar type's name: the hangar's scene name.
    static std::string GetHangarName(HangarType type);
    // Forgets the reception marker and worker bubble templates and the customer and worker caches.
    void ForgetTemplates();

    const engine::Template& BuyIndicator() const { return buyIndicator; }
    const engine::Template& IndicatorTemplate() const { return upgradeIndicator; }
    const engine::Template& LaboratoryIndicator() const { return laboratoryIndicator; }
    const engine::Template& CabinetIndicator() const { return cabinetIndicator; }
    const engine::Template& AtmIndicator() const { return atmIndicator; }
    const engine::Template& BoothIndicator() const { return boothIndicator; }
    const engine::Template& BuildVfx() const { return buildVfx; }
    const engine::AnimationCurve& BuildBounceCurve() const { return buildBounceCurve; }
    const std::vector<ProfitBalance>& Profit() const { return profit; }
    int MaxCollectTimeAfterExit() const { return maxCollectTimeAfterExit; }
    const std::vector<HangarZoneType>& ZonesUnlockOrder() const { return zonesUnlockOrder; }
    const std::vector<HangarType>& HangarsSequence() const { return hangarsUnlockOrder; }
    const std::string& CustomerPopupPath() const { return customerPopupPath; }
    // Preference int "UpgradesCountSaved" (0).
    static int HangarUpgradesCount();
    // Preference text "LastUpgradedZone" ("First") as a zone name.
    static HangarZoneType LastUpgradedZone();
    // Preference text "LastUpgradedHangar" ("Hangar") as a hangar name.
    static HangarType LastUpgradedHangar();

    static void Describe(engine::Fields<HangarData>& f);

private:
    // Steps 1, 2 and 8 of the remote parse: they change their targets while they run.
    void FillReceptionPrices(const std::string& text);
    void FillItemPrices(const std::string& text);
    void FillDropSettings(const std::string& text);
};

}  // namespace game
