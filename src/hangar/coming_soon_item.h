// ComingSoonItem: a placeholder where hangar content is not built yet. Its sensor follows the player
// from the start, and while the player is near its popup shows "Coming soon.." with nothing to buy.
#pragma once

#include <memory>

#include "hangar/upgradable_item.h"
#include "platform/scene/component.h"

namespace game {

class ComingSoonItem : public engine::Component {
public:
    static constexpr const char* LockedText = "Coming soon..";

    UpgradableItem::DistanceHandlingUnit handlingUnit;

    void Start() override;
    void OnDestroy() override;
    void DistanceHandler_OnCharacterDistanceChanged(DistanceToCharacterHandler* handler, bool isInRadius);

    static void Describe(engine::Fields<ComingSoonItem>& f) { f("handlingUnit", &ComingSoonItem::handlingUnit); }

private:
    std::shared_ptr<UpgradePopupItemData> popupData_;
};

}  // namespace game
