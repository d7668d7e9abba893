/*
 * Collects the skin items used during a level and decides at each use what becomes of them. The
 * event handler keeps one entry per item type, then wears an owned item or, if the config says so,
 * queues a new one. NewItems filters the same list by ownership when it is read, so an item that
 * becomes owned in between drops out.
 */
#include "levels/items_controller_on_level.h"

#include <algorithm>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"

namespace game {

FoundItems ItemsControllerOnLevel::NewItems() const {
    FoundItems items;
    const CharacterSkinService* skin = ServiceHub::CharacterSkin();
    // Without a skin service ownership cannot be checked, and each found item is listed as new.
    for (const auto& [type, name] : currentItems)
        if (!skin || !skin->IsItemAvailable(type, name)) items.emplace_back(type, name);
    return items;
}

void ItemsControllerOnLevel::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || subscribed_) return;
    events->OnSkinItemUsed.Subscribe(this, &ItemsControllerOnLevel::Events_OnSkinItemUsed);
    subscribed_ = true;
}

void ItemsControllerOnLevel::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnSkinItemUsed.Unsubscribe(this, &ItemsControllerOnLevel::Events_OnSkinItemUsed);
}

void ItemsControllerOnLevel::Events_OnSkinItemUsed(CharacterItemInfo* item) {
    if (!item) return;
    const CharacterItemType type = item->ObjectType();
    const std::string name = item->ObjectName();
    // A second item of the same type replaces the name in place: finding A and then B in one slot
    // leaves one entry, B, at A's position.
    auto slot =
        std::find_if(currentItems.begin(), currentItems.end(), [type](const auto& e) { return e.first == type; });
    if (slot != currentItems.end()) slot->second = name;
    else currentItems.emplace_back(type, name);

    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    if (!skin) return;
    if (skin->IsItemAvailable(type, name)) {
        skin->UpdateCurrentItem(*item);
        return;
    }
    if (VantroGameConfig::Delivered().itemUnlockType == "onLevelFind") skin->AddItemToPending(*item);
}

}  // namespace game
