/*
 * Looks up zones and items for the tutorial steps and switches their sensors and visuals. The
 * lookups filter null entries out as they walk the hangar's lists, so the switching functions can
 * be fed their results directly. Single-item functions go through FirstSensor or FirstVisual, and
 * the zone-wide ones repeat SetSensorsActive. Nothing is cached: each call reads the scene as it
 * is at that moment, so a result can change once an item is bought.
 */
#include "tutorial/steps/tutorial_targets.h"

#include <cctype>
#include <memory>
#include <string>

#include "hangar/hangar.h"
#include "hangar/switchable_popup_data.h"
#include "platform/scene/game_object.h"

namespace game::TutorialTargets {

HangarZoneController* TutorialZone(const Hangar* hangar) {
    if (!hangar) return nullptr;
    // List order decides: with zones locked, open, open, the second one is returned.
    for (HangarZoneController* zone : hangar->Zones())
        if (zone && zone->IsUnlocked()) return zone;
    return nullptr;
}

HangarZoneController* ZoneOfType(const Hangar* hangar, HangarZoneType type) {
    if (!hangar) return nullptr;
    for (HangarZoneController* zone : hangar->Zones())
        if (zone && zone->zoneType == type) return zone;
    return nullptr;
}

std::vector<UpgradableItem*> Items(const HangarZoneController* zone) {
    std::vector<UpgradableItem*> out;
    if (!zone) return out;
    // The list holds references whose object may be gone; Get then gives null and the entry is
    // dropped.
    for (const auto& ref : zone->UpgradableItems())
        if (UpgradableItem* item = ref.Get()) out.push_back(item);
    return out;
}

// A null zone needs no check here, since Items returns an empty list for it.
std::vector<UpgradableItem*> ItemsOfKind(const HangarZoneController* zone, UpgradeItemType kind, bool onlyUnlocked) {
    std::vector<UpgradableItem*> out;
    for (UpgradableItem* item : Items(zone))
        if (item->ItemType() == kind && (!onlyUnlocked || item->IsUnlocked())) out.push_back(item);
    return out;
}

// A null item counts as not payable. For example, x null and y payable gives 1, while two
// unpayable items give 0 and so keep their list order.
int CompareBuyOrder(const UpgradableItem* x, const UpgradableItem* y) {
    const bool xPays = x && x->CanUpgrade();
    const bool yPays = y && y->CanUpgrade();
    if (xPays && yPays) return 0;
    if (xPays) return -1;
    return yPays ? 1 : 0;
}

// Null has three causes: no item, no handling units, or a first unit without a sensor. Later units
// are not tried.
DistanceToCharacterHandler* FirstSensor(const UpgradableItem* item) {
    if (!item || item->HandlingUnits().empty()) return nullptr;
    return item->HandlingUnits().front().distanceHandler.Get();
}

UpgradableItemVisualHandler* FirstVisual(const UpgradableItem* item) {
    if (!item || item->HandlingUnits().empty()) return nullptr;
    return item->HandlingUnits().front().visualHandler.Get();
}

engine::Transform* FirstSensorTransform(const UpgradableItem* item) {
    DistanceToCharacterHandler* sensor = FirstSensor(item);
    return sensor ? sensor->transform() : nullptr;
}

void SetSensorsActive(const UpgradableItem* item, bool active) {
    if (!item) return;
    // Units without a sensor are skipped, so the rest of the item is still switched.
    for (const auto& unit : item->HandlingUnits())
        if (DistanceToCharacterHandler* sensor = unit.distanceHandler.Get()) sensor->gameObject()->SetActive(active);
}

void SetFirstSensorActive(const UpgradableItem* item, bool active) {
    if (DistanceToCharacterHandler* sensor = FirstSensor(item)) sensor->gameObject()->SetActive(active);
}

// Acts on the component, not on the scene object, so it is independent of SetFirstSensorActive:
// undoing one does not undo the other.
void SetFirstSensorEnabled(const UpgradableItem* item, bool enabled) {
    if (DistanceToCharacterHandler* sensor = FirstSensor(item)) sensor->SetEnabled(enabled);
}

void SetFirstVisualActive(const UpgradableItem* item, bool active) {
    if (UpgradableItemVisualHandler* visual = FirstVisual(item)) visual->gameObject()->SetActive(active);
}

void ResetFirstVisual(const UpgradableItem* item) {
    // The popup data is a fresh empty object because the call takes one even when hiding.
    if (UpgradableItemVisualHandler* visual = FirstVisual(item))
        visual->UpdatePopupVisibility(false, std::make_shared<UpgradePopupItemData>(), SwitchablePopupType::None);
}

void SetOtherZonesSensorsActive(const Hangar* hangar, const HangarZoneController* except, bool active) {
    if (!hangar) return;
    // Switches the zone's own sensors, as a zone is itself an upgradable item; the items inside it
    // are left alone. A null `except` matches no zone, so all are switched.
    for (HangarZoneController* zone : hangar->Zones())
        if (zone && zone != except) SetSensorsActive(zone, active);
}

void SetZoneItemsSensorsActive(const HangarZoneController* zone, bool active,
                               const std::vector<const UpgradableItem*>& except) {
    // Exceptions are matched by pointer identity, not by kind or name.
    for (UpgradableItem* item : Items(zone))
        if (std::find(except.begin(), except.end(), item) == except.end()) SetSensorsActive(item, active);
}

bool NameContains(const UpgradableItem* item, const char* part) {
    if (!item) return false;
    std::string name = item->gameObject()->name();
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes. Only the name is lowered, so "Desk_01" holds "desk" but not "Desk".
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name.find(part) != std::string::npos;
}

}  // namespace game::TutorialTargets
