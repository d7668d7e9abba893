/*
 * Carries a hangar zone from purchase to completion. Initialize prepares child ids and the
 * completion total before calling the base class; once the upgrade level equals the opening level,
 * CustomUpgradeActions runs OpenZone, which subscribes to the children and then initialises them.
 * Their callbacks fill the order pool, the lookup by type and the completion count. The key card
 * follows its own path, from DropKeyCard to the pickup callback, which stores a preference so that
 * later openings spawn no card.
 */
#include "hangar/hangar_zone_controller.h"

#include <algorithm>
#include <cctype>

#include "character/drop_item.h"
#include "character/in_zone_skin_controller.h"
#include "character/utilizer.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_service.h"
#include "hangar/hangar_transformator.h"
#include "hangar/zone_enter_handler.h"
#include "hangar/zone_items_drop_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

HangarEvents* Events() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

PlayerCharacter* Player() {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->PlayerCharacter() : nullptr;
}

// Used for the key card events, while the unlock and completion events report the zone's own
// HangarId(). Without a hangar service the event is still sent, with None.
HangarType LastVisitedHangar() {
    HangarService* service = ServiceHub::Hangar();
    return service ? service->LastVisitedHangar() : HangarType::None;
}

}  // namespace

HangarZoneController::HangarZoneController() = default;
HangarZoneController::~HangarZoneController() = default;

engine::NavMeshSurface* HangarZoneController::NavMesh() const { return navMesh.Get(); }

// Filled on first use. A zone without receptions keeps an empty cache, so it is scanned again on
// each call.
const std::vector<engine::Ref<HangarReception>>& HangarZoneController::Receptions() {
    if (receptions.empty()) CollectReceptions();
    return receptions;
}

// Appends without clearing, so it relies on the caller's empty check to avoid duplicates. A child
// must both report the Reception type and be a HangarReception to be listed.
void HangarZoneController::CollectReceptions() {
    for (const auto& child : upgradableItems) {
        UpgradableItem* item = child.Get();
        if (!item || item->ItemType() != UpgradeItemType::Reception) continue;
        if (auto* reception = dynamic_cast<HangarReception*>(item)) receptions.emplace_back(reception);
    }
}

// The object's name is part of the stored key: renaming a zone object loses its pickup record and
// the card appears again, and zones sharing a name share one record.
std::string HangarZoneController::DropItemRaisedKey() const { return "WasDropItemRaised_" + gameObject()->name(); }

bool HangarZoneController::WasDropItemRaised() const {
    return engine::PlayerPrefs::GetInt(DropItemRaisedKey(), 0) == 1;
}

void HangarZoneController::SetWasDropItemRaised(bool value) {
    engine::PlayerPrefs::SetInt(DropItemRaisedKey(), value ? 1 : 0);
}

// Compares by identity. The null check keeps a null argument from matching an empty list entry,
// and empty entries still count towards the index.
int HangarZoneController::GetItemInZoneId(const UpgradableItem* item) const {
    for (size_t i = 0; i < upgradableItems.size(); ++i)
        if (item && upgradableItems[i].Get() == item) return int(i);
    return -1;
}

