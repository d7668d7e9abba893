/*
 * Sells the next vehicle and shows its crafting. CharacterProgressService decides which skin is
 * next and runs the craft; this code mirrors that into isCrafting, the work object, the stands and
 * the popup. Initialize wires the distance sensor and fills currentVehicleInfo, from which the
 * popup is built. After that, sensor, money and craft events lead to a fresh popup, while a
 * missing next skin leads to Exhaust.
 */
#include "facilities/vehicle_craft_stand.h"

#include <memory>

#include "character/character_services.h"
#include "character/distance_to_character_handler.h"
#include "facilities/laboratory_stand.h"
#include "facilities/vehicle_skin_change.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "platform/core/log.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

EventsService* Events() { return ServiceHub::EventsService(); }

CharactersData* Characters() { return CharacterProgressService::CharactersDataSource()(); }

// Gives null both for an empty path and for an asset that fails to load, and logs either case; the
// popup then goes without an icon.
CharacterVisualInfo* VisualAt(const CharactersData::CharacterInfo& info) {
    CharacterVisualInfo* visual =
        info.visualInfoPath.empty() ? nullptr : engine::DataAssets::Get<CharacterVisualInfo>(info.visualInfoPath);
    if (!visual) engine::Log::Info("Visual not found for character type " + engine::EnumName(info.type));
    return visual;
}

// Returns a copy, so the desk's data does not depend on the lifetime of the characters table. An
// unknown type is logged and yields default values that still carry the type.
CharactersData::CharacterInfo InfoOf(CharacterType type) {
    CharactersData* characters = Characters();
    const CharactersData::CharacterInfo* info = characters ? characters->GetInfoByType(type) : nullptr;
    if (info) return *info;
    engine::Log::Error("No character info for vehicle " + engine::EnumName(type));
    CharactersData::CharacterInfo empty;
    empty.type = type;
    return empty;
}

}  // namespace

VehicleCraftStand::~VehicleCraftStand() {
    // The sensor subscription lasts through disabling and enabling, unlike those dropped in
    // OnDisable, so it is released here.
    if (sensorWired_)
        if (DistanceToCharacterHandler* sensor = distanceHandlingUnit.distanceHandler.Get())
            sensor->OnCharacterDistanceChanged.Unsubscribe(
                this, &VehicleCraftStand::DistanceHandler_OnCharacterDistanceChanged);
}

void VehicleCraftStand::Start() {
    if (!isInitialized) Initialize();
}

void VehicleCraftStand::OnEnable() {
    // The flag keeps enable and disable paired, so each handler is attached once.
    if (subscribed_) return;
    if (EventsService* events = Events())
        events->HangarEvents().OnVehicleCraftStateChanged.Subscribe(
            this, &VehicleCraftStand::HangarEvents_OnVehicleCraftStateChanged);
    if (MoneyService* money = ServiceHub::MoneyService())
        money->OnMoneyUpdated.Subscribe(this, &VehicleCraftStand::MoneyService_OnMoneyUpdated);
    subscribed_ = true;
}

void VehicleCraftStand::OnDisable() {
    if (!subscribed_) return;
    if (EventsService* events = Events())
        events->HangarEvents().OnVehicleCraftStateChanged.Unsubscribe(
            this, &VehicleCraftStand::HangarEvents_OnVehicleCraftStateChanged);
    if (MoneyService* money = ServiceHub::MoneyService())
        money->OnMoneyUpdated.Unsubscribe(this, &VehicleCraftStand::MoneyService_OnMoneyUpdated);
    subscribed_ = false;
}

