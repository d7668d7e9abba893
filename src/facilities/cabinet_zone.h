// CabinetZone: the office's zone controller (zone type Cabinet). Its items are clerk desks
// (OfficeWorkplace) and decor (every other item). The office's happiness is the share of open decor
// items; it is recomputed at initialisation and after every step of any office item, never stored,
// and handed to every desk, whose reward factor follows it. Every step that leaves an item open is
// reported to the SDK ("office_upgrade"). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "facilities/office_workplace.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/object.h"

namespace game {

class CabinetZone : public HangarZoneController {
public:
    std::vector<engine::Ref<OfficeWorkplace>> workplaces;
    // The decor: the zone's items that are not desks, in item order.
    std::vector<engine::Ref<UpgradableItem>> itemsToCount;

    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;

    // Open decor / all decor; NaN without decor (every comparison fails: every clerk is Happy).
    float Happiness() const;
    void UpdateWorkspaceStatus();
    void OnItemUpgrade(UpgradableItem* item, const std::string& upgradeLevel, bool isForce);

    // The closed desk (or decor item) whose next step costs least money; the first wins a tie; null
    // when all are open.
    OfficeWorkplace* GetCheapestWorkplace() const;
    UpgradableItem* GetCheapestUpgrade() const;

    void OnDestroy() override;

    static void Describe(engine::Fields<CabinetZone>& f) { f.Inherit<HangarZoneController>(); }

private:
    void StopListening();
};

}  // namespace game
