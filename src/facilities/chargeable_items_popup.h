// ChargeableItemsPopup: the vehicles popup (PopupType VehiclesPopup), one row per crafted vehicle
// plus the craft row last while a craft runs.
//
// A fresh instance per tap, filled by Initialize. Rows follow the clocks live; a take-off from a row
// keeps the popup open, a put-on closes it at once (the skin change completes 0.3 s later, bound to
// the player's object). When a craft completes the craft row becomes the new vehicle's row. The
// three rewarded offers are reported at fill (no touch test), the recharge offer once more at the
// first recharge start after that. Subscriptions (hangar events and the listed items) live while it
// is enabled. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "facilities/chargeable_item.h"
#include "facilities/chargeable_item_cell.h"
#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

namespace game {

class ChargeableItemsPopup : public engine::Component {
public:
    engine::Ref<engine::Transform> itemsRoot;
    engine::Template cellTemplate;
    engine::Ref<engine::Button> closeButton;

    ChargeableItemCell* craftingItem = nullptr;
    std::map<ChargeableItem*, ChargeableItemCell*> cellByItem;
    bool wasRentTracked = false;
    bool wasRechargeTracked = false;
    bool wasCraftTracked = false;

    ~ChargeableItemsPopup() override;

    void Initialize(const std::vector<ChargeableItem*>& existingItems);
    void PutOn(CharacterType type);
    void SpeedUp(CharacterType type);
    void CloseButton_OnClick();
    ChargeableItemCell* CreateCell();
    // Fills a row from a vehicle's clock, or as the craft row when `item` is null.
    void InitCell(ChargeableItemCell* cell, ChargeableItem* item);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ChargeableItemsPopup>& f);

private:
    void HangarEvents_OnNewChargeableItemAppeared(ChargeableItem* item);
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);
    void HangarEvents_OnItemPutOn(CharacterType type);
    void Item_OnItemCharged(ChargeableItem* item);
    void Item_OnChargeStarted(ChargeableItem* item);
    void Item_OnItemTakenOff(ChargeableItem* item);
    void RefreshAll();
    void SubscribeItem(ChargeableItem* item);
    void UnsubscribeItems();
    void AddCraftRow();

    std::vector<std::pair<ChargeableItem*, std::weak_ptr<const int>>> listedItems_;
    bool subscribed_ = false;
};

}  // namespace game
