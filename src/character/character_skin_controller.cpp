/*
 * Puts cosmetic items on the character model, holding one SkinItem per slot under that slot's root
 * transform. Initialize has to run first: it collects the roots and fetches the service and items
 * data, and until then adding an item fails for lack of a root or template. An item picked up on a
 * level pushes the old one off as a dropped object, while TryAddItem destroys the old one.
 * RefreshItems brings the model in line with the skin service's worn map.
 */
#include "character/character_skin_controller.h"

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/player_character.h"
#include "character/skin_item.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/utilities.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

namespace {

// The item's template through the name index; empty when the name is not indexed or has no template.
engine::Template ItemTemplate(CharacterItemsData* data, const std::string& name) {
    const std::string path = data ? data->GetItemPathByName(name) : std::string();
    if (path.empty() || !engine::Resources::Exists(path)) return {};
    return engine::Resources::Load(path);
}

}  // namespace

engine::Transform* CharacterSkinController::RootFor(CharacterItemType type) const {
    auto it = itemsRoots.find(type);
    // Null means this model has no place for the slot, and both ways of adding an item then refuse
    // it.
    return it == itemsRoots.end() ? nullptr : it->second.Get();
}

void CharacterSkinController::Initialize() {
    itemsRoots.clear();
    if (const CharacterRoots* roots = gameObject()->GetComponentInChildren<CharacterRoots>(true)) {
        // Entries without a live transform are left out, so such a slot counts as having no root.
        for (const CharacterRoots::ItemRootInfo& info : roots->ItemsRoots())
            if (info.rootForItem.Get()) itemsRoots[info.itemType] = info.rootForItem;
    }
    skinService = ServiceHub::CharacterSkin();
    const auto& itemsSource = CharacterSkinService::ItemsDataSource();
    itemsData = itemsSource ? itemsSource() : nullptr;
    // The roots and items data are already set at this point, so items can still be added without
    // the service.
    if (!skinService) return;
    const auto& worn = skinService->CurrentItems();
    for (const auto& [slot, root] : itemsRoots) {
        auto it = worn.find(slot);
        if (it == worn.end()) continue;
        const engine::Template templ = ItemTemplate(itemsData, it->second);
        // A worn name without a template leaves the slot bare.
        if (!templ) continue;
        engine::GameObject* copy = engine::Instantiate(templ, root.Get());
        SkinItem* item = copy ? copy->GetComponent<SkinItem>() : nullptr;
        if (!item) {
            // A copy without a SkinItem could not be tracked or replaced later, so it is not left
            // on the model.
            if (copy) engine::Destroy(copy);
            continue;
        }
        item->RaiseSelf({0, 0, 0}, true);
        instantiatedItems[slot] = item;
    }
}

bool CharacterSkinController::TryAddItemOnLevel(SkinItem* item) {
    if (!item) return false;
    engine::Transform* root = RootFor(item->ItemType());
    if (!root) return false;
    // operator[] makes an empty entry for a bare slot, which is filled below. Comparing with the
    // new item keeps one that is added twice from being dropped by itself.
    if (SkinItem* worn = instantiatedItems[item->ItemType()].Get(); worn && worn != item) {
        LevelService* levels = ServiceHub::LevelService();
        LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
        // Detached before the drop so that it no longer hangs on the character; with no active
        // level it gets no parent.
        worn->transform()->SetParent(level ? level->transform() : nullptr, true);
        worn->DropSelf();
    }
    instantiatedItems[item->ItemType()] = item;
    item->transform()->SetParent(root, true);
    item->RaiseSelf({0, 0, 0}, false);
    if (EventsService* events = ServiceHub::EventsService()) {
        CharacterItemInfo* info = itemsData ? itemsData->GetItemInfoByName(item->ItemName()) : nullptr;
        // Raised even when the name is not in the items data; the info is then null.
        events->UseSkinItem(info);
    }
    return true;
}

bool CharacterSkinController::TryAddItem(SkinItem* item) {
    if (!item) return false;
    engine::Transform* root = RootFor(item->ItemType());
    if (!root) return false;
    if (SkinItem* worn = instantiatedItems[item->ItemType()].Get(); worn && worn != item)
        engine::Destroy(worn->gameObject());
    instantiatedItems[item->ItemType()] = item;
    item->transform()->SetParent(root, true);
    // Comes after the parent change, so the item is reset in its place under the slot's root.
    TransformExtension::Reset(item->transform());
    return true;
}

bool CharacterSkinController::TryAddItem(const std::string& name) {
    const engine::Template templ = ItemTemplate(itemsData, name);
    if (!templ) return false;
    // Created under the controller first, because the slot is known only once the SkinItem is
    // found; the overload then moves it to the right root.
    engine::GameObject* copy = engine::Instantiate(templ, transform());
    SkinItem* item = copy ? copy->GetComponent<SkinItem>() : nullptr;
    if (!item) {
        if (copy) engine::Destroy(copy);
        return false;
    }
    item->DisablePhysics();
    if (TryAddItem(item)) return true;
    // The overload refused the item for lack of a root, so the copy has no owner and is removed
    // here.
    engine::Destroy(copy);
    return false;
}

void CharacterSkinController::ClearItemRoot(CharacterItemType type) {
    auto it = instantiatedItems.find(type);
    if (it == instantiatedItems.end()) return;
    if (SkinItem* item = it->second.Get()) engine::Destroy(item->gameObject());
    // The entry goes with the object, so no slot refers to a destroyed item.
    instantiatedItems.erase(it);
}

void CharacterSkinController::RefreshItems() {
    if (!skinService) return;
    // A copy, so the loop does not depend on the service's own map staying unchanged.
    const std::map<CharacterItemType, std::string> worn = skinService->CurrentItems();
    for (const auto& [slot, name] : worn)
        if (!TryAddItem(name)) ClearItemRoot(slot);
}

}  // namespace game
