/*
 * Runs a stand where the player puts on or takes off one vehicle and sees its charge. Initialize
 * wires the distance sensor and copies the vehicle's data, while OnEnable subscribes to the global
 * events and looks for the vehicle's clock, a ChargeableItem. Sensor, money, skin and clock events
 * all end in DistanceHandler_OnCharacterDistanceChanged, which builds a fresh popup record each
 * time. The popup's buttons lead back to TryOpenItem and SpeedUpCharge. The remaining methods show
 * or hide the stand's root and its sensor object together, at once or by scaling.
 */
#include "facilities/laboratory_stand.h"

#include <memory>

#include "character/character_services.h"
#include "character/distance_to_character_handler.h"
#include "facilities/chargeable_items_handler.h"
#include "facilities/vehicle_skin_change.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "platform/core/log.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

CharactersData* Characters() { return CharacterProgressService::CharactersDataSource()(); }

// Null has three causes: no info for the type, an empty path or an asset that isn't found. All are
// logged, and the popup is then filled without an icon.
CharacterVisualInfo* VisualOf(CharacterType type) {
    CharactersData* characters = Characters();
    const CharactersData::CharacterInfo* info = characters ? characters->GetInfoByType(type) : nullptr;
    CharacterVisualInfo* visual = info && !info->visualInfoPath.empty()
                                      ? engine::DataAssets::Get<CharacterVisualInfo>(info->visualInfoPath)
                                      : nullptr;
    if (!visual) engine::Log::Info("Visual not found for character type " + engine::EnumName(type));
    return visual;
}

engine::GameObject* ObjectOf(const engine::Component* component) {
    return component ? component->gameObject() : nullptr;
}

}  // namespace

// The sensor and clock subscriptions outlive OnDisable, so they are released here; the global ones
// end with OnDisable.
LaboratoryStand::~LaboratoryStand() {
    Unbind();
    if (sensorWired_)
        if (DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get())
            sensor->OnCharacterDistanceChanged.Unsubscribe(
                this, &LaboratoryStand::DistanceHandler_OnCharacterDistanceChanged);
}

void LaboratoryStand::Initialize() {
    UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get();
    // Wired once: a repeated call would make the sensor report twice.
    if (!sensorWired_) {
        if (DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get()) {
            // The sensor measures from the player of the active level and is set up before its
            // event is subscribed.
            sensor->Initialize(ActiveLevelPlayer(), visual ? visual->transform() : nullptr);
            sensor->OnCharacterDistanceChanged.Subscribe(this,
                                                         &LaboratoryStand::DistanceHandler_OnCharacterDistanceChanged);
            // Set only when a sensor exists, so a later Initialize can still wire one that was
            // missing.
            sensorWired_ = true;
        }
        DataHub* hub = DataHub::instance.Get();
        HangarData* hangarData = hub ? hub->Hangar<HangarData>() : nullptr;
        if (visual && hangarData) visual->Initialize(hangarData->laboratoryIndicator);
    }
    if (CharactersData* characters = Characters()) {
        // The loop has no early exit, so with duplicate entries the last one of this type is kept.
        for (const CharactersData::CharacterInfo& info : characters->charactersInfos)
            if (info.type == type) currentData = info;
    }
    isInitialized = true;
}

void LaboratoryStand::Start() {
    // Other code may have called Initialize before the first frame; this covers the stands it did
    // not reach.
    if (!isInitialized) Initialize();
}

void LaboratoryStand::OnEnable() {
    // Keeps the subscriptions single if enabling is repeated without a disable in between.
    if (subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnItemPutOn.Subscribe(this, &LaboratoryStand::HangarEvents_OnItemPutOn);
        // Appearance news matters only until a clock is bound, so a stand enabled again with its
        // clock doesn't listen for it.
        if (!chargeableItem) {
            hub->OnNewChargeableItemAppeared.Subscribe(this,
                                                       &LaboratoryStand::HangarEvents_OnNewChargeableItemAppeared);
            listensToAppearance_ = true;
        }
    }
    if (MoneyService* money = ServiceHub::MoneyService())
        money->OnMoneyUpdated.Subscribe(this, &LaboratoryStand::MoneyService_OnMoneyUpdated);
    subscribed_ = true;
    // The hangar may have announced its clocks before this stand was enabled (scene load).
    if (!chargeableItem)
        for (ChargeableItemsHandler* handler : engine::FindObjectsOfType<ChargeableItemsHandler>())
            if (ChargeableItem* item = handler->GetItemByType(type)) {
                // Goes through the event handler on purpose: it binds the clock and also ends the
                // subscription made a few steps above.
                HangarEvents_OnNewChargeableItemAppeared(item);
                break;
            }
}