void VehicleCraftStand::Initialize() {
    if (isInitialized) return;
    CharacterProgressService* progress = ServiceHub::Progress();
    UpgradableItemVisualHandler* visual = distanceHandlingUnit.visualHandler.Get();
    DistanceToCharacterHandler* sensor = distanceHandlingUnit.distanceHandler.Get();
    // Needs its own flag because Initialize can leave through Exhaust with isInitialized still
    // false; a later call would otherwise subscribe to the sensor again.
    if (sensor && !sensorWired_) {
        sensor->Initialize(ActiveLevelPlayer(), visual ? visual->transform() : nullptr);
        sensor->OnCharacterDistanceChanged.Subscribe(this,
                                                     &VehicleCraftStand::DistanceHandler_OnCharacterDistanceChanged);
        sensorWired_ = true;
    }
    DataHub* hub = DataHub::instance.Get();
    HangarData* hangarData = hub ? hub->Hangar<HangarData>() : nullptr;
    if (visual && hangarData) visual->Initialize(hangarData->laboratoryIndicator);
    UpdateStands(true);
    // With no vehicle left to craft, isInitialized stays false, so craft and money events are
    // ignored and Initialize may be tried again.
    if (!progress || progress->NextSkin() == CharacterType::None) {
        Exhaust();
        return;
    }
    currentVehicleInfo = InfoOf(progress->NextSkin());
    UpdateCraftState(progress->IsInProgress(currentVehicleInfo.type));
    isInitialized = true;
}

void VehicleCraftStand::Exhaust() {
    UpdateCraftState(false);
    if (UpgradableItemVisualHandler* visual = distanceHandlingUnit.visualHandler.Get()) visual->DisableIndication();
    if (DistanceToCharacterHandler* sensor = distanceHandlingUnit.distanceHandler.Get())
        sensor->gameObject()->SetActive(false);
}

void VehicleCraftStand::UpdateStands(bool force) {
    CharacterProgressService* progress = ServiceHub::Progress();
    for (const engine::Ref<LaboratoryStand>& ref : stands) {
        LaboratoryStand* stand = ref.Get();
        if (!stand) continue;
        // A stand is initialised before its character type is used for the unlock check. Without a
        // progress service every stand counts as locked.
        if (!stand->WasInitialized()) stand->Initialize();
        stand->UpdateRootVisibility(progress && progress->IsUnlocked(stand->CharacterType()), !force);
    }
}

void VehicleCraftStand::UpdateCraftState(bool state) {
    isCrafting = state;
    if (engine::GameObject* work = workRoot.Get()) work->SetActive(state);
}

bool VehicleCraftStand::IsPopupShown() const {
    const UpgradableItemVisualHandler* visual = distanceHandlingUnit.visualHandler.Get();
    return visual && visual->IsPopupShown;
}

void VehicleCraftStand::RebuildPopup() {
    const DistanceToCharacterHandler* sensor = distanceHandlingUnit.distanceHandler.Get();
    // The handler ignores its sender, so null will do. Without a sensor the popup is updated as if
    // the player were out of range.
    DistanceHandler_OnCharacterDistanceChanged(nullptr, sensor && sensor->IsInRadius());
}

// Builds the popup data from scratch on every call. Sensor changes, money changes, craft events
// and forced visibility all end up here, so a new popup value needs filling in only once.
void VehicleCraftStand::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler*, bool isInRadius) {
    const RechargeableItemInfo& recharge = currentVehicleInfo.rechargeableInfo;
    MoneyService* money = ServiceHub::MoneyService();
    const int balance = money ? money->GetValue(recharge.currency) : 0;
    EventsService* events = Events();
    if (events)
        events->HangarEvents().UpgradableItemPopupStateChanged(gameObject(),
                                                               balance < recharge.craftCost && !isCrafting, isInRadius);
    auto data = std::make_shared<CraftingPopupData>();
    if (CharacterVisualInfo* visual = VisualAt(currentVehicleInfo)) data->icon = visual->progressImage;
    data->currentBoxes = currentVehicleInfo.characterData.maxBoxesCount;
    data->currentSpeed = currentVehicleInfo.characterData.speed;
    data->cost = recharge.craftCost;
    // The popup may keep these callbacks longer than the desk exists, so they hold a Ref and do
    // nothing when it no longer resolves.
    const engine::Ref<VehicleCraftStand> self = this;
    data->onBuyAction = [self] {
        if (VehicleCraftStand* desk = self.Get()) desk->CraftStartAction();
    };
    data->speedUpAction = [self] {
        if (VehicleCraftStand* desk = self.Get()) desk->CraftSpeedUpAction();
    };
    data->isCraftInProgress = [self] {
        const VehicleCraftStand* desk = self.Get();
        return desk && desk->isCrafting;
    };
    // Fixed when the popup is built: at cost 500 a balance of 499 gives false and 500 gives true.
    // A later balance change shows only through a rebuild, whereas progress and time left are
    // functions that ask the service at each call.
    data->canBuy = balance >= recharge.craftCost;
    data->getProgressFunc = [] {
        CharacterProgressService* service = ServiceHub::Progress();
        return service ? service->NextItemProgress() : 0.0f;
    };
    data->getTimeFunc = [] {
        CharacterProgressService* service = ServiceHub::Progress();
        return service ? ChargeableItem::TimeSpan(service->NextItemTimeLeft()) : ChargeableItem::TimeSpan::zero();
    };
    data->craftTime = recharge.craftTime;
    if (UpgradableItemVisualHandler* visual = distanceHandlingUnit.visualHandler.Get())
        visual->UpdatePopupVisibility(isInRadius, std::shared_ptr<SwitchablePopupData>(data),
                                      SwitchablePopupType::Crafting);
}

