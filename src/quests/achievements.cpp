#include "quests/achievements.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/registry.h"

namespace game {

CharacterAchievementsService::CharacterAchievementsService(EventsService* events) : events(events) {
    if (!events) return;
    events->HangarEvents().OnCustomerOrderFulfilled.Subscribe(this,
                                                              &CharacterAchievementsService::OnCustomerOrderFulfilled);
    events->OnBoxTransfered.Subscribe(this, &CharacterAchievementsService::OnBoxTransfered);
}

CharacterAchievementsService::~CharacterAchievementsService() {
    if (!events) return;
    events->HangarEvents().OnCustomerOrderFulfilled.Unsubscribe(
        this, &CharacterAchievementsService::OnCustomerOrderFulfilled);
    events->OnBoxTransfered.Unsubscribe(this, &CharacterAchievementsService::OnBoxTransfered);
}

void CharacterAchievementsService::OnCustomerOrderFulfilled(bool byPlayer) {
    if (byPlayer) Add("FilledOrders", AchievementType::Orders);
}

void CharacterAchievementsService::OnBoxTransfered(BoxHolderType from, BoxHolderType to) {
    if (from != BoxHolderType::Character) return;
    if (to == BoxHolderType::Utilizer) Add("BoxesLoadedToBin", AchievementType::BoxesToBin);
    else if (to == BoxHolderType::Transformator) Add("BoxesLoadedToUnpacker", AchievementType::BoxesToUnpacker);
}

void CharacterAchievementsService::Add(const char* key, AchievementType type) {
    const int total = engine::PlayerPrefs::GetInt(key, 0) + 1;
    engine::PlayerPrefs::SetInt(key, total);
    events->AchievementsEvents().UpdateAchievement(type, total);
}

void RegisterQuestsServices() {
    engine::DataAssetRegistry::Register<QuestsData>("QuestsData");
    ServiceHub::factories().achievements = [](EventsService* events) {
        return std::make_shared<CharacterAchievementsService>(events);
    };
}

}  // namespace game
