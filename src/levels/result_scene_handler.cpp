#include "levels/result_scene_handler.h"

#include "character/box.h"

namespace game {

ResultSceneHandler::ScreenHooks& ResultSceneHandler::Hooks() {
    static ScreenHooks hooks;
    return hooks;
}
void ResultSceneHandler::Describe(engine::Fields<ResultSceneHandler>& f) {
    f("carSpawnPoint", &ResultSceneHandler::carSpawnPoint)("movementPoint", &ResultSceneHandler::movementPoint)(
        "handler", &ResultSceneHandler::handler);
}
void ResultSceneHandler::ShowResult() {}
void ResultSceneHandler::Awake() {}
void ResultSceneHandler::OnEnable() {}
void ResultSceneHandler::OnDisable() {}
void ResultSceneHandler::InputManager_OnPointerDown(const engine::Vector2&) {}
void ResultSceneHandler::SpawnCar() {}

engine::Template ResultTemplatesStorage::GetCar(BoxType type) const {
    for (const ResultSceneHandler::CarByType& entry : finalCars)
        if (entry.type == type) return entry.car;
    return {};
}

void ResultLevelEnv::Init(bool isBonus) {
    if (engine::GameObject* effect = (isBonus ? bonusEffect : defaultEffect).Get()) effect->SetActive(true);
}

void Car::Initialize(const std::vector<std::pair<BoxType, int>>&, engine::Transform*) {}
void Car::CalculateSpawnPoints(const Box&) {}
void Car::SetBoxPosition(Box*) {}
void Car::Move() {}
std::vector<std::pair<BoxType, int>> Car::FitCounts(const std::vector<std::pair<BoxType, int>>& counts, int,
                                                    bool& scaled) {
    scaled = false;
    return counts;
}
void Car::ReleaseBoxes() {}

void ResultProgressHandler::Hide() {}
void ResultProgressHandler::Initialize(const CharactersData::CharacterProgressData&, const engine::Vector2&,
                                       std::function<void()>) {}
void ResultProgressHandler::Awake() {}
void ResultProgressHandler::SetShown(float) {}

}  // namespace game