// Only the global events are dropped. The clock stays bound, so its state changes are still
// received while the stand is disabled.
void LaboratoryStand::OnDisable() {
    if (!subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnItemPutOn.Unsubscribe(this, &LaboratoryStand::HangarEvents_OnItemPutOn);
        if (listensToAppearance_)
            hub->OnNewChargeableItemAppeared.Unsubscribe(this,
                                                         &LaboratoryStand::HangarEvents_OnNewChargeableItemAppeared);
    }
    listensToAppearance_ = false;
    if (MoneyService* money = ServiceHub::MoneyService())
        money->OnMoneyUpdated.Unsubscribe(this, &LaboratoryStand::MoneyService_OnMoneyUpdated);
    subscribed_ = false;
}

void LaboratoryStand::HangarEvents_OnNewChargeableItemAppeared(ChargeableItem* item) {
    // The event carries clocks of every vehicle, and one of another type must not end the wait for
    // this stand's own.
    if (!item || item->CharacterType() != type) return;
    Bind(item);
    if (HangarEvents* hub = Hub())
        hub->OnNewChargeableItemAppeared.Unsubscribe(this, &LaboratoryStand::HangarEvents_OnNewChargeableItemAppeared);
    listensToAppearance_ = false;
}

void LaboratoryStand::Bind(ChargeableItem* item) {
    // The old clock is released first; binding the same one twice would otherwise refresh the
    // popup twice per change.
    Unbind();
    chargeableItem = item;
    // The clock is held by plain pointer, and this token tells Unbind whether it still exists.
    itemLiveness_ = item->Liveness();
    item->OnItemCharged.Subscribe(this, &LaboratoryStand::Item_OnStateChanged);
    item->OnChargeStarted.Subscribe(this, &LaboratoryStand::Item_OnStateChanged);
    item->OnItemTakenOff.Subscribe(this, &LaboratoryStand::Item_OnStateChanged);
    listensToItems_ = true;
}

void LaboratoryStand::Unbind() {
    // An expired token means the clock is gone together with its events, so there is nothing to
    // unsubscribe from and the pointer must not be followed.
    if (!listensToItems_ || !chargeableItem || itemLiveness_.expired()) return;
    chargeableItem->OnItemCharged.Unsubscribe(this, &LaboratoryStand::Item_OnStateChanged);
    chargeableItem->OnChargeStarted.Unsubscribe(this, &LaboratoryStand::Item_OnStateChanged);
    chargeableItem->OnItemTakenOff.Unsubscribe(this, &LaboratoryStand::Item_OnStateChanged);
    listensToItems_ = false;
}

bool LaboratoryStand::IsPopupShown() const {
    const UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get();
    return visual && visual->IsPopupShown;
}

void LaboratoryStand::RefreshPopup() {
    // A hidden popup needs no refresh, as its record is built anew when the player comes near.
    if (!IsPopupShown()) return;
    const DistanceToCharacterHandler* sensor = visualItems.distanceHandler.Get();
    // The handler doesn't use its first argument, so null will do. Without a sensor the player
    // counts as out of range and the popup is updated as not visible.
    DistanceHandler_OnCharacterDistanceChanged(nullptr, sensor && sensor->IsInRadius());
}

void LaboratoryStand::MoneyService_OnMoneyUpdated(int, Currency) {
    // Before Initialize currentData is not filled in yet, so a record built from it would show
    // wrong figures.
    if (isInitialized && chargeableItem) RefreshPopup();
}