void VehicleCraftStand::ForceUpdatePopupAvailability(bool isVisible) {
    // Remembers that visibility was ordered rather than sensed, so that a craft event does not
    // hide the popup because the player is out of range.
    forceShow = isVisible;
    DistanceHandler_OnCharacterDistanceChanged(distanceHandlingUnit.distanceHandler.Get(), isVisible);
}

void VehicleCraftStand::CraftStartAction() {
    const RechargeableItemInfo& recharge = currentVehicleInfo.rechargeableInfo;
    MoneyService* money = ServiceHub::MoneyService();
    CharacterProgressService* progress = ServiceHub::Progress();
    // The balance is checked again here because canBuy dates from the moment the popup was built.
    if (!money || !progress || money->GetValue(recharge.currency) < recharge.craftCost) return;
    // Copied because recharge refers into currentVehicleInfo, which a craft event reassigns.
    const int cost = recharge.craftCost;
    const Currency currency = recharge.currency;
    EventsService* events = Events();
    if (events) events->AnalyticsEvents().TrackMoneyChange(-cost, currency, MoneyPlace);
    money->ChangeMoneyCount(-cost, currency);
    if (events) events->UpdateMoneyAmount(engine::Vector3{0, 0, 0}, -cost, currency, nullptr);
    // Set before StartCrafting, so whatever reacts to the start already finds the desk crafting.
    UpdateCraftState(true);
    progress->StartCrafting();
}

void VehicleCraftStand::CraftSpeedUpAction() {
    // Leaves isCrafting alone; the craft-state event updates it.
    if (CharacterProgressService* progress = ServiceHub::Progress()) progress->ForceCompleteCrafting();
}

void VehicleCraftStand::HangarEvents_OnVehicleCraftStateChanged(bool crafting) {
    if (!isInitialized) return;
    UpdateCraftState(crafting);
    // Precedes the check for a next skin, so the stand of the last vehicle is refreshed too before
    // the desk shuts down.
    UpdateStands(false);
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress || progress->NextSkin() == CharacterType::None) {
        Exhaust();
        return;
    }
    // The next skin may have changed with this event, so the info is fetched again before the
    // popup is rebuilt from it.
    currentVehicleInfo = InfoOf(progress->NextSkin());
    // A forced popup survives an event that reports no crafting. Once crafting starts, the popup
    // is rebuilt with the real distance and the order is cleared.
    if (crafting || !forceShow) {
        RebuildPopup();
        forceShow = false;
    }
}

void VehicleCraftStand::MoneyService_OnMoneyUpdated(int, Currency) {
    // Rebuilds for a change in any currency, but only while the popup is visible, since entering
    // the radius builds fresh data anyway.
    if (isInitialized && IsPopupShown()) RebuildPopup();
}

}  // namespace game
