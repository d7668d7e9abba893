// CharacterAchievementsService (ServiceHub.Achievements): the player's lifetime counters.
//
// Built last by ServiceHub.Initialize and listening for the whole run: an order whose last box the
// player gave adds 1 to "FilledOrders"; a box handed from the player's stack (Character) to a trash
// bin (Utilizer) adds 1 to "BoxesLoadedToBin", to a transformator "BoxesLoadedToUnpacker". The
// counters are game-wide (no hangar number), stored at once, and announced after each step through
// AchievementsEvents.UpdateAchievement with the new total. Main thread only.
#pragma once

#include "framework/shared_types.h"
#include "quests/register.h"

namespace game {

class EventsService;

class CharacterAchievementsService {
public:
    explicit CharacterAchievementsService(EventsService* events);
    ~CharacterAchievementsService();
    CharacterAchievementsService(const CharacterAchievementsService&) = delete;
    CharacterAchievementsService& operator=(const CharacterAchievementsService&) = delete;

    static int FilledOrders();
    static void SetFilledOrders(int value);
    static int BoxesLoadedToBin();
    static void SetBoxesLoadedToBin(int value);
    static int BoxesLoadedToUnpacker();
    static void SetBoxesLoadedToUnpacker(int value);

    void HangarEvents_OnCustomerOrderFulfilled(bool isPlayer);
    void Events_OnBoxTransfered(BoxHolderType from, BoxHolderType to);

private:
    // Stored value + 1, written, then announced as read back.
    void Add(const char* key, AchievementType type);

    EventsService* events;
};

}  // namespace game
