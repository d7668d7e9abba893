/*
 * Start prepares one popup record and subscribes to the distance sensor; from then on the sensor's
 * radius event alone shows or hides the popup, each time with that same record.
 */
#include "hangar/coming_soon_item.h"

#include "framework/data_hub.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/switchable_popup_data.h"

namespace game {

namespace {

// Null when there is no level service, no active level or no player in it.
PlayerCharacter* Player() {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->PlayerCharacter() : nullptr;
}

}  // namespace

void ComingSoonItem::Start() {
    // Filled before the subscription below, so the handler has a record to pass from its first
    // call.
    popupData_ = std::make_shared<UpgradePopupItemData>();
    popupData_->state = HangarItemUpgradeState::None;
    popupData_->lockedText = LockedText;
    UpgradableItemVisualHandler* visual = handlingUnit.visualHandler.Get();
    if (DistanceToCharacterHandler* sensor = handlingUnit.distanceHandler.Get()) {
        // The player is looked up only here: if no level is active at this moment, the sensor gets
        // null, and this class does not supply a player later.
        sensor->Initialize(Player(), visual ? visual->transform() : nullptr);
        sensor->OnCharacterDistanceChanged.Subscribe(this, &ComingSoonItem::DistanceHandler_OnCharacterDistanceChanged);
    }
    const DataHub* hub = DataHub::instance.Get();
    const HangarData* data = hub ? hub->Hangar() : nullptr;
    if (visual && data) visual->Initialize(data->BuyIndicator());
}

void ComingSoonItem::OnDestroy() {
    if (DistanceToCharacterHandler* sensor = handlingUnit.distanceHandler.Get())
        sensor->OnCharacterDistanceChanged.Unsubscribe(this,
                                                       &ComingSoonItem::DistanceHandler_OnCharacterDistanceChanged);
}

void ComingSoonItem::DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler*, bool isInRadius) {
    if (UpgradableItemVisualHandler* visual = handlingUnit.visualHandler.Get())
        visual->UpdatePopupVisibility(isInRadius, popupData_, SwitchablePopupType::Upgrade);
}

}  // namespace game