void LaboratoryStand::HangarEvents_OnItemPutOn(game::CharacterType) {
    if (chargeableItem) RefreshPopup();
}

void LaboratoryStand::Item_OnStateChanged(ChargeableItem*) { RefreshPopup(); }

void LaboratoryStand::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler*, bool isInRadius) {
    CharacterProgressService* progress = ServiceHub::Progress();
    // A new record per call leaves the one an open popup may still hold unchanged.
    auto data = std::make_shared<VehicleBuyPopupData>();
    if (CharacterVisualInfo* visual = VisualOf(type)) data->icon = visual->progressImage;
    data->currentBoxes = currentData.characterData.maxBoxesCount;
    data->currentSpeed = currentData.characterData.speed;
    data->cost = 0;
    // The popup can keep these actions longer than the stand lives; the Ref turns a late press
    // into nothing.
    data->onBuyAction = [ref = engine::Ref<LaboratoryStand>(this)] {
        if (LaboratoryStand* stand = ref.Get()) stand->TryOpenItem();
    };
    data->speedUpAction = [ref = engine::Ref<LaboratoryStand>(this)] {
        if (LaboratoryStand* stand = ref.Get()) stand->SpeedUpCharge();
    };
    // With a cost of 0 and canBuy false the stand sells nothing: it serves vehicles that are
    // already unlocked.
    data->canBuy = false;
    data->isUnlocked = progress && progress->IsUnlocked(type);
    data->isOn = progress && progress->CurrentSkin() == type;
    // The vehicle asks for a rewarded video if its data demands one, unless the free flag is set:
    // onlyRwUse true with shouldGiveForFree true gives false.
    data->isRwPutOn = currentData.rechargeableInfo.onlyRwUse && !shouldGiveForFree;
    // A stand is shown only once its vehicle has a clock; without one it offers no recharge.
    if (ChargeableItem* item = chargeableItem) {
        data->isCharging = item->IsCharging();
        data->getProgress = [item] { return item->ChargeProgress(); };
        data->getTimeFunc = [item] { return item->ChargeTimeLeft(); };
        data->charge = item->ChargeLeft();
    } else {
        // A progress of -1 lies outside the 0 to 1 range and marks the absence of a clock; the
        // time left is then zero.
        data->getProgress = [] { return -1.0f; };
        data->getTimeFunc = [] { return ChargeableItem::TimeSpan::zero(); };
    }
    if (UpgradableItemVisualHandler* visual = visualItems.visualHandler.Get())
        visual->UpdatePopupVisibility(isInRadius, std::shared_ptr<SwitchablePopupData>(data),
                                      SwitchablePopupType::Laboratory);
    // The free offer lasts for one record. It is used up by this call even when the player is out
    // of range, so it has to be set right before the popup is filled.
    shouldGiveForFree = false;
}

void LaboratoryStand::ForceUpdatePopupAvailability(bool isVisible) {
    // The wanted visibility takes the place of the sensor's range result, so the popup can be
    // shown or hidden wherever the player stands.
    DistanceHandler_OnCharacterDistanceChanged(visualItems.distanceHandler.Get(), isVisible);
}

void LaboratoryStand::TryOpenItem() {
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress) return;
    const game::CharacterType standType = type;
    // The same button works as a switch: a vehicle already worn is exchanged for the plain
    // Character model, and any other is put on if unlocked.
    if (progress->CurrentSkin() == standType) {
        TrackVehicleTagEvent("vehicle_unequip", standType, "laboratory");
        // The event waits for the swap to complete, so listeners meet the new model. The callback
        // needs nothing from the stand and captures nothing.
        ChangeVehicleSkin(this, game::CharacterType::Character, true, [] {
            if (HangarEvents* hub = Hub()) hub->PutItemOn(game::CharacterType::Character);
        });
        return;
    }
    if (!progress->IsUnlocked(standType)) return;
    // standType is copied, so analytics and the global event go out even if the stand is gone by
    // then; only its own OnItemPutOn needs it alive.
    ChangeVehicleSkin(this, standType, true, [ref = engine::Ref<LaboratoryStand>(this), standType] {
        TrackVehicleTagEvent("vehicle_equip", standType, "laboratory");
        if (LaboratoryStand* stand = ref.Get()) stand->OnItemPutOn.Raise();
        if (HangarEvents* hub = Hub()) hub->PutItemOn(standType);
    });
}

