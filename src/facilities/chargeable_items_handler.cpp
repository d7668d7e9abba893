/*
 * Builds and owns the charge clocks of the crafted vehicles and passes frame ticks and put-on
 * events on to them. Initialize creates the items first, then listens for further crafts, and last
 * settles the vehicle worn at start, which needs the finished list. From there an item's discharge
 * event leads to a skin change back to Character. Loops that may run listeners walk a copy of the
 * list, and the objects themselves stay in owned_ until the handler is destroyed.
 */
#include "facilities/chargeable_items_handler.h"

#include <algorithm>

#include "character/character_services.h"
#include "character/characters_data.h"
#include "facilities/vehicle_skin_change.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_service.h"
#include "platform/core/log.h"
#include "platform/json/enum_traits.h"

namespace game {

namespace {

// One flag for the whole process: it is shared by all handlers and outlives each of them.
bool unlimitedCharge = false;

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

CharactersData* Characters() { return CharacterProgressService::CharactersDataSource()(); }

// The craft orders of the unlocked hangars in unlock order, each type once.
std::vector<CharacterType> CraftedCandidates() {
    std::vector<CharacterType> result;
    DataHub* hub = DataHub::instance.Get();
    HangarData* hangarData = hub ? hub->Hangar<HangarData>() : nullptr;
    HangarService* hangars = ServiceHub::Hangar();
    CharactersData* characters = Characters();
    if (!hangarData || !hangars || !characters) return result;
    const std::vector<HangarType>& unlocked = hangars->UnlockedHangarsPool();
    for (HangarType hangar : hangarData->hangarsUnlockOrder) {
        // Hangars are walked in unlock order, and the pool only filters them, so the order of the
        // pool has no effect on the result.
        if (std::find(unlocked.begin(), unlocked.end(), hangar) == unlocked.end()) continue;
        // Types are compared with those gathered from earlier hangars: [A, B] followed by [B, C]
        // gives A, B, C.
        const std::vector<CharacterType> before = result;
        for (CharacterType type : characters->ItemsCraftOrderByHangar(hangar))
            if (std::find(before.begin(), before.end(), type) == before.end()) result.push_back(type);
    }
    return result;
}

}  // namespace

ChargeableItemsHandler::ChargeableItemsHandler() = default;
ChargeableItemsHandler::~ChargeableItemsHandler() = default;

bool ChargeableItemsHandler::HasUnlimitedCharge() { return unlimitedCharge; }
void ChargeableItemsHandler::SetHasUnlimitedCharge(bool value) { unlimitedCharge = value; }

void ChargeableItemsHandler::OnEnable() {
    if (putOn_.Active()) return;
    if (HangarEvents* hub = Hub())
        putOn_ = hub->OnItemPutOn.Subscribe(this, &ChargeableItemsHandler::HangarEvents_OnItemPutOn);
}

void ChargeableItemsHandler::OnDisable() {
    for (ChargeableItem* item : items) {
        item->Deinitialize();
        item->OnItemDischarged.Unsubscribe(this, &ChargeableItemsHandler::Item_OnItemDischarged);
    }
    // Only the list is emptied. owned_ keeps the objects, so pointers already handed out through
    // the register event or GetItemByType remain valid.
    items.clear();
    putOn_.Reset();
    SubscribeCraftState(false);
}

void ChargeableItemsHandler::Initialize() {
    CharacterProgressService* progress = ServiceHub::Progress();
    if (!progress) {
        engine::Log::Error("ChargeableItemsHandler: no character progress service");
        return;
    }
    for (CharacterType type : CraftedCandidates())
        if (progress->IsUnlocked(type)) AddItem(type);
    nextType = progress->NextSkin();
    // With nothing left to craft there is no completion to wait for, so no subscription is made.
    if (nextType != CharacterType::None) SubscribeCraftState(true);
    CheckCurrentVehicle();
}

ChargeableItem* ChargeableItemsHandler::AddItem(CharacterType type) {
    CharactersData* characters = Characters();
    const CharactersData::CharacterInfo* info = characters ? characters->GetInfoByType(type) : nullptr;
    if (!info) {
        engine::Log::Error("No character info for vehicle " + engine::EnumName(type) + ": it gets no charge clock");
        return nullptr;
    }
    // Held by unique_ptr so that an item keeps its address when the vector grows; items and
    // outside listeners store the raw pointer.
    owned_.push_back(std::make_unique<ChargeableItem>());
    ChargeableItem* item = owned_.back().get();
    item->Initialize(*info);
    items.push_back(item);
    item->OnItemDischarged.Subscribe(this, &ChargeableItemsHandler::Item_OnItemDischarged);
    // Announced last, so listeners receive an item whose clocks are loaded and which is already in
    // the list.
    if (HangarEvents* hub = Hub()) hub->RegisterNewChargeableItem(item);
    return item;
}

void ChargeableItemsHandler::CheckCurrentVehicle() {
    // Used without a null check: Initialize, the only caller, has already returned if the service
    // is missing.
    CharacterProgressService* progress = ServiceHub::Progress();
    const CharacterType current = progress->CurrentSkin();
    // A copy: the list is not changed here, but the checks may run listeners.
    const std::vector<ChargeableItem*> list = items;
    for (ChargeableItem* item : list) {
        // The type test must come first, because UpdateItemAfterStart changes and stores the
        // clocks and is meant here for the worn vehicle alone. It returns false both for a ride
        // that ran out while away and for an item with no put-on time; either way the player goes
        // back to Character.
        if (item->CharacterType() != current || item->UpdateItemAfterStart()) continue;
        ChangeVehicleSkin(this, CharacterType::Character, false);
    }
}

ChargeableItem* ChargeableItemsHandler::GetItemByType(CharacterType type) const {
    for (ChargeableItem* item : items)
        if (item->CharacterType() == type) return item;
    return nullptr;
}

void ChargeableItemsHandler::Update() {
    // Skipping the tick only delays the checks, as the clocks compare calendar moments: once the
    // flag is cleared, a ride or recharge that has meanwhile passed its end finishes at the next
    // Update.
    if (unlimitedCharge) return;
    const std::vector<ChargeableItem*> list = items;
    for (ChargeableItem* item : list) item->Update();
}

void ChargeableItemsHandler::HangarEvents_OnItemPutOn(CharacterType type) {
    const std::vector<ChargeableItem*> list = items;
    // Each item gets the event, not just the matching one: the match starts its ride, and an item
    // still holding a put-on time is taken off by the same call.
    for (ChargeableItem* item : list) item->TrackPutOn(type);
}

void ChargeableItemsHandler::HangarEvents_OnVehicleCraftStateChanged(bool isCrafting) {
    if (isCrafting) return;
    // nextType still names the vehicle just finished, so its item has to be added before the next
    // type overwrites it.
    AddItem(nextType);
    CharacterProgressService* progress = ServiceHub::Progress();
    nextType = progress ? progress->NextSkin() : CharacterType::None;
    if (nextType == CharacterType::None) SubscribeCraftState(false);
}

void ChargeableItemsHandler::Item_OnItemDischarged(ChargeableItem*) {
    // Character is announced from the callback handed to the skin change, not directly here. The
    // start-up check above passes no such callback, since UpdateItemAfterStart has already settled
    // the item.
    ChangeVehicleSkin(this, CharacterType::Character, true, [] {
        if (HangarEvents* hub = Hub()) hub->PutItemOn(CharacterType::Character);
    });
}

void ChargeableItemsHandler::SubscribeCraftState(bool subscribe) {
    if (!subscribe) {
        craftState_.Reset();
        return;
    }
    // Keeps a repeated call from replacing a live subscription.
    if (craftState_.Active()) return;
    if (HangarEvents* hub = Hub())
        craftState_ = hub->OnVehicleCraftStateChanged.Subscribe(
            this, &ChargeableItemsHandler::HangarEvents_OnVehicleCraftStateChanged);
}

}  // namespace game
