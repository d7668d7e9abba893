/*
 * Ties ten component types of the hangar's screens, notifications, drone, map and trackers to the
 * string names they are registered under. The names are separate literals, so renaming a class
 * does not change its registered name. Whatever looks a component up by name depends on the
 * literal, so change one only together with the data that uses it.
 */
#include "hangar/drone_progress_bar.h"
#include "hangar/game_notification.h"
#include "hangar/hangar_screen.h"
#include "hangar/inactivity_tracker.h"
#include "hangar/inter_timeout_tracker.h"
#include "hangar/location_element.h"
#include "hangar/map_screen.h"
#include "hangar/money_drone.h"
#include "hangar/reception_full_popup.h"
#include "hangar/register.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterHangarScreenComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<HangarScreen>("HangarScreen");
    ComponentRegistry::Register<GameNotification>("GameNotification");
    ComponentRegistry::Register<GameNotificationsController>("GameNotificationsController");
    ComponentRegistry::Register<DroneProgressBar>("DroneProgressBar");
    ComponentRegistry::Register<MoneyDrone>("MoneyDrone");
    ComponentRegistry::Register<ReceptionFullPopup>("ReceptionFullPopup");
    ComponentRegistry::Register<MapScreen>("MapScreen");
    ComponentRegistry::Register<LocationElement>("LocationElement");
    ComponentRegistry::Register<InterTimeoutTracker>("InterTimeoutTracker");
    ComponentRegistry::Register<InactivityTracker>("InactivityTracker");
}

}  // namespace game
