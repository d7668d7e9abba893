#include "hangar/hangar_screen.h"

#include "hangar/game_notification.h"

namespace game {

HangarScreen::HooksTable& HangarScreen::Hooks() {
    static HooksTable hooks;
    return hooks;
}

void HangarScreen::Initialize(int, ChargeableItemsHandler*) {}
GameNotificationsController* HangarScreen::NotificationsController() const { return controller.Get(); }
ManualMoneyWidget* HangarScreen::GetWidgetByCurrency(Currency) const { return nullptr; }
engine::Transform* HangarScreen::GetEventButtonRoot(HangarZoneType, NotificationType) const { return nullptr; }
engine::Transform* HangarScreen::GetEventButtonRoot(NotificationType) const { return nullptr; }
void HangarScreen::OnEnable() {}
void HangarScreen::OnDisable() {}
void HangarScreen::Update() {}
void HangarScreen::Describe(engine::Fields<HangarScreen>&) {}

}  // namespace game
