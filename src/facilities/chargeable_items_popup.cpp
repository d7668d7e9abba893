/*
 * Builds one row per chargeable item, with an extra row for a running craft, and keeps the rows
 * current through events. Initialize creates the cells and records them in cellByItem; the hangar
 * and item handlers later run InitCell again on the same cells. Row buttons come back through
 * PutOn and SpeedUp, carrying the character type captured when the row was filled. Hangar
 * subscriptions follow OnEnable and OnDisable under subscribed_, while item subscriptions are made
 * in Initialize and dropped on disable or destruction.
 */
#include "facilities/chargeable_items_popup.h"

#include "character/character_services.h"
#include "character/player_character.h"
#include "facilities/vehicle_skin_change.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

// Null when there is no events service, so callers test the result before they subscribe or raise
// an event.
HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

// The source is itself a callable: the first call fetches it and the second runs it to get the
// data.
CharactersData* Characters() { return CharacterProgressService::CharactersDataSource()(); }

// Returns a copy, so callers need no null test. When the table or the entry is missing, the result
// is a default record carrying only the requested type, which still lets IconOf log the type.
CharactersData::CharacterInfo InfoOf(CharacterType type) {
    CharactersData* characters = Characters();
    const CharactersData::CharacterInfo* info = characters ? characters->GetInfoByType(type) : nullptr;
    CharactersData::CharacterInfo result;
    result.type = type;
    return info ? *info : result;
}

// An empty path skips the asset lookup and ends like a failed one: a log line and an empty icon.
std::string IconOf(const CharactersData::CharacterInfo& info) {
    CharacterVisualInfo* visual =
        info.visualInfoPath.empty() ? nullptr : engine::DataAssets::Get<CharacterVisualInfo>(info.visualInfoPath);
    if (!visual) {
        engine::Log::Info("Visual not found for character type " + engine::EnumName(info.type));
        return {};
    }
    return visual->progressImage;
}

constexpr const char* RentPlacement = "ad_rewarded_vehicle_rent";
constexpr const char* ChargePlacement = "ad_rewarded_charge_speed_up";
constexpr const char* CraftPlacement = "ad_rewarded_craft_speed_up";

}  // namespace

// Finds an empty list when OnDisable has already run, because UnsubscribeItems clears it.
ChargeableItemsPopup::~ChargeableItemsPopup() { UnsubscribeItems(); }

void ChargeableItemsPopup::OnEnable() {
    if (engine::Button* b = closeButton.Get()) b->onClick.Subscribe(this, &ChargeableItemsPopup::CloseButton_OnClick);
    // The flag guards only the hangar events. It is set once a hub was found, so an enable without
    // a hub leaves the next one free to try again.
    if (subscribed_) return;
    if (HangarEvents* hub = Hub()) {
        hub->OnNewChargeableItemAppeared.Subscribe(this,
                                                   &ChargeableItemsPopup::HangarEvents_OnNewChargeableItemAppeared);
        hub->OnVehicleCraftStateChanged.Subscribe(this, &ChargeableItemsPopup::HangarEvents_OnVehicleCraftStateChanged);
        hub->OnItemPutOn.Subscribe(this, &ChargeableItemsPopup::HangarEvents_OnItemPutOn);
        subscribed_ = true;
    }
}

void ChargeableItemsPopup::OnDisable() {
    if (engine::Button* b = closeButton.Get()) b->onClick.Unsubscribe(this, &ChargeableItemsPopup::CloseButton_OnClick);
    if (subscribed_)
        if (HangarEvents* hub = Hub()) {
            hub->OnNewChargeableItemAppeared.Unsubscribe(
                this, &ChargeableItemsPopup::HangarEvents_OnNewChargeableItemAppeared);
            hub->OnVehicleCraftStateChanged.Unsubscribe(this,
                                                        &ChargeableItemsPopup::HangarEvents_OnVehicleCraftStateChanged);
            hub->OnItemPutOn.Unsubscribe(this, &ChargeableItemsPopup::HangarEvents_OnItemPutOn);
        }
    subscribed_ = false;
    UnsubscribeItems();
}

// The liveness token is stored beside the raw pointer so that UnsubscribeItems can tell whether
// the item still exists. The item must not be null.
void ChargeableItemsPopup::SubscribeItem(ChargeableItem* item) {
    item->OnItemCharged.Subscribe(this, &ChargeableItemsPopup::Item_OnItemCharged);
    item->OnChargeStarted.Subscribe(this, &ChargeableItemsPopup::Item_OnChargeStarted);
    item->OnItemTakenOff.Subscribe(this, &ChargeableItemsPopup::Item_OnItemTakenOff);
    listedItems_.emplace_back(item, item->Liveness());
}

