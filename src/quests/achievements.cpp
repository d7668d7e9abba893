/*
 * Counts filled customer orders and boxes the character loads into two kinds of holder, and
 * announces each new total. The constructor hooks two handlers to the event hub; they filter what
 * they hear and pass the matching key and type to Add. The counts live in PlayerPrefs, not in the
 * object, so every instance shares them.
 */
#include "quests/achievements.h"

#include "framework/event_hubs.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace {
// These strings are the storage keys: renaming one makes its count read as 0 again.
constexpr const char* kFilledOrders = "FilledOrders";
constexpr const char* kBoxesLoadedToBin = "BoxesLoadedToBin";
constexpr const char* kBoxesLoadedToUnpacker = "BoxesLoadedToUnpacker";
}  // namespace

CharacterAchievementsService::CharacterAchievementsService(EventsService* events) : events(events) {
    if (!events) return;
    events->HangarEvents().OnCustomerOrderFulfilled.Subscribe(
        this, &CharacterAchievementsService::HangarEvents_OnCustomerOrderFulfilled);
    events->OnBoxTransfered.Subscribe(this, &CharacterAchievementsService::Events_OnBoxTransfered);
}

// The hub must outlive this object, since its pointer is used again here to drop the handlers
// bound to this.
CharacterAchievementsService::~CharacterAchievementsService() {
    if (!events) return;
    events->HangarEvents().OnCustomerOrderFulfilled.Unsubscribe(
        this, &CharacterAchievementsService::HangarEvents_OnCustomerOrderFulfilled);
    events->OnBoxTransfered.Unsubscribe(this, &CharacterAchievementsService::Events_OnBoxTransfered);
}

int CharacterAchievementsService::FilledOrders() { return engine::PlayerPrefs::GetInt(kFilledOrders, 0); }
// The setters store a value without raising UpdateAchievement, unlike Add.
void CharacterAchievementsService::SetFilledOrders(int value) { engine::PlayerPrefs::SetInt(kFilledOrders, value); }
int CharacterAchievementsService::BoxesLoadedToBin() { return engine::PlayerPrefs::GetInt(kBoxesLoadedToBin, 0); }
void CharacterAchievementsService::SetBoxesLoadedToBin(int value) {
    engine::PlayerPrefs::SetInt(kBoxesLoadedToBin, value);
}
int CharacterAchievementsService::BoxesLoadedToUnpacker() {
    return engine::PlayerPrefs::GetInt(kBoxesLoadedToUnpacker, 0);
}
void CharacterAchievementsService::SetBoxesLoadedToUnpacker(int value) {
    engine::PlayerPrefs::SetInt(kBoxesLoadedToUnpacker, value);
}

void CharacterAchievementsService::HangarEvents_OnCustomerOrderFulfilled(bool isPlayer) {
    if (isPlayer) Add(kFilledOrders, AchievementType::Orders);
}

void CharacterAchievementsService::Events_OnBoxTransfered(BoxHolderType from, BoxHolderType to) {
    // A box moved from any other holder, even into a Utilizer, counts for nothing.
    if (from != BoxHolderType::Character) return;
    if (to == BoxHolderType::Utilizer) Add(kBoxesLoadedToBin, AchievementType::BoxesToBin);
    else if (to == BoxHolderType::Transformator) Add(kBoxesLoadedToUnpacker, AchievementType::BoxesToUnpacker);
}

// Saves before announcing, so listeners get the total, not the step: a stored 4 becomes 5, and 5
// is sent.
void CharacterAchievementsService::Add(const char* key, AchievementType type) {
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
    if (events) events->AchievementsEvents().UpdateAchievement(type, engine::PlayerPrefs::GetInt(key, 0));
}

}  // namespace game
