/*
 * Keeps the player's cosmetic items and character unlocks in PlayerPrefs, and runs the craft that
 * turns the next character type into an unlocked one. A found item waits in the pending map until
 * ApplyPendingItems moves it to the owned map; both ways of owning an item end by pruning pending
 * entries that are owned by then. StartCrafting stamps the clock and subscribes CheckCrafting;
 * once progress reaches 1, CompleteCrafting unlocks the type, picks the following one and clears
 * the stamp. Whether a craft runs is derived from the stored start time and next type, so a craft
 * outlives the process. RegisterCharacterServices hands the hub the factories that build both
 * services.
 */
#include "character/character_services.h"

#include <algorithm>
#include <cctype>

#include "character/boxes_data.h"
#include "character/character_items_data.h"
#include "character/characters_data.h"
#include "framework/cheat_options.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/stored_enum.h"
#include "framework/time_service.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/registry.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

// Saved progress is found only under these exact texts; a changed key reads as empty and the
// player falls back to the defaults.
constexpr const char* kCurrentPlayerSkin = "CurrentPlayerSkin";
constexpr const char* kNextPlayerSkin = "NextPlayerSkin";
constexpr const char* kUnlockedSkinsPool = "UnlockedSkinsPool";
constexpr const char* kTriedSkins = "TriedSkins";
constexpr const char* kCraftStartTime = "CraftStartTime";
constexpr const char* kCurrentItemsJson = "CurrentItemsJson";
constexpr const char* kAvailableItemsJson = "AvailableItemsJson";
constexpr const char* kPendingItemsJson = "PendingItemsJson";
constexpr const char* kWasUnlockItemsScreenShown = "WasUnlockItemsScreenShown";
// An item name like any other in the maps: the Hat slot starts out both wearing and owning it, so
// a bare slot needs no special form.
constexpr const char* kNoItem = "None";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A type name (or number) that names a declared type.
template <typename E>
std::optional<E> ParseDefined(const std::string& text) {
    // Parsing alone is not enough: a numeric text can give a value that no enumerator has, and the
    // second test turns that into nullopt.
    E value{};
    if (engine::EnumParse(text, value) && engine::EnumIsDefined(value)) return value;
    return std::nullopt;
}

// A stored JSON list or map of type T. Entries that do not read (an unknown slot name) are skipped and
// the rest kept; `fallback` when nothing reads. Both logged.
template <typename T>
T ReadStored(const char* key, T fallback) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    // A key never written and a key holding an empty text look the same here, and neither is
    // logged.
    if (text.empty()) return fallback;
    const engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed) {
        engine::Log::Error(std::string(key) + " does not parse (" + parsed.error + "); read as empty");
        return fallback;
    }
    // FromJson fills the value with the entries it can read and reports the others in the error
    // text, so the value and the error have to be judged together. A stored [] reads without error
    // and is returned as an empty list, even when the fallback has entries.
    T value{};
    const std::string error = engine::FromJson(parsed.value, value);
    if (error.empty()) return value;
    if (value.empty()) {
        engine::Log::Error(std::string(key) + " does not read (" + error + "); read as empty");
        return fallback;
    }
    engine::Log::Error(std::string(key) + ": " + error + "; that entry is skipped");
    return value;
}

// Replaces the whole text under the key, so the caller must pass the complete list or map, not
// just the changed entry.
template <typename T>
void Store(const char* key, const T& value) {
    engine::PlayerPrefs::SetString(key, engine::ToJsonText(value));
}

