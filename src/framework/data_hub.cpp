/*
 * Keeps the single data hub instance, the per-run record store and one preference flag. Awake
 * decides which hub becomes the shared instance, and ClearSavedData depends on that instance being
 * set.
 */
#include "framework/data_hub.h"

#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"

namespace game {

engine::Ref<DataHub> DataHub::instance;

void GamePersistentData::SaveData(std::shared_ptr<Data> data, std::type_index type) {
    sessionSavedData[type] = std::move(data);
}

std::shared_ptr<GamePersistentData::Data> GamePersistentData::GetData(std::type_index type) const {
    // Uses find, not the index operator, so asking for an absent type adds no empty entry.
    auto it = sessionSavedData.find(type);
    return it == sessionSavedData.end() ? nullptr : it->second;
}

bool GamePersistentData::WasIntroductionComicsShown() const {
    return engine::PlayerPrefs::GetInt("WasIntroductionComicsShown", 0) != 0;
}

void GamePersistentData::SetWasIntroductionComicsShown(bool shown) {
    engine::PlayerPrefs::SetInt("WasIntroductionComicsShown", shown ? 1 : 0);
}

void DataHub::Awake() {
    // A hub that is already the instance passes this test, so a repeated call does not destroy it.
    if (DataHub* existing = instance.Get(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void DataHub::ClearSavedData() {
    DataHub* hub = instance.Get();
    if (!hub) return;
    const ServiceHub::Factories& hooks = ServiceHub::factories();
    // Each hook runs only when it is set and its asset is present.
    if (hooks.forgetBoxTemplates && hub->boxes) hooks.forgetBoxTemplates(hub->boxes);
    if (hooks.forgetHangarTemplates && hub->hangar) hooks.forgetHangarTemplates(hub->hangar);
}

}  // namespace game