void LaboratoryStand::SpeedUpCharge() {
    if (chargeableItem) chargeableItem->ForceCharge();
}

void LaboratoryStand::TrackAnalytics(int, bool force) {
    // The level argument is ignored: the item name has a fixed "_1" ending, so each vehicle type
    // reports under one name.
    if (EventsService* events = ServiceHub::EventsService())
        events->AnalyticsEvents().TrackHangarItemUpgrade(
            AnalyticsType, "LaboratoryStand_" + engine::EnumName(type) + "_1", false, true, force);
}

void LaboratoryStand::AnimateScale(engine::Transform* target, bool isVisible, float duration) {
    if (!target) return;
    engine::GameObject* object = target->gameObject();
    // A scale tween still running would fight the new one over the same value.
    engine::Tween::Kill(target);
    if (isVisible) {
        object->SetActive(true);
        engine::Vector3 scale = target->localScale();
        // Growth starts from flat at y = 0, and the object is made active first so that it can be
        // seen growing. OutBack overshoots 1 a little before settling there.
        scale.y = 0;
        target->SetLocalScale(scale);
        engine::DOScaleY(target, 1, duration).SetEase(engine::Ease::OutBack).SetLink(object);
        return;
    }
    // Hiding must wait for the tween to end before deactivating the object, and the Ref covers an
    // object destroyed meanwhile.
    const engine::Ref<engine::GameObject> ref = object;
    engine::DOScaleY(target, 0, duration).SetEase(engine::Ease::OutBack).SetLink(object).OnComplete([ref] {
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    });
}

void LaboratoryStand::UpdateRootVisibility(bool isVisible, bool shouldUseAnimation) {
    engine::Transform* root = rootForDisable.Get();
    engine::GameObject* sensorObject = ObjectOf(visualItems.distanceHandler.Get());
    // The immediate path changes only the active state and leaves the scale alone. It is also the
    // only one that reports to analytics, and only when showing.
    if (!shouldUseAnimation) {
        if (root) root->gameObject()->SetActive(isVisible);
        if (sensorObject) sensorObject->SetActive(isVisible);
        if (isVisible) TrackAnalytics(0, true);
        return;
    }
    if (root) engine::Tween::Kill(root);
    // A stand without a root counts as hidden: a hide request ends here, while a show request
    // still animates the sensor object.
    const bool rootActive = root && root->gameObject()->activeSelf();
    if (isVisible == rootActive) return;
    AnimateScale(root, isVisible, ShowDuration);
    if (sensorObject) AnimateScale(sensorObject->transform(), isVisible, ShowDuration);
}

void LaboratoryStand::ForceHideRoot() {
    engine::GameObject* sensorObject = ObjectOf(visualItems.distanceHandler.Get());
    for (engine::Transform* target : {rootForDisable.Get(), sensorObject ? sensorObject->transform() : nullptr}) {
        if (!target) continue;
        target->gameObject()->SetActive(false);
        // A tween left running would raise the scale again after it is set to 0 below.
        engine::Tween::Kill(target);
        engine::Vector3 scale = target->localScale();
        // Left flat so that ForceShowRoot can grow it from 0.
        scale.y = 0;
        target->SetLocalScale(scale);
    }
}

void LaboratoryStand::ForceShowRoot(float time) {
    engine::GameObject* sensorObject = ObjectOf(visualItems.distanceHandler.Get());
    for (engine::Transform* target : {rootForDisable.Get(), sensorObject ? sensorObject->transform() : nullptr}) {
        if (!target) continue;
        target->gameObject()->SetActive(true);
        // Starts from the present height, which is 0 after ForceHideRoot; an object already at 1
        // merely becomes active.
        engine::DOScaleY(target, 1, time).SetEase(engine::Ease::OutBack).SetLink(target->gameObject());
    }
}

}  // namespace game