void ChargeableItemsPopup::UnsubscribeItems() {
    for (auto& [item, liveness] : listedItems_) {
        // An expired token means the item is gone, and its pointer must not be followed. The entry
        // is simply dropped by the clear below.
        if (liveness.expired()) continue;
        item->OnItemCharged.Unsubscribe(this, &ChargeableItemsPopup::Item_OnItemCharged);
        item->OnChargeStarted.Unsubscribe(this, &ChargeableItemsPopup::Item_OnChargeStarted);
        item->OnItemTakenOff.Unsubscribe(this, &ChargeableItemsPopup::Item_OnItemTakenOff);
    }
    listedItems_.clear();
}

// Offers are collected as flags during the loop and reported after it, so three charging vehicles
// still give one recharge report. The craft row is added after the vehicles and therefore stands
// last. The list must not hold null pointers.
void ChargeableItemsPopup::Initialize(const std::vector<ChargeableItem*>& existingItems) {
    bool anyCharging = false;
    bool anyRental = false;
    for (ChargeableItem* item : existingItems) {
        ChargeableItemCell* cell = CreateCell();
        if (!cell) continue;
        cellByItem[item] = cell;
        SubscribeItem(item);
        InitCell(cell, item);
        // A charging vehicle counts for the recharge offer only. The rental offer needs one that
        // is neither charging nor on and has onlyRwUse set, so a charging vehicle with onlyRwUse
        // does not raise anyRental.
        if (item->IsCharging()) anyCharging = true;
        else if (!item->isOn && item->CharInfo().rechargeableInfo.onlyRwUse) anyRental = true;
    }
    CharacterProgressService* progress = ServiceHub::Progress();
    const bool crafting = progress && progress->IsInProgress(progress->NextSkin());
    if (crafting) AddCraftRow();
    if (anyRental) {
        engine::Vantro::trackRewardedOffer(RentPlacement, "");
        wasRentTracked = true;
    }
    if (anyCharging) {
        engine::Vantro::trackRewardedOffer(ChargePlacement, "");
        wasRechargeTracked = true;
    }
    // craftingItem stays null when the template gave no cell, and an offer without a row is not
    // reported.
    if (crafting && craftingItem) {
        engine::Vantro::trackRewardedOffer(CraftPlacement, "");
        wasCraftTracked = true;
    }
}

// There is no item to key this cell by, so it is held in craftingItem instead of cellByItem until
// the finished vehicle appears.
void ChargeableItemsPopup::AddCraftRow() {
    ChargeableItemCell* cell = CreateCell();
    if (!cell) return;
    craftingItem = cell;
    InitCell(cell, nullptr);
}

ChargeableItemCell* ChargeableItemsPopup::CreateCell() {
    ChargeableItemCell* cell = engine::InstantiateAs<ChargeableItemCell>(cellTemplate, itemsRoot.Get());
    if (!cell) engine::Log::Error("ChargeableItemsPopup: the row template has no ChargeableItemCell");
    return cell;
}

// Everything is rebuilt from the current service state, which is why the handlers can call this
// again on a filled cell. Without a progress service the cell keeps what it had. A null item
// selects the next skin as the row's type.
void ChargeableItemsPopup::InitCell(ChargeableItemCell* cell, ChargeableItem* item) {
    if (!cell) return;
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress) return;
    const CharacterType type = item ? item->CharacterType() : progress->NextSkin();
    const CharactersData::CharacterInfo info = InfoOf(type);
    ChargeableItemCell::CellData data;
    data.icon = IconOf(info);
    data.currentBoxes = info.characterData.maxBoxesCount;
    data.currentSpeed = info.characterData.speed;
    // The cell stores the actions, so they go through a reference that is tested when they run.
    // The type is captured by value, and the buttons act on it until the row is filled again.
    const engine::Ref<ChargeableItemsPopup> self = this;
    data.onBuyAction = [self, type] {
        if (ChargeableItemsPopup* popup = self.Get()) popup->PutOn(type);
    };
    data.speedUpAction = [self, type] {
        if (ChargeableItemsPopup* popup = self.Get()) popup->SpeedUp(type);
    };
    data.isRwPutOn = info.rechargeableInfo.onlyRwUse;
    // The service is fetched on every call instead of being captured, so the row reads live values
    // and gets zero when the service is gone.
    data.getCraftProgress = [] {
        CharacterProgressService* service = ServiceHub::Progress();
        return service ? service->NextItemProgress() : 0.0f;
    };
    data.getCraftTimeFunc = [] {
        CharacterProgressService* service = ServiceHub::Progress();
        return service ? ChargeableItem::TimeSpan(service->NextItemTimeLeft()) : ChargeableItem::TimeSpan::zero();
    };
    if (item) {
        data.charge = item->ChargeLeft();
        data.isUnlocked = progress->IsUnlocked(type);
        data.isOn = progress->CurrentSkin() == type;
        data.getChargeProgress = [item] { return item->ChargeProgress(); };
        data.getChrageTimeFunc = [item] { return item->ChargeTimeLeft(); };
        data.isCharging = item->IsCharging();
        data.isCrafting = progress->IsInProgress(type);
    } else {
        // With no vehicle there is no charge to show, so both charge functions give zero. Fields
        // not set in this branch, such as isOn and isUnlocked, keep their defaults.
        data.getChargeProgress = [] { return 0.0f; };
        data.getChrageTimeFunc = [] { return ChargeableItem::TimeSpan::zero(); };
        data.isCrafting = true;
    }
    cell->Initialize(data);
}

