// Hangar: the root component of a hangar scene, on the level root beside the LevelController.
//
// The controller calls Initialize once, as the last step of its own set-up. The hangar then works
// out which hangar it is from the scene name, announces the visit (static OnHangarVisited), puts the
// remote balance and the offline income onto its items, creates the per-hangar services, restores
// every zone and item from the hangar's progress object and shows the hangar screen. While the scene
// lives it records every level event of a zone or zone item in the progress object and saves it at
// once (preference "<hangar number>Progress", a JSON object of texts: key = zone name or item id,
// value = level, or "level+worker level"). Disabling the component (scene unload) takes the services,
// items and zones down and raises the static OnHangarLeft.
//
// Ownership: the plain services (customers, workers, zone unlocking, video reward, receptions fill,
// exchange) belong to the hangar; the tutorial, charge handler, quests and timeout tracker are
// components on the hangar's object and go with it. Zones are descendants of the hangar's object.
// A progress text that does not parse is logged and kept under "<number>ProgressDamaged" (a later,
// different one under "...Damaged2" and so on, none overwritten); the hangar then starts from an
// empty progress object. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/level_scene_parts.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class UpgradableItem;
class HangarZoneController;
class BetweenZonesTransport;
class CustomerQueueController;
class EmergencyEventsController;
class HangarCustomersService;
class WorkersInfoShareService;
class HangarZonesUnlockHandler;
class HangarTutorialControllerNew;
class HangarRwRewardHandler;
class ChargeableItemsHandler;
class ReceptionsFillHandler;
class CurrencyExchangeHandler;
class QuestsController;

class Hangar : public engine::Component, public LevelHangarPart {
public:
    using ItemsProgress = std::map<std::string, std::string>;

    // Set-up steps that belong to the libraries built on this one (facilities, quests, tutorial). Each
    // library fills its own slots when it registers; an empty slot skips its step.
    struct HooksTable {
        // Before the zones load: initialises the emergencies controller.
        std::function<void(Hangar&)> initializeEmergencies;
        // Before the zones load, with canExchangeMoney: the currency-exchange handler.
        std::function<std::shared_ptr<CurrencyExchangeHandler>(Hangar&)> addCurrencyExchange;
        // Before the zones load: adds and initialises the tutorial controller when a tutorial can start
        // (the hook clears tutorialController itself when the controller finishes); null otherwise.
        std::function<HangarTutorialControllerNew*(Hangar&)> addTutorial;
        // After the zones: adds and initialises the chargeable items handler.
        std::function<ChargeableItemsHandler*(Hangar&)> addChargeableItems;
        // After the screen and the zone unlocks: adds and initialises the quests controller.
        std::function<QuestsController*(Hangar&)> addQuests;
        // HangarTutorialControllerNew.IsTutorialActive (read by the quests controller when it starts).
        std::function<bool(const HangarTutorialControllerNew&)> isTutorialActive;
        // Last step of Initialize: the controller's StartTutorial.
        std::function<void(HangarTutorialControllerNew&)> startTutorial;
        // Debug: completes every tutorial and stops the controller.
        std::function<void(Hangar&)> completeTutorial;
        // The emergencies controller of the scene, or null.
        std::function<game::EmergencyEventsController*(const Hangar&)> emergencies;
        // FillPrices, for each child item with a remote price entry: the office-desk and oil-pump balance.
        std::function<void(Hangar&, HangarZoneController&, UpgradableItem&)> fillItemBalance;
        // The between-hangars transport of the scene, or null.
        std::function<BetweenZonesTransport*(const Hangar&)> transport;
    };
    static HooksTable& Hooks();

    // Raised at the start of every Initialize and at the end of the teardown.
    static inline engine::Event<Hangar*> OnHangarVisited;
    static inline engine::Event<Hangar*> OnHangarLeft;
    // A zone or zone item changed level or worker level; the progress is already saved.
    engine::Event<UpgradableItem*, bool> OnItemUpgraded;
    engine::Event<HangarZoneController*> OnZoneUnlock;

    // ---- scene references and settings ----
    engine::Ref<BetweenZonesTransport> transport;
    engine::Ref<CustomerQueueController> queueController;
    engine::Ref<game::EmergencyEventsController> emergencyEventsController;
    engine::Ref<engine::Transform> firstSpawnPoint;
    engine::Ref<engine::Transform> firstClientRunPoint;
    std::vector<HangarZoneType> zonesToIndicateOpen;
    bool canExchangeMoney = false;

