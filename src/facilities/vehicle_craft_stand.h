// VehicleCraftStand: the laboratory's crafting desk, and the record of its world popup.
//
// It sells the craft of CharacterProgressService.NextSkin: the purchase pays craftCost in the money
// order (analytics "laboratory_vehicle" before the balance changes, then the HUD) and starts the
// craft, which the progress service runs on the calendar clock. The desk owns the zone's stands and
// shows each once its vehicle is crafted: at once at start-up, growing in after a craft. With no
// vehicle left to craft its indicator and sensor go off. The laboratory tutorial may force its popup
// open; then the end of a craft keeps the popup's running-craft view until the next rebuild.
//
// Subscriptions (money, craft state) live while it is enabled. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "character/characters_data.h"
#include "facilities/chargeable_item.h"
#include "facilities/laboratory_stand.h"
#include "framework/money.h"
#include "hangar/switchable_popup_data.h"
#include "hangar/upgradable_item.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

class DistanceToCharacterHandler;

// What the desk hands to its CraftingPopup.
class CraftingPopupData : public SwitchablePopupData {
public:
    std::function<bool()> isCraftInProgress;
    std::function<float()> getProgressFunc;
    std::function<ChargeableItem::TimeSpan()> getTimeFunc;
    int craftTime = 0;
    std::string icon;
    int currentBoxes = 0;
    float currentSpeed = 0;
    int cost = 0;
    std::function<void()> onBuyAction;
    std::function<void()> speedUpAction;
    bool canBuy = false;
};

class VehicleCraftStand : public engine::Component {
public:
    static constexpr const char* MoneyPlace = "laboratory_vehicle";

    UpgradableItem::DistanceHandlingUnit distanceHandlingUnit;
    engine::Ref<engine::GameObject> workRoot;
    std::vector<engine::Ref<LaboratoryStand>> stands;
    CharactersData::CharacterInfo currentVehicleInfo;
    bool isCrafting = false;
    bool isInitialized = false;
    bool forceShow = false;

    ~VehicleCraftStand() override;

    const UpgradableItem::DistanceHandlingUnit& HandlingUnit() const { return distanceHandlingUnit; }
    const std::vector<engine::Ref<LaboratoryStand>>& Stands() const { return stands; }

    // Does nothing once initialised; an exhausted desk stays uninitialised.
    void Initialize();
    void ForceUpdatePopupAvailability(bool isVisible);
    void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius);
    // Shows each stand by whether its vehicle is crafted: snapped with `force`, grown in without.
    void UpdateStands(bool force);
    void UpdateCraftState(bool state);
    // Pays craftCost and starts the craft (nothing when the player cannot pay).
    void CraftStartAction();
    void CraftSpeedUpAction();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<VehicleCraftStand>& f) {
        f("distanceHandlingUnit", &VehicleCraftStand::distanceHandlingUnit)("workRoot", &VehicleCraftStand::workRoot)(
            "stands", &VehicleCraftStand::stands);
    }

private:
    void HangarEvents_OnVehicleCraftStateChanged(bool crafting);
    void MoneyService_OnMoneyUpdated(int amount, Currency currency);
    void Exhaust();
    void RebuildPopup();
    bool IsPopupShown() const;

    bool sensorWired_ = false;
    bool subscribed_ = false;
};

}  // namespace game
