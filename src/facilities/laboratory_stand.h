// LaboratoryStand: one vehicle's stand in the laboratory zone, and the record of its world popup.
//
// The stand is hidden until its vehicle is crafted (the craft desk shows it, at once at start-up or
// growing in over 0.6 s after a craft). It binds the vehicle's clock on the first
// HangarEvents.OnNewChargeableItemAppeared of its type, or, when enabled after the hangar announced
// its clocks (the scene's hangar is set up while the scene loads), takes it from the live handler. Near the player its
// popup offers the put-on (rewarded for a rental, unless one free put-on was granted), the take-off, or while
// recharging the bar, the countdown and the rewarded recharge. Put-on and take-off go through the skin change bound to
// the stand's object; the put-on raises the stand's OnItemPutOn and then HangarEvents.PutItemOn(type), the take-off
// PutItemOn(Character) alone.
//
// Subscriptions (money, put-on, the clock announcement until bound) live while it is enabled; the
// binding to its item lasts for the visit. Tweens are bound to the animated objects. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "character/characters_data.h"
#include "facilities/chargeable_item.h"
#include "framework/money.h"
#include "framework/shared_types.h"
#include "hangar/switchable_popup_data.h"
#include "hangar/upgradable_item.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace game {

class DistanceToCharacterHandler;

// What a stand hands to its LaboratoryVehiclePopup.
class VehicleBuyPopupData : public SwitchablePopupData {
public:
    std::string icon;
    int currentBoxes = 0;
    float currentSpeed = 0;
    int cost = 0;
    // Stored ride time left, seconds.
    int charge = 0;
    std::function<void()> onBuyAction;
    std::function<void()> speedUpAction;
    bool canBuy = false;
    bool isUnlocked = false;
    bool isOn = false;
    bool isRwPutOn = false;
    bool isCharging = false;
    std::function<float()> getProgress;
    std::function<ChargeableItem::TimeSpan()> getTimeFunc;
};

class LaboratoryStand : public engine::Component {
public:
    static constexpr float ShowDuration = 0.6f;
    static constexpr const char* AnalyticsType = "Vehicle";

    // The player put this stand's vehicle on from this stand.
    engine::Event<> OnItemPutOn;

    game::CharacterType type = game::CharacterType::None;
    engine::Ref<engine::Transform> rootForDisable;
    engine::Ref<engine::Transform> cameraRoot;
    UpgradableItem::DistanceHandlingUnit visualItems;
    bool isInitialized = false;
    CharactersData::CharacterInfo currentData;
    ChargeableItem* chargeableItem = nullptr;
    bool shouldGiveForFree = false;

    ~LaboratoryStand() override;

    game::CharacterType CharacterType() const { return type; }
    engine::Transform* RootForCamera() const { return cameraRoot.Get(); }
    const UpgradableItem::DistanceHandlingUnit& HandlingUnit() const { return visualItems; }
    bool WasInitialized() const { return isInitialized; }

    // Wires the sensor to the player and creates the indicator (once, however often it is called),
    // then takes the vehicle's record.
    void Initialize();
    // Builds the popup record and shows (true) or hides the popup.
    void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius);
    void ForceUpdatePopupAvailability(bool isVisible);
    void UpdateRootVisibility(bool isVisible, bool shouldUseAnimation);
    void ForceHideRoot();
    void ForceShowRoot(float time);
    // The next popup build offers the plain put-on even for a rental.
    void SetForceFreeGet() { shouldGiveForFree = true; }
    // Puts the vehicle on, or takes it off when worn.
    void TryOpenItem();
    void SpeedUpCharge();
    // Registers the vehicle as owned with the analytics tracker (`cost` is not used).
    void TrackAnalytics(int cost, bool force);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // `type` is authored as "vehicleType": "type" names the component itself.
    static void Describe(engine::Fields<LaboratoryStand>& f) {
        f("vehicleType", &LaboratoryStand::type)("rootForDisable", &LaboratoryStand::rootForDisable)(
            "cameraRoot", &LaboratoryStand::cameraRoot)("visualItems", &LaboratoryStand::visualItems);
    }

private:
    void Bind(ChargeableItem* item);
    void Unbind();
    void RefreshPopup();
    bool IsPopupShown() const;
    void HangarEvents_OnNewChargeableItemAppeared(ChargeableItem* item);
    void HangarEvents_OnItemPutOn(game::CharacterType putOnType);
    void MoneyService_OnMoneyUpdated(int amount, Currency currency);
    void Item_OnStateChanged(ChargeableItem* item);
    void AnimateScale(engine::Transform* target, bool isVisible, float duration);

    std::weak_ptr<const int> itemLiveness_;
    bool sensorWired_ = false;
    bool listensToItems_ = false;
    bool subscribed_ = false;
    bool listensToAppearance_ = false;
};

}  // namespace game