// Works as a toggle. The type being worn is swapped for CharacterType::Character and the popup
// stays open; another unlocked type is put on and the popup is hidden. PutItemOn is raised from
// the skin change's callback, so listeners refresh after the change and not at the tap.
void ChargeableItemsPopup::PutOn(CharacterType type) {
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress) return;
    PlayerCharacter* player = ActiveLevelPlayer();
    const engine::Object* owner = player ? static_cast<const engine::Object*>(player->gameObject()) : nullptr;
    if (progress->CurrentSkin() == type) {
        TrackVehicleTagEvent("vehicle_unequip", type, "popup");
        ChangeVehicleSkin(owner, CharacterType::Character, true, [] {
            if (HangarEvents* hub = Hub()) hub->PutItemOn(CharacterType::Character);
        });
        return;
    }
    // A locked type is ignored and leaves the popup open. The test comes after the take-off
    // branch, so taking off does not depend on it.
    if (!progress->IsUnlocked(type)) return;
    ChangeVehicleSkin(owner, type, true, [type] {
        TrackVehicleTagEvent("vehicle_equip", type, "popup");
        if (HangarEvents* hub = Hub()) hub->PutItemOn(type);
    });
    // The popup can go before the change completes because the callback above captures only the
    // type.
    if (UiManager* ui = UiManager::Instance()) ui->HideCurrentPopup();
}

// A listed vehicle with this type is charged at once and ends the search. The craft is completed
// only when no listed vehicle matches and the type is in progress.
void ChargeableItemsPopup::SpeedUp(CharacterType type) {
    for (auto& [item, cell] : cellByItem)
        if (item->CharacterType() == type) {
            item->ForceCharge();
            return;
        }
    CharacterProgressService* progress = ServiceHub::Progress();
    if (progress && progress->IsInProgress(type)) progress->ForceCompleteCrafting();
}

void ChargeableItemsPopup::CloseButton_OnClick() {
    if (UiManager* ui = UiManager::Instance()) ui->HideCurrentPopup();
}

// The craft row is not in cellByItem, so it is not refilled here.
void ChargeableItemsPopup::RefreshAll() {
    // A copy: refreshing a row may run listeners.
    const auto rows = cellByItem;
    for (auto& [item, cell] : rows) InitCell(cell, item);
}

// Turns the craft row into the vehicle's row in place: the same cell is entered in the map and
// refilled from the item. Clearing craftingItem makes a further event without a new craft row end
// at the first test.
void ChargeableItemsPopup::HangarEvents_OnNewChargeableItemAppeared(ChargeableItem* item) {
    if (!item || !craftingItem) return;
    cellByItem[item] = craftingItem;
    InitCell(craftingItem, item);
    craftingItem = nullptr;
}

// Only the start adds a row. The end needs nothing here, since the arrival of the new item
// converts the row.
void ChargeableItemsPopup::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    if (isCrafting) AddCraftRow();
}

// Putting one vehicle on also changes the state of the row worn before, so a single refill would
// not be enough.
void ChargeableItemsPopup::HangarEvents_OnItemPutOn(CharacterType) { RefreshAll(); }

// An item without a row is ignored. Item_OnChargeStarted uses this for its refill too.
void ChargeableItemsPopup::Item_OnItemCharged(ChargeableItem* item) {
    auto it = cellByItem.find(item);
    if (it != cellByItem.end()) InitCell(it->second, item);
}

void ChargeableItemsPopup::Item_OnChargeStarted(ChargeableItem* item) {
    Item_OnItemCharged(item);
    // Initialize may have set the flag already: a popup filled while one vehicle charges has
    // reported the offer, and a second vehicle starting later adds no report.
    if (!wasRechargeTracked) {
        engine::Vantro::trackRewardedOffer(ChargePlacement, "");
        wasRechargeTracked = true;
    }
}

void ChargeableItemsPopup::Item_OnItemTakenOff(ChargeableItem* item) {
    RefreshAll();
    const RechargeableItemInfo& info = item->CharInfo().rechargeableInfo;
    // Both item flags must be set, and the offer must not have been reported at fill or by an
    // earlier take-off.
    if (info.onlyRwUse && info.saveChargeAfterTakeOff && !wasRentTracked) {
        engine::Vantro::trackRewardedOffer(RentPlacement, "");
        wasRentTracked = true;
    }
}

// Lists only the three references set from outside; run-time state such as craftingItem and
// cellByItem is left out.
void ChargeableItemsPopup::Describe(engine::Fields<ChargeableItemsPopup>& f) {
    f("itemsRoot", &ChargeableItemsPopup::itemsRoot)("cellTemplate", &ChargeableItemsPopup::cellTemplate)(
        "closeButton", &ChargeableItemsPopup::closeButton);
}

}  // namespace game
