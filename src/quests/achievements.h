// Lifetime achievement counters (ServiceHub.Achievements), and the quests' data asset on the data hub.
//
// CharacterAchievementsService is built last by ServiceHub.Initialize and listens for the whole run:
// an order the player fulfilled adds 1 to "FilledOrders"; a box handed from the player's stack
// (Character) to a trash bin (Utilizer) adds 1 to "BoxesLoadedToBin", to a transformator
// "BoxesLoadedToUnpacker". After each change it raises AchievementsEvents.UpdateAchievement with the
// counter and its new total.
#pragma once

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class EventsService;

class QuestsData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<QuestsData>&) {}
};

class CharacterAchievementsService {
public:
    explicit CharacterAchievementsService(EventsService* events);
    ~CharacterAchievementsService();
    CharacterAchievementsService(const CharacterAchievementsService&) = delete;
    CharacterAchievementsService& operator=(const CharacterAchievementsService&) = delete;

private:
    void OnCustomerOrderFulfilled(bool byPlayer);
    void OnBoxTransfered(BoxHolderType from, BoxHolderType to);
    void Add(const char* key, AchievementType type);

    EventsService* events;
};

// Registers the data asset and the service factory of this library.
void RegisterQuestsServices();

}  // namespace game
