/*
 * Waits for a transformator to unlock in one zone and then fires the tutorial's trigger action.
 * The base class checks the zone once start-up is complete and subscribes to whichever event is
 * still missing: first the zone's unlock, then the item's. The subclasses decide in
 * OnTransformatorUnlocked whether to trigger at once or hold back.
 */
#include "tutorial/emergency_tutorial_listeners.h"

#include "facilities/emergency_events_controller.h"
#include "facilities/vip_customer.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "tutorial/tutorial_listener_helpers.h"

namespace game {

ZoneTransformatorTutorialListener::~ZoneTransformatorTutorialListener() {
    // Virtual calls in a destructor do not reach subclasses, so the qualified name states which
    // cleanup runs.
    ZoneTransformatorTutorialListener::Deinitialize();
}

HangarZoneController* ZoneTransformatorTutorialListener::TargetZone() const { return targetZone.Get(); }

void ZoneTransformatorTutorialListener::Initialize(Hangar* hangarRef, game::TutorialType type, TriggerAction action) {
    hangar = hangarRef;
    tutorialType = type;
    triggerAction = std::move(action);
    if (IsGameInitialized()) {
        wasTutorialChecked = true;
        CheckConditions();
    }
}

void ZoneTransformatorTutorialListener::Update() {
    if (!wasTutorialChecked && IsGameInitialized()) {
        // Set before the check, so the check runs once whether Initialize or Update gets there
        // first.
        wasTutorialChecked = true;
        CheckConditions();
    }
}

bool ZoneTransformatorTutorialListener::HasUnlockedTransformator(HangarZoneController& zone) {
    for (const engine::Ref<UpgradableItem>& ref : zone.UpgradableItems())
        if (UpgradableItem* item = ref.Get();
            item && item->ItemType() == UpgradeItemType::Transformator && item->IsUnlocked())
            return true;
    return false;
}

// Three cases: an unlocked transformator reports at once, an unlocked zone without one is watched,
// and a locked or absent zone leaves a subscription to the hangar's zone unlocks.
void ZoneTransformatorTutorialListener::CheckConditions() {
    Hangar* h = hangar.Get();
    HangarZoneController* zone = h ? h->GetZoneByType(zoneType_) : nullptr;
    if (zone && zone->IsUnlocked()) {
        if (HasUnlockedTransformator(*zone)) {
            OnTransformatorUnlocked();
            return;
        }
        targetZone = zone;
        WatchZone(zone);
        return;
    }
    if (h && !zoneUnlockSubscribed_) {
        h->OnZoneUnlock.Subscribe(this, &ZoneTransformatorTutorialListener::Hangar_OnZoneUnlock);
        zoneUnlockSubscribed_ = true;
    }
}

void ZoneTransformatorTutorialListener::WatchZone(HangarZoneController* zone) {
    // Watching the same zone twice would subscribe the handler twice. Callers pass a non-null
    // zone.
    if (watchedZone_.Get() == zone) return;
    UnwatchZone();
    zone->OnChildItemUnlocked.Subscribe(this, &ZoneTransformatorTutorialListener::Zone_OnChildItemUnlocked);
    watchedZone_ = zone;
}

void ZoneTransformatorTutorialListener::UnwatchZone() {
    if (HangarZoneController* zone = watchedZone_.Get())
        zone->OnChildItemUnlocked.Unsubscribe(this, &ZoneTransformatorTutorialListener::Zone_OnChildItemUnlocked);
    watchedZone_.Reset();
}

void ZoneTransformatorTutorialListener::Hangar_OnZoneUnlock(HangarZoneController* zone) {
    if (!zone || zone->ZoneType() != zoneType_) return;
    targetZone = zone;
    if (Hangar* h = hangar.Get())
        h->OnZoneUnlock.Unsubscribe(this, &ZoneTransformatorTutorialListener::Hangar_OnZoneUnlock);
    zoneUnlockSubscribed_ = false;
    WatchZone(zone);
    // The zone may open with its transformator already unlocked, so waiting for an item event
    // could miss it. The null item stands for a transformator already found.
    if (HasUnlockedTransformator(*zone)) Zone_OnChildItemUnlocked(zone, nullptr);
}

void ZoneTransformatorTutorialListener::Zone_OnChildItemUnlocked(HangarZoneController*, UpgradableItem* item) {
    if (item && item->ItemType() != UpgradeItemType::Transformator) return;
    // Unsubscribed before reporting, so a second transformator in the zone does not trigger again.
    UnwatchZone();
    targetZone.Reset();
    OnTransformatorUnlocked();
}

void ZoneTransformatorTutorialListener::Deinitialize() {
    if (zoneUnlockSubscribed_) {
        if (Hangar* h = hangar.Get())
            h->OnZoneUnlock.Unsubscribe(this, &ZoneTransformatorTutorialListener::Hangar_OnZoneUnlock);
        zoneUnlockSubscribed_ = false;
    }
    UnwatchZone();
}

void ZoneTransformatorTutorialListener::Trigger() {
    if (triggerAction) triggerAction(this);
}

void VipCustomerTutoriaListener::Update() {
    ZoneTransformatorTutorialListener::Update();
    if (isTutorialLaunchPending) TryLaunch();
}

void VipCustomerTutoriaListener::Deinitialize() {
    ZoneTransformatorTutorialListener::Deinitialize();
    isTutorialLaunchPending = false;
}

void VipCustomerTutoriaListener::OnTransformatorUnlocked() {
    if (!IsGameInitialized()) return;
    isTutorialLaunchPending = true;
    TryLaunch();
}

void VipCustomerTutoriaListener::TryLaunch() {
    Hangar* h = hangar.Get();
    EmergencyEventsController* emergencies = h ? h->EmergencyEventsController() : nullptr;
    // No controller counts as no fire. During a fire the flag stays set, and Update tries again
    // next frame.
    if (emergencies && emergencies->CurrentState() == EmergencyEventsController::State::Fire) return;
    // Cleared before the trigger, so a call back into Update cannot launch a second time.
    isTutorialLaunchPending = false;
    Trigger();
}

void FireTutoriaListener::OnTransformatorUnlocked() {
    if (IsGameInitialized()) Trigger();
}

}  // namespace game