    // ---- state ----
    ItemsProgress itemsProgress;
    std::vector<HangarZoneController*> zones;
    std::vector<UpgradableItem*> fullyUpgradedZones;
    const std::vector<HangarZoneType> zonesToCountUpgrades{
        HangarZoneType::First, HangarZoneType::Second, HangarZoneType::Third,  HangarZoneType::Fourth,
        HangarZoneType::Fifth, HangarZoneType::Sixth,  HangarZoneType::Seventh};
    std::shared_ptr<HangarCustomersService> customersService;
    std::shared_ptr<WorkersInfoShareService> workersService;
    std::shared_ptr<HangarZonesUnlockHandler> zonesUnlockHandler;
    HangarTutorialControllerNew* tutorialController = nullptr;
    std::shared_ptr<HangarRwRewardHandler> rwHandler;
    ChargeableItemsHandler* chargeableItemsHandler = nullptr;
    std::shared_ptr<game::ReceptionsFillHandler> receptionsHandler;
    std::shared_ptr<CurrencyExchangeHandler> currencyExchangeHandler;
    QuestsController* questsController = nullptr;
    bool wasInitialized = false;
    int upgradesCountToComplete = 0;

    Hangar();
    ~Hangar() override;

    HangarType HangarId() const { return hangarId; }
    void SetHangarId(HangarType value) { hangarId = value; }
    QuestsController* Quests() const { return questsController; }
    game::EmergencyEventsController* EmergencyEventsController() const;
    game::ReceptionsFillHandler* ReceptionsFillHandler() const { return receptionsHandler.get(); }
    const std::vector<HangarZoneController*>& Zones() const { return zones; }
    engine::Transform* FirstSpawnPoint() const { return firstSpawnPoint.Get(); }
    engine::Transform* FirstClientRunPoint() const { return firstClientRunPoint.Get(); }
    BetweenZonesTransport* Transport() const;
    HangarTutorialControllerNew* Tutorial() const { return tutorialController; }

    // Builds the hangar: services, restored zones and items, the hangar screen (once per scene).
    void Initialize() override;
    // Puts the remote prices, receptionist limits, office and oil-pump balance onto the items
    // (hangar_prices.cpp).
    void FillPrices();
    // Turns the income earned while away into stored rewards (hangar_profit.cpp).
    void FillProfit();
    // Writes itemsProgress under the hangar's progress key.
    void SaveProgress();
    // The type of the first zone whose child items hold the item; None when no zone holds it.
    HangarZoneType GetItemZone(const UpgradableItem* item) const;
    // The first zone of that type, or null.
    HangarZoneController* GetZoneByType(HangarZoneType type) const;
    // Empties the stored progress text, so the next restore starts from an empty object.
    void ClearProgress();
    // Rebuilds the walkable surface of the zone (every zone when null) that is unlocked and has one.
    void UpdateNavmesh(HangarZoneController* zone = nullptr);

    // Debug actions.
    void ForceFullUpgrade();
    void CompleteNextZone();
    void CompleteTutorial();

    // Static queries over a hangar's saved progress, usable without a live hangar (hangar_profit.cpp).
    static std::map<HangarZoneType, int> GetSavedMoneyByZone(HangarType hangar);
    static std::map<HangarZoneType, int> GetMaxMoneyByZone(HangarType hangar);
    static int GetItemLimit(HangarType hangar, HangarZoneType zone, UpgradeItemType itemType, const std::string& name,
                            int level);
    static void CleanReceptions(HangarType hangar);

    // The progress preference key ("1Progress") and the stored progress object of a hangar: empty
    // when the text is empty; empty, logged and kept aside (above) when it does not parse as an object
    // (values that are numbers are taken as their decimal text).
    static std::string ProgressKey(HangarType hangar);
    static ItemsProgress ReadProgress(HangarType hangar);
    // The progress key of an item: its item id (a zone's id is its name), the key its restore reads.
    static std::string ProgressKeyOf(const UpgradableItem* item);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<Hangar>& f);

private:
    void CollectZones();
    void RestorePosition();
    void SubscribeZone(HangarZoneController* zone);
    void Item_OnItemUpgraded(UpgradableItem* item, const std::string& levelText, bool isForce);
    void Zone_OnItemUnlocked(UpgradableItem* zone);
    void Zone_OnFullyUpgraded(UpgradableItem* zone, bool isForce, bool isAuto);
    void HangarEvents_OnLevelLoaded();
    void Teardown();

    HangarType hangarId = HangarType::None;
    // OnHangarVisited was raised and OnHangarLeft is still due.
    bool visited_ = false;
};

}  // namespace game