void HangarZoneController::Initialize(const ProgressMap& progressMap, const ZoneInfo& info) {
    // Kept because the children are initialised later, in OpenZone, and need the progress then.
    progress = progressMap;
    const std::string zoneName = gameObject()->name();
    SetItemId(zoneName);

    // Restarted from zero so that a repeated call does not add up. ZoneTransport is left out here
    // and in Child_OnFullyUpgraded, and the two must agree: with three upgradable children, one of
    // them a ZoneTransport, the total is 2.
    upgradesCountToComplete = 0;
    for (const auto& child : upgradableItems) {
        const UpgradableItem* item = child.Get();
        if (item && item->ItemType() != UpgradeItemType::ZoneTransport && item->CanBeUpgraded())
            ++upgradesCountToComplete;
    }

    if (ZoneEnterHandler* handler = zoneEnterHandler.Get()) {
        if (customInsideZoneType != CharacterType::None) {
            inZoneSkinController = std::make_unique<InZoneSkinController>();
            inZoneSkinController->Initialize(Player(), customInsideZoneType, this, handler);
        } else {
            // With no inside character type there is nothing to swap, so the enter trigger is
            // switched off.
            handler->gameObject()->SetActive(false);
        }
    }

    for (const auto& child : upgradableItems) {
        UpgradableItem* item = child.Get();
        if (!item) continue;
        // A child "Desk" in zone "ZoneA" gets the id "ZoneA+Desk", so equal child names in
        // differently named zones stay distinct.
        item->SetItemId(zoneName + "+" + item->gameObject()->name());
        item->SetHangarId(HangarId());
    }

    trashbins_.clear();
    for (Utilizer* bin : gameObject()->GetComponentsInChildren<Utilizer>(true)) trashbins_.emplace_back(bin);

    // Kept last: if the base class reaches CustomUpgradeActions from here, OpenZone needs the
    // progress, the child ids and the total to be in place.
    UpgradableItem::Initialize(progressMap, info);
}

void HangarZoneController::Deinitialize() {
    UpgradableItem::Deinitialize();
    if (inZoneSkinController) inZoneSkinController->Deinitialize();
    StopListeningKeyCards();
}

void HangarZoneController::CustomUpgradeActions(bool isForceUpgrade, bool isAuto) {
    UpgradableItem::CustomUpgradeActions(isForceUpgrade, isAuto);
    // Tests equality, not "at least", so later steps do not open the zone again: with an opening
    // level of 2, levels 1 and 3 return here.
    if (UpgradeLevel() != MinLevelToUnlcok()) return;
    OpenZone(isForceUpgrade, isAuto);
}

void HangarZoneController::OpenZone(bool isForce, bool isAuto) {
    isOpened_ = true;
    if (!isForce && !isAuto) TrackZoneEvent("zone_unlocked", HangarId());
    // A child's restore can change the list (it never should); walk a copy.
    const std::vector<engine::Ref<UpgradableItem>> children = upgradableItems;
    for (const auto& child : children) {
        UpgradableItem* item = child.Get();
        if (!item) continue;
        // Both subscriptions come before Initialize so that a child raising either event while it
        // is being initialised is not missed.
        item->OnItemUnlocked.Subscribe(this, &HangarZoneController::Child_OnItemUnlocked);
        item->OnFullyUpgraded.Subscribe(this, &HangarZoneController::Child_OnFullyUpgraded);
        // Passes the zone's own zoneInfo, so a child initialised later in the loop sees box types
        // added by transformators unlocked earlier in it.
        item->Initialize(progress, zoneInfo);
    }
    if (dropItemTemplate && !WasDropItemRaised()) DropKeyCard(isForce);
}

void HangarZoneController::DropKeyCard(bool isForce) {
    if (!isForce) TrackZoneEvent("key_available", LastVisitedHangar());
    engine::GameObject* card = engine::Instantiate(dropItemTemplate, dropItemRoot.Get());
    DropItem* item = card ? card->GetComponent<DropItem>() : nullptr;
    // A card without a DropItem could never be matched to a pickup, so the instance is destroyed
    // and nothing is subscribed.
    if (!item) {
        engine::Log::Error("HangarZoneController: the key card template of " + ItemId() + " has no DropItem");
        if (card) engine::Destroy(card);
        return;
    }
    dropItem = item;
    if (HangarEvents* events = Events(); events && !keyCards_.Active())
        keyCards_ = events->OnKeyCardRaised.Subscribe(this, &HangarZoneController::Hangar_OnKeyCardRaised);
}

void HangarZoneController::StopListeningKeyCards() { keyCards_.Reset(); }

void HangarZoneController::Hangar_OnKeyCardRaised(DropItem* item) {
    // The event comes from the shared hub and may concern another zone's card. The null test
    // matters because dropItem may itself be empty.
    if (!item || item != dropItem.Get()) return;
    TrackZoneEvent("key_obtained", LastVisitedHangar());
    SetWasDropItemRaised(true);
    dropItem = nullptr;
    StopListeningKeyCards();
}

