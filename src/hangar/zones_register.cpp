/*
 * Registers the zone, item and popup components and a data asset under strings spelled like their
 * classes, then sets InZoneSkinController's installer, a function that passes a callback on to a
 * zone's trigger handler.
 */
#include "character/in_zone_skin_controller.h"
#include "hangar/coming_soon_item.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/key_card_item.h"
#include "hangar/register.h"
#include "hangar/switchable_popup_base.h"
#include "hangar/upgrade_popups_handler.h"
#include "hangar/zone_enter_handler.h"
#include "hangar/zone_items_drop_settings.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterZoneComponents() {
    engine::ComponentRegistry::Register<HangarZoneController>("HangarZoneController");
    engine::ComponentRegistry::Register<ZoneEnterHandler>("ZoneEnterHandler");
    engine::ComponentRegistry::Register<KeyCardItem>("KeyCardItem");
    engine::ComponentRegistry::Register<ComingSoonItem>("ComingSoonItem");
    engine::ComponentRegistry::Register<UpgradePopupsHandler>("UpgradePopupsHandler");
    engine::ComponentRegistry::Register<UpgradableItemPopup>("UpgradableItemPopup");
    engine::DataAssetRegistry::Register<ZoneItemsDropSettings>("ZoneItemsDropSettings");

    // The hook takes a plain Component, so the cast picks out a ZoneEnterHandler; for another type
    // or null the callback is dropped. Initialize replaces onStateChanged, so a handler keeps just
    // the last callback given.
    InZoneSkinController::EnterCallbackInstaller() = [](engine::Component* handler,
                                                        std::function<void(bool)> callback) {
        if (auto* enterHandler = dynamic_cast<ZoneEnterHandler*>(handler))
            enterHandler->Initialize(std::move(callback));
    };
}

}  // namespace game
