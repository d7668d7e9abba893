// TutorialTargets: how the tutorial steps find their items and drive the items' sensors.
//
// The tutorial zone is the first unlocked zone of the hangar in list order. An item's sensors are
// the DistanceToCharacterHandler of each of its handling units; its first sensor and first visual
// are those of the first unit. Hiding a sensor deactivates its scene object; switching it off only
// disables the component, so the sensor stops reporting the player while its transform still
// serves as a walk target. The buy order puts every item the player can pay for now (CanUpgrade)
// before the others and otherwise keeps list order.
//
// Every function takes null items and zones, and items without handling units, as "nothing to do".
// The functions own nothing; the items belong to the hangar scene. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/shared_types.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/upgradable_item.h"
#include "platform/core/object.h"
#include "platform/scene/transform.h"

namespace game {

class Hangar;

namespace TutorialTargets {

// The first zone in list order whose IsUnlocked holds, or null.
HangarZoneController* TutorialZone(const Hangar* hangar);
// The first zone in list order of that type, or null.
HangarZoneController* ZoneOfType(const Hangar* hangar, HangarZoneType type);

// The zone's child items (live ones only) of a kind, in list order; only the bought ones when asked.
std::vector<UpgradableItem*> ItemsOfKind(const HangarZoneController* zone, UpgradeItemType kind,
                                         bool onlyUnlocked = false);
// The zone's live child items in list order.
std::vector<UpgradableItem*> Items(const HangarZoneController* zone);
// The zone's live child items that are components of type T (or carry one on their object), in
// list order.
template <typename T>
std::vector<T*> ItemsAs(const HangarZoneController* zone) {
    std::vector<T*> out;
    for (UpgradableItem* item : Items(zone))
        if (T* t = dynamic_cast<T*>(item)) out.push_back(t);
    return out;
}

// The zone's items of a kind that are components of type T, in list order.
template <typename T>
std::vector<T*> ItemsOfKindAs(const HangarZoneController* zone, UpgradeItemType kind, bool onlyUnlocked = false) {
    std::vector<T*> out;
    for (UpgradableItem* item : ItemsOfKind(zone, kind, onlyUnlocked))
        if (T* t = dynamic_cast<T*>(item)) out.push_back(t);
    return out;
}
// The first of them, or null.
template <typename T>
T* FirstOfKindAs(const HangarZoneController* zone, UpgradeItemType kind, bool onlyUnlocked = false) {
    std::vector<T*> all = ItemsOfKindAs<T>(zone, kind, onlyUnlocked);
    return all.empty() ? nullptr : all.front();
}

// The buy-order comparison of two candidates: both payable 0, x payable -1, else 1 when y is
// payable and 0 when not.
int CompareBuyOrder(const UpgradableItem* x, const UpgradableItem* y);
// The candidates in buy order (stable).
template <typename T>
std::vector<T*> InBuyOrder(std::vector<T*> candidates) {
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const T* item) { return item && item->CanUpgrade(); });
    return candidates;
}
// The first candidate in buy order, or null when there is none.
template <typename T>
T* FirstInBuyOrder(const std::vector<T*>& candidates) {
    std::vector<T*> ordered = InBuyOrder(candidates);
    return ordered.empty() ? nullptr : ordered.front();
}

// ---- sensors and visuals of one item ----
DistanceToCharacterHandler* FirstSensor(const UpgradableItem* item);
UpgradableItemVisualHandler* FirstVisual(const UpgradableItem* item);
// The transform of the first sensor (the walk target), or null.
engine::Transform* FirstSensorTransform(const UpgradableItem* item);
// Shows (activates) or hides every sensor of the item.
void SetSensorsActive(const UpgradableItem* item, bool active);
void SetFirstSensorActive(const UpgradableItem* item, bool active);
// Switches the first sensor's component on or off.
void SetFirstSensorEnabled(const UpgradableItem* item, bool enabled);
// Activates or deactivates the scene object of the first visual.
void SetFirstVisualActive(const UpgradableItem* item, bool active);
// Puts the item's world indicator back and clears its shown flag, without a popup event.
void ResetFirstVisual(const UpgradableItem* item);

// ---- whole zones ----
// Every sensor of every zone other than `except` (the zones' own buy spots).
void SetOtherZonesSensorsActive(const Hangar* hangar, const HangarZoneController* except, bool active);
// Every sensor of every item of the zone, but the items listed in `except`.
void SetZoneItemsSensorsActive(const HangarZoneController* zone, bool active,
                               const std::vector<const UpgradableItem*>& except = {});

// Whether the lower-cased name of the item's scene object holds `part` (lower case).
bool NameContains(const UpgradableItem* item, const char* part);

}  // namespace TutorialTargets

}  // namespace game
