// The result scene: a truck of the last filled car's kind drives off loaded with the level's
// delivered boxes, a regular or bonus celebration plays, and after LevelsData.resultSceneCompleteDelay
// (or at the first tap) the item-unlock screen (when the level found new items) and the result screen
// take over.
//
// ResultTemplatesStorage holds truck templates by box type; the timed levels use it for their cars
// too. The screens are initialised through ResultSceneHandler::Hooks(), filled by the levels-mode
// screens when they register; without a hook the screen is shown uninitialised (logged).
// A missing truck template is logged and the scene goes on without a truck. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "character/box.h"
#include "character/characters_data.h"
#include "framework/level_controller.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class Box;
class Car;
class ResultTemplatesStorage;

class ResultSceneHandler : public engine::Component {
public:
    struct CarByType {
        BoxType type = BoxType::None;
        engine::Template car;
        static void Describe(engine::Fields<CarByType>& f) { f("type", &CarByType::type)("car", &CarByType::car); }
    };

    // The screens' set-up calls, filled by the levels-mode screens' registration.
    struct ScreenHooks {
        // ItemUnlockScreen.Initialize(record, onClose) on the shown screen's object.
        std::function<void(engine::GameObject* screen, std::shared_ptr<LevelController::LevelData> data,
                           std::function<void()> onClose)>
            initializeItemUnlockScreen;
        // ResultScreen.Initialize(record, closeAction) on the shown screen's object.
        std::function<void(engine::GameObject* screen, std::shared_ptr<LevelController::LevelData> data,
                           std::function<void()> closeAction)>
            initializeResultScreen;
    };
    static ScreenHooks& Hooks();

    engine::Ref<engine::Transform> carSpawnPoint;
    engine::Ref<engine::Transform> movementPoint;
    engine::Ref<ResultTemplatesStorage> handler;
    engine::Ref<game::Car> car;
    std::shared_ptr<LevelController::LevelData> gameLevelData;
    engine::Tween waitTween;

    void ShowResult();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ResultSceneHandler>& f);

private:
    void InputManager_OnPointerDown(const engine::Vector2& position);
    void SpawnCar();
    bool shown_ = false;
    bool subscribed_ = false;
};

class ResultTemplatesStorage : public engine::Component {
public:
    std::vector<ResultSceneHandler::CarByType> finalCars;
    // The template of the first entry of `type`; empty when none matches.
    engine::Template GetCar(BoxType type) const;

    static void Describe(engine::Fields<ResultTemplatesStorage>& f) {
        f("finalCars", &ResultTemplatesStorage::finalCars);
    }
};

class ResultLevelEnv : public engine::Component {
public:
    engine::Ref<engine::GameObject> defaultEffect;
    engine::Ref<engine::GameObject> bonusEffect;

    void Init(bool isBonus);

    static void Describe(engine::Fields<ResultLevelEnv>& f) {
        f("defaultEffect", &ResultLevelEnv::defaultEffect)("bonusEffect", &ResultLevelEnv::bonusEffect);
    }
};

class Car : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> placementZone;
    engine::Ref<engine::Transform> boxesRoot;
    int maxColumnHeight = 0;
    float movementTime = 0;
    engine::AnimationCurve movementCurve;
    engine::Ref<engine::Transform> forceCalculationRoot;
    engine::Ref<engine::Transform> targetPoint;
    std::vector<engine::Vector3> spawnPoints;
    std::map<int, int> boxesCountOnPositions;
    // The scaled-down counts when the load did not fit, in the order of the level's counts.
    std::vector<std::pair<BoxType, int>> boxesCountByType;
    int currentSpawnPointNumber = 0;
    std::vector<engine::Ref<Box>> boxes;

    // `counts` in the order the level first delivered each type.
    void Initialize(const std::vector<std::pair<BoxType, int>>& counts, engine::Transform* targetPoint);
    void CalculateSpawnPoints(const Box& boxExample);
    void SetBoxPosition(Box* box);
    void Move();

    // The counts scaled to fit `capacity` (floor of the single-precision factor), or as given.
    static std::vector<std::pair<BoxType, int>> FitCounts(const std::vector<std::pair<BoxType, int>>& counts,
                                                          int capacity, bool& scaled);

    static void Describe(engine::Fields<Car>& f) {
        f("placementZone", &Car::placementZone)("boxesRoot", &Car::boxesRoot)("maxColumnHeight", &Car::maxColumnHeight)(
            "movementTime", &Car::movementTime)("movementCurve", &Car::movementCurve)("forceCalculationRoot",
                                                                                      &Car::forceCalculationRoot);
    }

private:
    void ReleaseBoxes();
};

class ResultProgressHandler : public engine::Component {
public:
    engine::Ref<engine::Image> frontImage;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::GameObject> imagesRoot;
    engine::Ref<engine::Transform> modelRoot;
    engine::Ref<engine::RectMask2D> mask;
    engine::Ref<engine::RectTransform> maskRect;
    float fillTime = 0.5f;
    engine::Ref<engine::Text> percentText;
    engine::Ref<engine::ParticleSystem> unlockVfx;

    void Hide();
    void Initialize(const CharactersData::CharacterProgressData& data, const engine::Vector2& startEndPercent,
                    std::function<void()> onComplete);

    void Awake() override;
    void Start() override;

    static void Describe(engine::Fields<ResultProgressHandler>& f) {
        f("frontImage", &ResultProgressHandler::frontImage)("backImage", &ResultProgressHandler::backImage)(
            "imagesRoot", &ResultProgressHandler::imagesRoot)("modelRoot", &ResultProgressHandler::modelRoot)(
            "mask", &ResultProgressHandler::mask)("maskRect", &ResultProgressHandler::maskRect)(
            "fillTime", &ResultProgressHandler::fillTime)("percentText", &ResultProgressHandler::percentText)(
            "unlockVfx", &ResultProgressHandler::unlockVfx);
    }

private:
    void SetShown(float percent);
    bool filled_ = false;
};

}  // namespace game
