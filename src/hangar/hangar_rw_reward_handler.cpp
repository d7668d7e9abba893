/*
 * Keeps one record, made of a hangar, a zone and a count of upgrade steps, in step with the live
 * hangar. Initialize settles which hangar and zone hold the record, recounts that zone's steps
 * from its items and subscribes to the hangar's upgrade event. From then on each qualifying event
 * adds one step or moves the record to a later zone and restarts the count. The record lives in
 * the preference store, so it carries over between hangars, while itemsCount mirrors the count for
 * the hangar now loaded. Items must already be restored when Initialize runs, because the recount
 * reads their levels.
 */
#include "hangar/hangar_rw_reward_handler.h"

#include <algorithm>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/stored_enum.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/player_prefs.h"

namespace game {

// Without this the hangar's event would keep a handler pointing at a destroyed object.
HangarRwRewardHandler::~HangarRwRewardHandler() { Deinitialize(); }

const std::vector<HangarZoneType>& HangarRwRewardHandler::zonesOrder() {
    // Position in this list is what "later" means in the comparisons below, not the enum's numeric
    // value. The list is static, so the returned reference stays valid.
    static const std::vector<HangarZoneType> order{
        HangarZoneType::First, HangarZoneType::Second, HangarZoneType::Third,  HangarZoneType::Fourth,
        HangarZoneType::Fifth, HangarZoneType::Sixth,  HangarZoneType::Seventh};
    return order;
}

const std::vector<HangarType>& HangarRwRewardHandler::hangarsOrder() {
    static const std::vector<HangarType> order{HangarType::Hangar, HangarType::Harbor};
    return order;
}

namespace {

constexpr const char* kUpgradesCountSaved = "UpgradesCountSaved";
constexpr const char* kLastUpgradedZone = "LastUpgradedZone";
constexpr const char* kLastUpgradedHangar = "LastUpgradedHangar";

// A value missing from the list gives -1 and so ranks before every listed one:
// HangarZoneType::None gives -1, First gives 0, Third gives 2.
template <typename T>
int IndexIn(const std::vector<T>& order, T value) {
    auto it = std::find(order.begin(), order.end(), value);
    return it == order.end() ? -1 : int(it - order.begin());
}

}  // namespace

int HangarRwRewardHandler::UpgradesCountSaved() { return engine::PlayerPrefs::GetInt(kUpgradesCountSaved, 0); }

void HangarRwRewardHandler::SetUpgradesCountSaved(int value) {
    engine::PlayerPrefs::SetInt(kUpgradesCountSaved, value);
}

// None is the fallback; it ranks below every listed zone, so the first counted zone to open can
// take the record.
HangarZoneType HangarRwRewardHandler::LastUpgradedZone() {
    return ReadStoredEnum(kLastUpgradedZone, HangarZoneType::None);
}

void HangarRwRewardHandler::SetLastUpgradedZone(HangarZoneType zone) {
    engine::PlayerPrefs::SetString(kLastUpgradedZone, engine::EnumName(zone));
}

HangarType HangarRwRewardHandler::LastUpgradedHangar() {
    return ReadStoredEnum(kLastUpgradedHangar, HangarType::Hangar);
}

void HangarRwRewardHandler::SetLastUpgradedHangar(HangarType hangar) {
    engine::PlayerPrefs::SetString(kLastUpgradedHangar, engine::EnumName(hangar));
}

// With no events service nobody is told, but the stored count is unaffected because callers write
// it separately.
void HangarRwRewardHandler::RaiseCount(int count) const {
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().ChangeZoneUpgradesCount(count);
}

// Detaches from any previous hangar first, so it can be called again. A null hangar leaves the
// handler idle with a count of 0 and the stored record untouched.
void HangarRwRewardHandler::Initialize(Hangar* live) {
    Deinitialize();
    hangar = live;
    itemsCount = 0;
    if (!live) return;
    const HangarType type = live->HangarId();
    live->OnItemUpgraded.Subscribe(this, &HangarRwRewardHandler::Hangar_OnItemUpgraded);
    subscribed_ = true;

    // Entering a later hangar moves the record there at once. With Hangar on record and Harbor
    // loaded, 1 > 0, so Harbor is stored and the zone is cleared; clearing it lets the check below
    // pass and the recount run.
    if (type != LastUpgradedHangar() && IndexIn(hangarsOrder(), type) > IndexIn(hangarsOrder(), LastUpgradedHangar())) {
        SetLastUpgradedHangar(type);
        SetLastUpgradedZone(HangarZoneType::None);
    }
    // In an earlier hangar than the one of record nothing is recounted.
    if (LastUpgradedZone() != HangarZoneType::None && type != LastUpgradedHangar()) {
        // The stored hangar, zone and count stay as they are; only listeners see 0 while the
        // player is in the earlier hangar.
        RaiseCount(0);
        return;
    }

    // The zone of record: the unlocked counted zone that stands latest in the order.
    HangarZoneController* recordZone = nullptr;
    // Starting at -1 with a strict comparison keeps out zones that are not in the order, since
    // their index is also -1.
    int recordIndex = -1;
    for (HangarZoneController* zone : live->Zones()) {
        if (!zone || !zone->IsUnlocked()) continue;
        const int index = IndexIn(zonesOrder(), zone->ZoneType());
        if (index > recordIndex) {
            recordIndex = index;
            recordZone = zone;
        }
    }
    if (!recordZone) {
        // No counted zone open yet: the stored zone stays, the count starts at 0.
        RaiseCount(0);
        return;
    }
    SetLastUpgradedZone(recordZone->ZoneType());
    // The count is rebuilt from the items' own levels, so it replaces the stored number rather
    // than adding to it. An item with 3 attempts and worker level 2 adds 5, one with 1 attempt and
    // worker level -1 adds 1, total 6.
    for (const auto& ref : recordZone->UpgradableItems()) {
        const UpgradableItem* item = ref.Get();
        if (!item || !item->IsUnlocked()) continue;
        itemsCount += item->UpgradeAttemptsUsed();
        // -1 has to be skipped, or it would take one step off the total.
        if (item->WorkerUpgradeLevel() != -1) itemsCount += item->WorkerUpgradeLevel();
    }
    SetUpgradesCountSaved(itemsCount);
    RaiseCount(itemsCount);
}

void HangarRwRewardHandler::Deinitialize() {
    // The hangar may already be gone, in which case there is nothing left to detach from. Clearing
    // the flag makes repeated calls harmless.
    if (subscribed_)
        if (Hangar* live = hangar.Get())
            live->OnItemUpgraded.Unsubscribe(this, &HangarRwRewardHandler::Hangar_OnItemUpgraded);
    subscribed_ = false;
}

// Forced upgrades and locked items change nothing. Other events either count as a step in the zone
// of record or, when a zone itself was upgraded, may move the record.
void HangarRwRewardHandler::Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce) {
    Hangar* live = hangar.Get();
    if (!live || !item || isForce || !item->IsUnlocked()) return;
    const HangarType type = live->HangarId();
    if (live->GetItemZone(item) == LastUpgradedZone() && type == LastUpgradedHangar()) {
        itemsCount += 1;
        SetUpgradesCountSaved(itemsCount);
        RaiseCount(itemsCount);
        return;
    }
    if (item->ItemType() != UpgradeItemType::Zone) return;
    const auto* zone = dynamic_cast<const HangarZoneController*>(item);
    if (!zone) return;
    // A zone opened in an earlier hangar must not pull the record back.
    if (type != LastUpgradedHangar() && IndexIn(hangarsOrder(), type) < IndexIn(hangarsOrder(), LastUpgradedHangar()))
        return;
    SetLastUpgradedHangar(type);
    const int index = IndexIn(zonesOrder(), zone->ZoneType());
    // The record only moves forward here. With Second on record (1), opening Third (2) stores
    // Third and restarts the count at 0; an event from First (0) leaves zone and count alone.
    if (index >= 0 && index > IndexIn(zonesOrder(), LastUpgradedZone())) {
        SetLastUpgradedZone(zone->ZoneType());
        itemsCount = 0;
        SetUpgradesCountSaved(0);
        RaiseCount(0);
    }
}

}  // namespace game
