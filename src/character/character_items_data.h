// The cosmetic items data asset on the data hub (DataHub.items): every item by slot, the name index,
// pick-up flight and throw settings, shop prices and the shop order.
//
// An item's template path ends in "<Slot>_<Name>"; CharacterItemInfo derives its name and slot from
// it and caches them. The name index (itemPathByName) is built from `items` when the asset is first
// looked up (and again by RebuildIndex after `items` changes): one entry per item, named by its
// ObjectName, pointing into `items`; a later item with an already indexed name is left out, logged.
// Names from the store or from remote data reach templates only through this index.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class CharacterItemInfo {
public:
    std::string modelPath;   // resource path of the item's SkinItem template
    std::string uiItemPath;  // its picture on screens
    std::string cachedName;
    CharacterItemType cachedType = CharacterItemType::None;

    const std::string& ObjectPath() const { return modelPath; }
    void SetObjectPath(std::string path) { modelPath = std::move(path); }
    const std::string& UiItemPath() const { return uiItemPath; }
    void SetUiItemPath(std::string path) { uiItemPath = std::move(path); }

    // The text after the last "_" of the path's last segment (cached once found).
    const std::string& ObjectName();
    // The slot named before the first "_" of that segment; None when it names no slot (retried next read).
    CharacterItemType ObjectType();

    static void Describe(engine::Fields<CharacterItemInfo>& f) {
        f("modelPath", &CharacterItemInfo::modelPath)("uiItemPath", &CharacterItemInfo::uiItemPath)(
            "cachedName", &CharacterItemInfo::cachedName)("cachedType", &CharacterItemInfo::cachedType);
    }
};

class CharacterItemsData : public engine::DataAsset {
public:
    struct CharacterItemsByType {
        CharacterItemType itemType = CharacterItemType::None;
        std::vector<CharacterItemInfo> itemsInfos;

        static void Describe(engine::Fields<CharacterItemsByType>& f) {
            f("itemType", &CharacterItemsByType::itemType)("itemsInfos", &CharacterItemsByType::itemsInfos);
        }
    };

    // One index entry; `info` points into `items`.
    struct NamePath {
        std::string name;
        CharacterItemInfo* info = nullptr;
    };

    struct CharacterItemsNamesByType {
        CharacterItemType itemType = CharacterItemType::None;
        std::vector<std::string> itemsNames;

        static void Describe(engine::Fields<CharacterItemsNamesByType>& f) {
            f("itemType", &CharacterItemsNamesByType::itemType)("itemsNames", &CharacterItemsNamesByType::itemsNames);
        }
    };

    std::vector<CharacterItemsByType> items;
    std::vector<NamePath> itemPathByName;  // built from `items`, not authored
    float itemFlightDuration = 0;
    float dropForce = 0;
    int itemOpenCost = 0;
    Currency itemOpenCurrency = Currency::money;
    int rwMoney = 0;
    Currency rwCurrency = Currency::money;
    std::vector<CharacterItemsNamesByType> storeItems;

    float ItemFlightDuration() const { return itemFlightDuration; }
    float DropForce() const { return dropForce; }
    int ItemOpenCost() const { return itemOpenCost; }
    Currency ItemOpenCurrency() const { return itemOpenCurrency; }
    int RwMoney() const { return rwMoney; }
    Currency RwCurrency() const { return rwCurrency; }
    // The names of the index, in order.
    std::vector<std::string> ItemsNames();
    // The itemsInfos of the Hat entry (empty when there is none).
    std::vector<CharacterItemInfo>* TestInfos();
    const std::vector<CharacterItemsNamesByType>& StoreItems() const { return storeItems; }
    void SetStoreItems(std::vector<CharacterItemsNamesByType> value) { storeItems = std::move(value); }

    // The template path of the indexed item of that name; empty when the name is not indexed.
    std::string GetItemPathByName(const std::string& name);
    // The indexed item of that name, or null.
    CharacterItemInfo* GetItemInfoByName(const std::string& name);
    // The shop's items of a slot, in shop order; names without an item are skipped.
    std::vector<CharacterItemInfo*> ItemsInfosByType(CharacterItemType type);

    // Rebuilds the name index from `items`.
    void RebuildIndex();

    static void Describe(engine::Fields<CharacterItemsData>& f) {
        f("items", &CharacterItemsData::items)("itemFlightDuration", &CharacterItemsData::itemFlightDuration)(
            "dropForce", &CharacterItemsData::dropForce)("itemOpenCost", &CharacterItemsData::itemOpenCost)(
            "itemOpenCurrency", &CharacterItemsData::itemOpenCurrency)("rwMoney", &CharacterItemsData::rwMoney)(
            "rwCurrency", &CharacterItemsData::rwCurrency)("storeItems", &CharacterItemsData::storeItems);
    }

private:
    void EnsureIndex();
    bool indexBuilt_ = false;
};

}  // namespace game
