/*
 * Derives item names and slots from template paths and answers lookups by name or slot. Name
 * lookups build the index on first use and then scan it in order, so the first item holding a name
 * is the one found. The shop lookup bypasses the index: it matches the store's names directly
 * against the items of the same slot.
 */
#include "character/character_items_data.h"

#include <algorithm>

#include "platform/core/log.h"

namespace game {

namespace {

// The path's last segment: "\\" read as "/", surrounding blanks dropped.
std::string LastSegment(const std::string& path) {
    // For example " Items\Hat_Cap " gives "Hat_Cap". A blank path, or one ending in a slash, gives
    // an empty segment.
    std::string text = path;
    std::replace(text.begin(), text.end(), '\\', '/');
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

const std::string& CharacterItemInfo::ObjectName() {
    // A filled cachedName wins over the path, so a later change of modelPath does not alter the
    // name.
    if (!cachedName.empty()) return cachedName;
    const std::string segment = LastSegment(modelPath);
    const size_t underscore = segment.rfind('_');
    // "Hat_Big_Red" is named "Red", since the last underscore counts here while ObjectType cuts at
    // the first. Without an underscore the whole segment is the name.
    cachedName = underscore == std::string::npos ? segment : segment.substr(underscore + 1);
    return cachedName;
}

CharacterItemType CharacterItemInfo::ObjectType() {
    if (cachedType != CharacterItemType::None) return cachedType;
    const std::string segment = LastSegment(modelPath);
    // With no underscore, find returns npos and substr keeps the whole segment, so a plain "Hat"
    // still yields a slot.
    const std::string slot = segment.substr(0, segment.find('_'));
    CharacterItemType type = CharacterItemType::None;
    if (engine::EnumParse(slot, type) && engine::EnumIsDefined(type)) cachedType = type;
    return cachedType;
}

void CharacterItemsData::RebuildIndex() {
    itemPathByName.clear();
    for (CharacterItemsByType& slot : items) {
        for (CharacterItemInfo& info : slot.itemsInfos) {
            const std::string& name = info.ObjectName();
            const bool taken = std::any_of(itemPathByName.begin(), itemPathByName.end(),
                                           [&](const NamePath& entry) { return entry.name == name; });
            if (taken) {
                engine::Log::Error("CharacterItemsData: item name " + name + " used twice; " + info.modelPath +
                                   " left out of the index");
                continue;
            }
            // The address is that of the element inside itemsInfos, so the loops must go by
            // reference. Adding or removing items can move the elements and leave these pointers
            // dangling until RebuildIndex runs.
            itemPathByName.push_back({name, &info});
        }
    }
    indexBuilt_ = true;
}

void CharacterItemsData::EnsureIndex() {
    if (!indexBuilt_) RebuildIndex();
}

std::vector<std::string> CharacterItemsData::ItemsNames() {
    EnsureIndex();
    std::vector<std::string> names;
    names.reserve(itemPathByName.size());
    for (const NamePath& entry : itemPathByName) names.push_back(entry.name);
    return names;
}

std::vector<CharacterItemInfo>* CharacterItemsData::TestInfos() {
    for (CharacterItemsByType& slot : items)
        if (slot.itemType == CharacterItemType::Hat) return &slot.itemsInfos;
    // The result is null, not an empty list, when no entry is for Hat.
    return nullptr;
}

CharacterItemInfo* CharacterItemsData::GetItemInfoByName(const std::string& name) {
    EnsureIndex();
    for (const NamePath& entry : itemPathByName)
        if (entry.name == name) return entry.info;
    return nullptr;
}

std::string CharacterItemsData::GetItemPathByName(const std::string& name) {
    const CharacterItemInfo* info = GetItemInfoByName(name);
    return info ? info->modelPath : std::string();
}

std::vector<CharacterItemInfo*> CharacterItemsData::ItemsInfosByType(CharacterItemType type) {
    std::vector<CharacterItemInfo*> result;
    auto store = std::find_if(storeItems.begin(), storeItems.end(),
                              [type](const CharacterItemsNamesByType& entry) { return entry.itemType == type; });
    auto slot = std::find_if(items.begin(), items.end(),
                             [type](const CharacterItemsByType& entry) { return entry.itemType == type; });
    // The slot must appear in both the shop order and the items; otherwise the list is empty.
    if (store == storeItems.end() || slot == items.end()) return result;
    for (const std::string& name : store->itemsNames) {
        for (CharacterItemInfo& info : slot->itemsInfos) {
            if (info.ObjectName() != name) continue;
            result.push_back(&info);
            // Only the first item of that name is taken, but a name listed twice in the store
            // yields the item twice.
            break;
        }
    }
    return result;
}

}  // namespace game