// Unsubscribes first, so each subscription records a child once.
void HangarZoneController::Child_OnItemUnlocked(UpgradableItem* item) {
    if (!item) return;
    item->OnItemUnlocked.Unsubscribe(this, &HangarZoneController::Child_OnItemUnlocked);
    if (item->ItemType() == UpgradeItemType::Transformator) {
        if (const auto* machine = dynamic_cast<const HangarTransformator*>(item)) {
            auto& pool = zoneInfo.possibleOrdersPool;
            // Two transformators with the same output type add one pool entry.
            if (std::find(pool.begin(), pool.end(), machine->OutputBoxType()) == pool.end())
                pool.push_back(machine->OutputBoxType());
        }
    }
    // Recorded before the event is raised, so listeners already find the child in
    // OpenedItemsByType.
    openedItemsByType_[item->ItemType()].emplace_back(item);
    OnChildItemUnlocked.Raise(this, item);
}

void HangarZoneController::Child_OnFullyUpgraded(UpgradableItem* item, bool isForce, bool isAuto) {
    if (!item || item->ItemType() == UpgradeItemType::ZoneTransport) return;
    fullyUpgradedItems.emplace_back(item);
    // With a total of 3, the first two children stop here and the third completes the zone; that
    // last child's flags decide whether the event is tracked.
    if (int(fullyUpgradedItems.size()) < upgradesCountToComplete) return;
    if (!isForce && !isAuto) TrackZoneEvent("zone_completed", HangarId());
    OnFullyUpgraded.Raise(this, isForce, isAuto);
}

// Ignores both flags: for every handling unit it closes the popup, turns off the indication, then
// stops and deactivates the distance sensor.
void HangarZoneController::FullUpgradeAction(bool, bool) {
    HangarEvents* events = Events();
    for (const DistanceHandlingUnit& unit : HandlingUnits()) {
        if (events) events->UpgradableItemPopupStateChanged(gameObject(), false, false);
        if (UpgradableItemVisualHandler* visual = unit.visualHandler.Get()) visual->DisableIndication();
        if (DistanceToCharacterHandler* sensor = unit.distanceHandler.Get()) {
            sensor->StopFollowing();
            sensor->gameObject()->SetActive(false);
        }
    }
}

std::string HangarZoneController::GetLockedText(UpgradableItemVisualHandler* handler) {
    return handler && handler->IndicationState() == UpgradableItemVisualHandler::IndicatorState::Locked ? lockedText
                                                                                                        : std::string{};
}

void HangarZoneController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::H)) return;
    engine::Log::Info(ItemId() + " " + std::to_string(zoneInfo.possibleOrdersPool.size()));
}

// The hangar name and item id are lowercased so that differences in case do not split the values;
// the event name is sent as given.
void HangarZoneController::TrackZoneEvent(const char* name, HangarType hangar) const {
    engine::Vantro::trackEvent(name, Lower(engine::EnumName(hangar)), Lower(ItemId()));
}

// possibleOrdersPool is not registered because Child_OnItemUnlocked fills it at run time.
void ZoneInfo::Describe(engine::Fields<ZoneInfo>& f) {
    f("customersPool", &ZoneInfo::customersPool)("dropSettings", &ZoneInfo::dropSettings)(
        "maxItemsCountInOrder", &ZoneInfo::maxItemsCountInOrder)("workerType", &ZoneInfo::workerType);
}

void HangarZoneController::Describe(engine::Fields<HangarZoneController>& f) {
    f.Inherit<UpgradableItem>();
    f("zoneType", &HangarZoneController::zoneType)("zoneInfo", &HangarZoneController::zoneInfo)(
        "navMesh", &HangarZoneController::navMesh)("zoneEnterHandler", &HangarZoneController::zoneEnterHandler)(
        "customInsideZoneType", &HangarZoneController::customInsideZoneType)(
        "upgradableItems", &HangarZoneController::upgradableItems)("dropItemRoot", &HangarZoneController::dropItemRoot)(
        "dropItemTemplate", &HangarZoneController::dropItemTemplate)("lockedText", &HangarZoneController::lockedText);
}

}  // namespace game