bool Contains(const std::vector<CharacterType>& list, CharacterType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- CharacterSkinService

std::function<CharacterItemsData*()>& CharacterSkinService::ItemsDataSource() {
    // One shared function object, handed out by reference: assigning to it redirects each later
    // lookup. The default asks for the hub on every call, so a hub that appears later is picked
    // up, and an absent one gives null.
    static std::function<CharacterItemsData*()> source = []() -> CharacterItemsData* {
        DataHub* hub = DataHub::instance.Get();
        return hub ? hub->Items() : nullptr;
    };
    return source;
}

CharacterSkinService::CharacterSkinService(EventsService* events) : events_(events) {
    if (engine::PlayerPrefs::GetString(kAvailableItemsJson).empty()) {
        availableItems = {{CharacterItemType::Hat, {kNoItem}}};
        SaveAvailableItems();
    }
    // The fallback counts when the text is present but unreadable: the service then works with the
    // None hat in memory, and the stored text stays as it is until the next SaveAvailableItems.
    availableItems = ReadStored<std::map<CharacterItemType, std::vector<std::string>>>(
        kAvailableItemsJson, {{CharacterItemType::Hat, {kNoItem}}});
}

const std::map<CharacterItemType, std::string>& CharacterSkinService::CurrentItems() {
    if (currentItemsLoaded_) return currentItems;
    // A flag instead of an emptiness test, because a stored {} is a valid loaded state and would
    // otherwise be read again on each call.
    currentItemsLoaded_ = true;
    if (engine::PlayerPrefs::GetString(kCurrentItemsJson).empty()) {
        currentItems = {{CharacterItemType::Hat, kNoItem}};
        SaveCurrentItems();
        return currentItems;
    }
    currentItems =
        ReadStored<std::map<CharacterItemType, std::string>>(kCurrentItemsJson, {{CharacterItemType::Hat, kNoItem}});
    return currentItems;
}

bool CharacterSkinService::IsItemAvailable(CharacterItemType type, const std::string& name) const {
    auto it = availableItems.find(type);
    return it != availableItems.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

void CharacterSkinService::UpdateCurrentItem(CharacterItemInfo& info) {
    // Called for its loading effect. Without it the map could still be empty here, the save would
    // wipe the other slots, and a later first read would replace the map.
    CurrentItems();
    currentItems[info.ObjectType()] = info.ObjectName();
    SaveCurrentItems();
    // Has to follow the assignment, since OpenItemByType takes the item's name from the worn map.
    OpenItemByType(info.ObjectType());
}

void CharacterSkinService::OpenItemByType(CharacterItemType type) {
    const auto& worn = CurrentItems();
    auto it = worn.find(type);
    if (it != worn.end()) {
        // operator[] creates an empty list for a slot that owns nothing yet. The search below
        // keeps each name in the list once and skips the write when nothing changes.
        std::vector<std::string>& owned = availableItems[type];
        if (std::find(owned.begin(), owned.end(), it->second) == owned.end()) {
            owned.push_back(it->second);
            SaveAvailableItems();
        }
    }
    // Runs even when the item was owned already, so a pending entry for it is cleared as well.
    CheckPendingItems();
}

void CharacterSkinService::OpenItemByName(const std::string& name) {
    // The source is tested before the call because calling an empty std::function throws.
    CharacterItemsData* data = ItemsDataSource() ? ItemsDataSource()() : nullptr;
    CharacterItemInfo* info = data ? data->GetItemInfoByName(name) : nullptr;
    if (!info) {
        engine::Log::Error("CharacterSkinService: no item named " + name);
        return;
    }
    // The slot and the stored name come from the item's data, so the caller needs to know the name
    // alone.
    std::vector<std::string>& owned = availableItems[info->ObjectType()];
    if (std::find(owned.begin(), owned.end(), info->ObjectName()) == owned.end()) {
        owned.push_back(info->ObjectName());
        SaveAvailableItems();
    }
    CheckPendingItems();
}

void CharacterSkinService::AddItemToPending(CharacterItemInfo& info) {
    if (events_)
        events_->AnalyticsEvents().TrackLevelItemUnlock(engine::EnumName(info.ObjectType()), info.ObjectName(),
                                                        SourceType::Free);
    // The pending map has no cached copy; each change reads it from the store and writes it back
    // whole. With Hat pending as A, adding hat B leaves only B.
    std::map<CharacterItemType, std::string> pending = ReadPending();
    pending[info.ObjectType()] = info.ObjectName();
    StorePending(pending);
}

void CharacterSkinService::ApplyPendingItems() {
    // A snapshot, because OpenItemByName ends in CheckPendingItems, which rewrites the stored map
    // while this loop is still running.
    const std::map<CharacterItemType, std::string> pending = ReadPending();
    if (pending.empty()) return;
    CharacterItemsData* data = ItemsDataSource() ? ItemsDataSource()() : nullptr;
    // Without the items data no name can be told from an unknown one, so everything stays pending
    // for a later call.
    if (!data) {
        engine::Log::Error("CharacterSkinService: no items data; pending items kept");
        return;
    }
    std::map<CharacterItemType, std::string> unknown;
    for (const auto& [slot, name] : pending) {
        if (data->GetItemInfoByName(name)) {
            OpenItemByName(name);
            continue;
        }
        engine::Log::Error("CharacterSkinService: pending item " + name + " is not an item; dropped");
        unknown[slot] = name;
    }
    if (unknown.empty()) return;
    // Read again, not taken from the snapshot: items opened in the loop have been pruned from the
    // store, and writing the snapshot back would make them pending again. With one known and one
    // unknown entry, only the unknown one is normally left here, and an empty map is stored.
    std::map<CharacterItemType, std::string> left = ReadPending();
    for (const auto& [slot, name] : unknown) {
        auto it = left.find(slot);
        // The name is compared too, so a different item that now holds the slot is kept.
        if (it != left.end() && it->second == name) left.erase(it);
    }
    StorePending(left);
}

void CharacterSkinService::CheckPendingItems() {
    std::map<CharacterItemType, std::string> pending = ReadPending();
    if (pending.empty()) return;
    // Slot and name must both match: owning the same name under another slot does not clear the
    // entry.
    std::erase_if(pending, [this](const auto& entry) { return IsItemAvailable(entry.first, entry.second); });
    StorePending(pending);
}

void CharacterSkinService::SaveCurrentItems() const { Store(kCurrentItemsJson, currentItems); }

void CharacterSkinService::SaveAvailableItems() const { Store(kAvailableItemsJson, availableItems); }

bool CharacterSkinService::WasUnlockItemsScreenShown() const {
    return engine::PlayerPrefs::GetInt(kWasUnlockItemsScreenShown, 0) != 0;
}

void CharacterSkinService::SetWasUnlockItemsScreenShown(bool shown) {
    engine::PlayerPrefs::SetInt(kWasUnlockItemsScreenShown, shown ? 1 : 0);
}

std::map<CharacterItemType, std::string> CharacterSkinService::ReadPending() const {
    return ReadStored<std::map<CharacterItemType, std::string>>(kPendingItemsJson, {});
}

void CharacterSkinService::StorePending(const std::map<CharacterItemType, std::string>& pending) {
    Store(kPendingItemsJson, pending);
}

// ---------------------------------------------------------------- CharacterProgressService

std::function<CharactersData*()>& CharacterProgressService::CharactersDataSource() {
    static std::function<CharactersData*()> source = []() -> CharactersData* {
        DataHub* hub = DataHub::instance.Get();
        return hub ? hub->Characters() : nullptr;
    };
    return source;
}

std::function<HangarType(HangarService*)>& CharacterProgressService::LastVisitedHangarSource() {
    // The default ignores the hangar service it is given; a number never stored reads as 0.
    static std::function<HangarType(HangarService*)> source = [](HangarService*) {
        return static_cast<HangarType>(engine::PlayerPrefs::GetInt("LastVisitedHangar", 0));
    };
    return source;
}

namespace {

// Asks the source on every call and keeps nothing, so data that becomes available after the
// service was built is still used. Callers must handle null.
CharactersData* Characters() {
    const auto& source = CharacterProgressService::CharactersDataSource();
    return source ? source() : nullptr;
}

}  // namespace

CharacterProgressService::CharacterProgressService(EventsService* events, HangarService* hangar)
    : events_(events), hangar_(hangar) {
    unlockedSkins = ReadStored<std::vector<CharacterType>>(kUnlockedSkinsPool, {});
    // Needs the unlocked list loaded above, since its members are skipped. The stored next type is
    // overwritten at each start, and the resume test below works with the newly chosen one.
    SetNextSkin(GetNextSkin(unlockedSkins));
    triedSkins = ReadStored<std::vector<CharacterType>>(kTriedSkins, {});
    const CharacterType next = NextSkin();
    // The stored start time is the only trace of a craft from an earlier run. If its time ran out
    // while the game was closed, the first check completes it. None is excluded separately because
    // IsInProgress(None) is true when a start time is stored without a next type.
    if (next != CharacterType::None && IsInProgress(next)) SubscribeCraftCheck();
}

// The time service was given this object's pointer, so the subscription must not outlive it.
CharacterProgressService::~CharacterProgressService() { UnsubscribeCraftCheck(); }

CharacterType CharacterProgressService::CurrentSkin() const {
    const std::string text = CurrentPlayerSkin();
    const std::optional<CharacterType> type = ParseDefined<CharacterType>(text);
    const CharactersData* data = Characters();
    // Without characters data the template cannot be checked, and any declared type is accepted.
    const bool spawnable = type && (!data || !data->GetCharacterPathByType(*type).empty());
    if (spawnable) return *type;
    // Holds just the last reported text, which keeps a getter that may be called often from
    // flooding the log.
    static std::string reported;
    if (reported != text) {
        reported = text;
        engine::Log::Error("CurrentPlayerSkin \"" + text + "\" names no character with a template; Character used");
    }
    return CharacterType::Character;
}

void CharacterProgressService::SetCurrentSkin(CharacterType type) {
    // Written by enumerator name, while the type lists are stored as numbers: renaming an
    // enumerator loses this value, renumbering changes what the lists mean.
    engine::PlayerPrefs::SetString(kCurrentPlayerSkin, engine::EnumName(type));
    if (Contains(triedSkins, type)) return;
    triedSkins.push_back(type);
    Store(kTriedSkins, triedSkins);
}

std::string CharacterProgressService::CurrentPlayerSkin() const {
    return engine::PlayerPrefs::GetString(kCurrentPlayerSkin, "Character");
}

CharacterType CharacterProgressService::NextSkin() const {
    return ReadStoredEnum(kNextPlayerSkin, CharacterType::None);
}

void CharacterProgressService::SetNextSkin(CharacterType type) {
    engine::PlayerPrefs::SetString(kNextPlayerSkin, engine::EnumName(type));
}

std::string CharacterProgressService::NextPlayerSkin() const {
    // The raw stored text; unlike NextSkin it is not checked against the declared types.
    return engine::PlayerPrefs::GetString(kNextPlayerSkin, "None");
}

int CharacterProgressService::UnlockedSkinsCount() const {
    if (engine::PlayerPrefs::GetString(kUnlockedSkinsPool).empty()) return 0;
    // Counts the stored list, not the cached one, so entries that do not read are left out.
    return static_cast<int>(ReadStored<std::vector<CharacterType>>(kUnlockedSkinsPool, {}).size());
}

CharacterType CharacterProgressService::LastUnlockedSkin() const {
    // Unlocks are appended, so the last element is the latest one.
    return unlockedSkins.empty() ? CharacterType::None : unlockedSkins.back();
}

engine::DateTime CharacterProgressService::CraftStartTime() const {
    const std::string text = engine::PlayerPrefs::GetString(kCraftStartTime);
    if (text.empty()) return engine::DateTime::MinValue();
    engine::DateTime moment;
    if (engine::TryParse(text, moment)) return moment;
    static std::string reported;
    if (reported != text) {
        reported = text;
        engine::Log::Error("CraftStartTime \"" + text + "\" does not parse; no craft runs");
    }
    return engine::DateTime::MinValue();
}

void CharacterProgressService::SetCraftStartTime(const engine::DateTime& moment) {
    engine::PlayerPrefs::SetString(kCraftStartTime, engine::ToText(moment));
}

double CharacterProgressService::SecondsSinceCraftStart() const {
    // With no craft running the start is the smallest date-time, so the result is huge and
    // ItemProgress lands far above 1. IsInProgress is the test for a running craft.
    return engine::Clock::Now().SecondsSince(CraftStartTime());
}

float CharacterProgressService::ItemProgress() const {
    const CharacterType next = NextSkin();
    if (next == CharacterType::None) return 1;
    // A type without a craft time is done at once (no division by zero).
    const int craftTime = GetItemCraftTime(next);
    if (craftTime <= 0) return 1;
    // The division is done in double and narrowed afterwards. For a craft time of 600, 150 seconds
    // elapsed give 0.25 and 900 give 1.5.
    return static_cast<float>(SecondsSinceCraftStart() / craftTime);
}

std::chrono::duration<double> CharacterProgressService::NextItemTimeLeft() const {
    // For a craft time of 600, 150 seconds elapsed leave 450, and 900 give -300. A type with no
    // craft time counts as 0 here.
    return std::chrono::duration<double>(GetItemCraftTime(NextSkin()) - SecondsSinceCraftStart());
}

bool CharacterProgressService::IsUnlocked(CharacterType type) const { return Contains(unlockedSkins, type); }

bool CharacterProgressService::WasTried(CharacterType type) const { return Contains(triedSkins, type); }

bool CharacterProgressService::IsInProgress(CharacterType type) const {
    // The start time does not say which type it belongs to; a running craft is by definition that
    // of the current next type.
    return type == NextSkin() && CraftStartTime() != engine::DateTime::MinValue();
}

int CharacterProgressService::GetItemCraftTime(CharacterType type) const {
    const CharactersData* data = Characters();
    const CharactersData::CharacterInfo* info = data ? data->GetInfoByType(type) : nullptr;
    // 0 stands for missing data and for an unlisted type alike; ItemProgress then reports the
    // craft as done.
    return info ? info->rechargeableInfo.craftTime : 0;
}

CharacterType CharacterProgressService::GetNextSkin(const std::vector<CharacterType>& unlocked) const {
    const CharactersData* data = Characters();
    if (!data) return CharacterType::None;
    const auto& source = LastVisitedHangarSource();
    const HangarType hangar = source ? source(hangar_) : HangarType::None;
    // The hangar's craft order decides: for the order A, B, C with A and C unlocked the result is
    // B. When all are unlocked it is None.
    for (CharacterType type : data->ItemsCraftOrderByHangar(hangar))
        if (!Contains(unlocked, type)) return type;
    return CharacterType::None;
}

void CharacterProgressService::UnlockSkin(CharacterType type) {
    // Appended before the next type is chosen, otherwise GetNextSkin would return this same type
    // again. Unlocking a type other than the next one leaves the next type alone.
    unlockedSkins.push_back(type);
    SaveUnlocked();
    if (type == NextSkin()) SetNextSkin(GetNextSkin(unlockedSkins));
}

void CharacterProgressService::UpdateNextSkin() {
    // Changing the next type during a craft would pass the elapsed time on to a different type.
    if (IsInProgress(NextSkin())) return;
    SetNextSkin(GetNextSkin(unlockedSkins));
}

void CharacterProgressService::StartCrafting() {
    // Stored before subscribing: a check that ran against the cleared start time would see
    // progress far above 1 and finish the craft at once.
    SetCraftStartTime(engine::Clock::Now());
    SubscribeCraftCheck();
    if (events_) events_->HangarEvents().ChangeVehicleCraftState(true);
}

void CharacterProgressService::ForceCompleteCrafting() { CompleteCrafting(); }

void CharacterProgressService::ForceSetSkin(int number) {
    const CharactersData* data = Characters();
    CharacterType type = CharacterType::Character;
    if (number >= 1) {
        if (!data || data->availableChars.empty()) return;
        // Numbers count from 1 and wrap: with 5 available types, 1 gives index 0, 5 gives index 4
        // and 6 gives index 0 again. Zero and negative numbers select Character.
        type = data->availableChars[static_cast<size_t>(number - 1) % data->availableChars.size()];
    }
    unlockedSkins.push_back(type);
    SetCurrentSkin(type);
    SetNextSkin(GetNextSkin(unlockedSkins));
    SaveUnlocked();
}

void CharacterProgressService::CheckCrafting(float) {
    // The frame time is not used; progress comes from the clock, so time spent with the game
    // closed counts too.
    if (ItemProgress() >= 1) CompleteCrafting();
}

void CharacterProgressService::CompleteCrafting() {
    UnsubscribeCraftCheck();
    // Taken before UnlockSkin, which replaces the stored next type; the tracking calls and the
    // unlock must all refer to the finished one.
    const CharacterType next = NextSkin();
    if (next == CharacterType::None) {
        // Nothing to craft: the clock stops without unlocking a None entry.
        engine::Log::Error("CharacterProgressService: craft completed with no next vehicle");
        SetCraftStartTime(engine::DateTime::MinValue());
        if (events_) events_->HangarEvents().ChangeVehicleCraftState(false);
        return;
    }
    const CharactersData* data = Characters();
    const HangarType hangar = data ? data->GetHangarForCharacter(next) : HangarType::None;
    // Used in two forms: for the type Character the tag event gets "character", the upgrade event
    // "LaboratoryStand_Character_1".
    const std::string typeName = engine::EnumName(next);
    engine::Vantro::trackTagEvent("vehicle_crafted", LowerCase(engine::EnumName(hangar)), 0, 0, LowerCase(typeName),
                                  "");
    if (events_)
        events_->AnalyticsEvents().TrackHangarItemUpgrade("Vehicle", "LaboratoryStand_" + typeName + "_1", false, true,
                                                          false);
    UnlockSkin(next);
    SetCraftStartTime(engine::DateTime::MinValue());
    // Raised last, so a listener that queries this service finds the type unlocked, the following
    // one chosen and no craft running.
    if (events_) events_->HangarEvents().ChangeVehicleCraftState(false);
}

void CharacterProgressService::SubscribeCraftCheck() {
    TimeService* time = ServiceHub::Time();
    // Without a time service the flag stays false, so a later call can still subscribe; with the
    // flag set, a second call does not register the check twice.
    if (!time || craftCheckSubscribed_) return;
    time->SubscribeOnUpdate(this, &CharacterProgressService::CheckCrafting, TimeService::UpdateType::Default);
    craftCheckSubscribed_ = true;
}

void CharacterProgressService::UnsubscribeCraftCheck() {
    if (!craftCheckSubscribed_) return;
    // Cleared before the lookup, so the state is right even when the time service is already gone.
    craftCheckSubscribed_ = false;
    if (TimeService* time = ServiceHub::Time())
        time->UnsubscribeFromUpdate(this, &CharacterProgressService::CheckCrafting, TimeService::UpdateType::Default);
}

void CharacterProgressService::SaveUnlocked() const { Store(kUnlockedSkinsPool, unlockedSkins); }

// ---------------------------------------------------------------- registration

void BoxesData::ForgetTemplates() {
    // The three maps are emptied together, so none keeps a template from before the call.
    boxTemplateByType.clear();
    uiBoxTemplateByType.clear();
    physicalBoxTemplateByType.clear();
}

void RegisterCharacterServices() {
    engine::DataAssetRegistry::Register<BoxesData>("BoxesData");
    engine::DataAssetRegistry::Register<CharacterItemsData>("CharacterItemsData");
    engine::DataAssetRegistry::Register<CharactersData>("CharactersData");
    engine::DataAssetRegistry::Register<CharacterVisualInfo>("CharacterVisualInfo");

    ServiceHub::Factories& f = ServiceHub::factories();
    f.characterSkin = [](EventsService* events) { return std::make_shared<CharacterSkinService>(events); };
    f.progress = [](EventsService* events, HangarService* hangar) {
        return std::make_shared<CharacterProgressService>(events, hangar);
    };
    f.forgetBoxTemplates = [](engine::DataAsset* asset) {
        // The cast lets any asset be passed in; null or another asset type is ignored.
        if (auto* boxes = dynamic_cast<BoxesData*>(asset)) boxes->ForgetTemplates();
    };
    LevelService::hooks().applyPendingItems = [](CharacterSkinService* skin) {
        if (skin) skin->ApplyPendingItems();
    };
    CheatOptions::hooks().forceSetSkin = [](int number) {
        // The service is looked up when the cheat is used, not at registration, when it need not
        // exist yet.
        if (CharacterProgressService* progress = ServiceHub::Progress()) progress->ForceSetSkin(number);
    };
}

}  // namespace game
