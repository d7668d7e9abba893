// ChargeableItemsHandler: the vehicle clocks of a hangar visit, a component on the hangar's object.
//
// Hangar::Initialize adds it after the zones and calls Initialize once. It builds one ChargeableItem
// per crafted vehicle of the unlocked hangars (the craft orders in hangar unlock order, duplicates
// dropped), announces each with HangarEvents.RegisterNewChargeableItem, settles the vehicle that was
// worn when the game was left, and adds the item of every vehicle whose craft completes during the
// visit. Every frame it checks each item (unless HasUnlimitedCharge); every HangarEvents.OnItemPutOn
// is relayed to every item in list order. A worn vehicle that runs out puts the player back into the
// plain Character (skin swap with the effect, or at once while a zone forces a type) and raises
// PutItemOn(Character).
//
// The handler owns its items; they stay alive until the handler is destroyed (disabling it only
// empties the list and drops the subscriptions). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "facilities/chargeable_item.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace game {

class ChargeableItemsHandler : public engine::Component {
public:
    static constexpr const char* PutOnTimePrefix = "PutOnTime";
    static constexpr const char* ChargeStartTimePrefix = "ChargeStartTime";

    // The vehicle the laboratory crafts next (None when every one is crafted).
    game::CharacterType nextType = game::CharacterType::None;
    std::vector<ChargeableItem*> items;

    ChargeableItemsHandler();
    ~ChargeableItemsHandler() override;

    // Debug: while set no item is ticked, so nothing runs out and no recharge completes.
    static bool HasUnlimitedCharge();
    static void SetHasUnlimitedCharge(bool value);

    void Initialize();
    // The first item of that type, or null.
    ChargeableItem* GetItemByType(game::CharacterType type) const;
    const std::vector<ChargeableItem*>& ChargeableItems() const { return items; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::Fields<ChargeableItemsHandler>&) {}

private:
    ChargeableItem* AddItem(game::CharacterType type);
    void CheckCurrentVehicle();
    void HangarEvents_OnItemPutOn(game::CharacterType type);
    void HangarEvents_OnVehicleCraftStateChanged(bool isCrafting);
    void Item_OnItemDischarged(ChargeableItem* item);
    void SubscribeCraftState(bool subscribe);

    std::vector<std::unique_ptr<ChargeableItem>> owned_;
    engine::ScopedSubscription putOn_;
    engine::ScopedSubscription craftState_;
};

}  // namespace game
