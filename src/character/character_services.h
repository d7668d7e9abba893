// The character subsystem's services in the registry: the skin service (ServiceHub.CharacterSkin:
// worn, owned and pending cosmetic items) and the character progress service (ServiceHub.Progress:
// current and next character type, crafted and tried types, the vehicle crafting clock and the
// skin-change blockers). Both are built once at start-up and live for the run; everything they keep
// is in the preference store, read afresh on each property access except the cached lists.
//
// Stored forms: single types by name ("CurrentPlayerSkin", "NextPlayerSkin"), type lists as JSON
// lists of numbers ("UnlockedSkinsPool", "TriedSkins"), the craft start as the clock's fixed text
// ("CraftStartTime"; empty, unparsable or the smallest date-time means no craft), item maps as JSON
// objects keyed by slot name. Item names from the store are resolved only through the items data's
// name index. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/shared_types.h"
#include "platform/clock/clock.h"

namespace game {

class EventsService;
class HangarService;
class CharactersData;
class CharacterItemsData;

class CharacterSkinService {
public:
    // Fills "AvailableItemsJson" with {"Hat":["None"]} when it is empty, then reads it.
    explicit CharacterSkinService(EventsService* events);
    CharacterSkinService(const CharacterSkinService&) = delete;
    CharacterSkinService& operator=(const CharacterSkinService&) = delete;

    EventsService* events() const { return events_; }

    // Slot -> worn item name; read on first use ({"Hat":"None"} stored when empty), then cached.
    const std::map<CharacterItemType, std::string>& CurrentItems();
    const std::map<CharacterItemType, std::vector<std::string>>& AvailableItems() const { return availableItems; }

    bool IsItemAvailable(CharacterItemType type, const std::string& name) const;
    // Wears the item (and so owns it).
    void UpdateCurrentItem(CharacterItemInfo& info);
    // Owns the item worn on that slot.
    void OpenItemByType(CharacterItemType type);
    // Owns the indexed item of that name; an unknown name is logged and changes nothing.
    void OpenItemByName(const std::string& name);
    // Makes the item the slot's pending find (replacing an earlier one).
    void AddItemToPending(CharacterItemInfo& info);
    // Owns every pending item; unknown names are logged and dropped from the pending map.
    void ApplyPendingItems();
    // Drops the pending items that are owned now.
    void CheckPendingItems();
    void SaveCurrentItems() const;
    void SaveAvailableItems() const;

    // "WasUnlockItemsScreenShown": any value but 0 is true.
    bool WasUnlockItemsScreenShown() const;
    void SetWasUnlockItemsScreenShown(bool shown);

    // The items data the names resolve through: DataHub.items unless set (tests).
    static std::function<CharacterItemsData*()>& ItemsDataSource();

    std::map<CharacterItemType, std::string> currentItems;
    std::map<CharacterItemType, std::vector<std::string>> availableItems;

private:
    std::map<CharacterItemType, std::string> ReadPending() const;
    static void StorePending(const std::map<CharacterItemType, std::string>& pending);

    EventsService* events_;
    bool currentItemsLoaded_ = false;
};

class CharacterProgressService {
public:
    // Reads the crafted and tried types, sets the next type from the last visited hangar's craft
    // order, and resumes a craft that was running when the game closed.
    CharacterProgressService(EventsService* events, HangarService* hangar);
    ~CharacterProgressService();
    CharacterProgressService(const CharacterProgressService&) = delete;
    CharacterProgressService& operator=(const CharacterProgressService&) = delete;

    EventsService* events() const { return events_; }
    HangarService* hangar() const { return hangar_; }

    // (owner, forced type) entries of the zones that force a type while the player is inside.
    using SkinChangeBlocker = std::pair<const void*, CharacterType>;
    std::vector<SkinChangeBlocker> SkinChangeBlockers;

    // "CurrentPlayerSkin" as a type. A text that names no type, or a type without a character
    // template, reads as Character (logged once per stored text). Writing also records a tried type.
    CharacterType CurrentSkin() const;
    void SetCurrentSkin(CharacterType type);
    std::string CurrentPlayerSkin() const;
    // "NextPlayerSkin" as a type (None when it names no type).
    CharacterType NextSkin() const;
    void SetNextSkin(CharacterType type);
    std::string NextPlayerSkin() const;
    int UnlockedSkinsCount() const;
    CharacterType LastUnlockedSkin() const;
    // "CraftStartTime"; MinValue when no craft runs (an unparsable text is logged).
    engine::DateTime CraftStartTime() const;
    void SetCraftStartTime(const engine::DateTime& moment);
    // Elapsed craft time over the next type's craft time (not clamped); 1 without a next type.
    float ItemProgress() const;
    float NextItemProgress() const { return ItemProgress(); }
    // The next type's craft time minus the elapsed time (negative when overdue).
    std::chrono::duration<double> NextItemTimeLeft() const;

    const std::vector<CharacterType>& UnlockedSkins() const { return unlockedSkins; }
    const std::vector<CharacterType>& TriedSkins() const { return triedSkins; }

    bool IsUnlocked(CharacterType type) const;
    bool WasTried(CharacterType type) const;
    bool IsInProgress(CharacterType type) const;
    int GetItemCraftTime(CharacterType type) const;
    CharacterType GetNextSkin(const std::vector<CharacterType>& unlocked) const;
    void UnlockSkin(CharacterType type);
    void UpdateNextSkin();
    void StartCrafting();
    void ForceCompleteCrafting();
    void ForceSetSkin(int number);

    // The characters data: DataHub.characters unless set (tests).
    static std::function<CharactersData*()>& CharactersDataSource();
    // HangarService.LastVisitedHangar; the stored "LastVisitedHangar" number until the hangar
    // library sets it.
    static std::function<HangarType(HangarService*)>& LastVisitedHangarSource();

    std::vector<CharacterType> unlockedSkins;
    std::vector<CharacterType> triedSkins;

private:
    void CheckCrafting(float dt);
    void CompleteCrafting();
    void SubscribeCraftCheck();
    void UnsubscribeCraftCheck();
    double SecondsSinceCraftStart() const;
    void SaveUnlocked() const;

    EventsService* events_;
    HangarService* hangar_;
    bool craftCheckSubscribed_ = false;
};

// Registers the data assets and the service factories of this library.
void RegisterCharacterServices();

}  // namespace game
