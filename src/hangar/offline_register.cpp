/*
 * Fills framework hooks with functions that reach the hangar code. Each looks the service up when
 * called, so registration may come before the service exists.
 */
#include "framework/cheat_options.h"
#include "framework/money_widgets.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_service.h"
#include "hangar/register.h"
#include "platform/prefs/player_prefs.h"

namespace game {

void RegisterOfflineComponents() {
    CheatOptions::Hooks& cheats = CheatOptions::hooks();
    cheats.loadHangarByNumber = [](int number) {
        if (HangarService* service = ServiceHub::Hangar()) service->LoadHangarByNumber(number);
    };
    cheats.lastHangar = []() -> Hangar* {
        const HangarService* service = ServiceHub::Hangar();
        return service ? service->LastHangar() : nullptr;
    };
    // The live hangar's type; the hangar entered last once its scene is gone.
    ManualMoneyWidget::LastHangar() = [] {
        const HangarService* service = ServiceHub::Hangar();
        // Three sources in order: the stored preference without a service, the live hangar's own
        // id, then the service's last visited type. A missing preference reads as 0.
        if (!service) return HangarType(engine::PlayerPrefs::GetInt("LastVisitedHangar", 0));
        if (const Hangar* hangar = service->LastHangar()) return hangar->HangarId();
        return service->LastVisitedHangar();
    };
}

}  // namespace game
