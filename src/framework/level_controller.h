// LevelController: the root component of every playable scene, levels-mode level and hangar alike.
//
// When created it announces itself (EventsService.MarkLevelLoaded); LevelService then initialises it
// at once with the scene's LevelSettings, still inside the creation step. Initialize spawns the
// player's character, places the level's cosmetic item, wires and initialises the scene parts below
// it (level_scene_parts.h), watches the box targets, builds the scenario, sets up the checkpoints,
// shows the in-level screen and last starts the hangar when the scene holds one. While enabled it
// also watches targets announced later. FinishLevel pays the level's reward, records the finished
// level for the result scene (GamePersistentData) and completes the level.
//
// The calls into later subsystems go through Subsystems, filled by those libraries when they
// register; a call without its entry is skipped (the character spawn is logged once per run).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data_hub.h"
#include "framework/level_scene_parts.h"
#include "framework/level_settings.h"
#include "framework/money.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class LevelController : public engine::Component {
public:
    // The finished level's record, read by the result scene.
    class LevelData : public GamePersistentData::Data {
    public:
        int money = 0;
        std::function<void()> completeAction;
        BoxType lastCarType = BoxType::None;
        // Boxes delivered per type, in the order the types were first delivered.
        std::vector<std::pair<BoxType, int>> boxesCountByType;
        bool IsBonusLevel = false;
        FoundItems newItems;
    };

    // The spawned character as the character library hands it back.
    struct SpawnedCharacter {
        game::PlayerCharacter* player = nullptr;
        engine::Component* playerComponent = nullptr;  // the same object, for liveness
        MovementControllerBase* movement = nullptr;
        engine::Component* movementComponent = nullptr;
    };

    struct Subsystems {
        // CharacterProgressService.CurrentSkin.
        std::function<game::CharacterType()> currentCharacterType;
        // CharactersData.GetCharacterPathByType.
        std::function<std::string(game::CharacterType)> characterPath;
        // On the instantiated character: PlayerCharacter.Init, Movement.Initialize(input manager, game
        // camera, player, zero), UpdateCollectSettings(level type, None) and, when asked, UpdateSetting.
        std::function<SpawnedCharacter(LevelController&, engine::GameObject* character)> initCharacter;
        // CharacterItemsData.GetItemPathByName (empty when the item has no template).
        std::function<std::string(const std::string&)> itemPath;
        // BoxTarget announced as a BoxesTarget: its scene-part view.
        std::function<LevelBoxesTargetPart*(BoxesTarget*)> targetPart;
        // BoxesData.GetColorForBoxType.
        std::function<engine::Color(BoxType)> colorForBoxType;
        // LevelScenarioController.FabricMethod and Deinitialize.
        std::function<std::shared_ptr<LevelScenarioController>(LevelController&)> fabricMethod;
        std::function<void(LevelScenarioController&)> deinitializeScenario;
        // UiManager.ShowScreen(Ingame, true), then IngameScreen.Initialize.
        std::function<void(int levelNumber, const std::vector<BoxesTarget*>& targets, LevelModeType mode,
                           bool canUseReset)>
            showIngameScreen;
        // HangarData.GetCurrentRwReward.
        std::function<std::pair<int, Currency>()> currentRwReward;
    };
    static Subsystems& subsystems();

    // Set in the scene.
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Transform> characterItemRoot;
    engine::Ref<engine::Component> setup;  // LevelScenarioSetup
    game::CharacterType characterType = game::CharacterType::None;
    engine::Ref<engine::Transform> characterRoot;
    bool shouldUseSpecialCharSettings = false;
    SpecialCharacterSettings charSettings;

    // Built by Initialize. A watched target is kept with its component, so a destroyed one drops out.
    struct WatchedTarget {
        engine::Ref<engine::Component> component;
        LevelBoxesTargetPart* part = nullptr;
    };
    std::vector<WatchedTarget> targets;
    std::vector<std::pair<BoxType, int>> collectedBoxesTypes;  // in first-delivery order
    LevelCheckPointsPart* checkPointsHandler = nullptr;
    engine::Ref<engine::Component> itemsController;  // ItemsControllerOnLevel
    std::shared_ptr<LevelScenarioController> scenarioController;
    BoxType lastBoxType = BoxType::None;

    engine::Camera* GameCamera() const { return gameCamera.Get(); }
    game::PlayerCharacter* PlayerCharacter() const { return playerRef_.Get() ? character_.player : nullptr; }
    MovementControllerBase* Movement() const { return movementRef_.Get() ? character_.movement : nullptr; }
    // The watched targets that still exist, in watching order.
    std::vector<LevelBoxesTargetPart*> Targets() const;
    engine::Transform* CharacterItemRoot() const { return characterItemRoot.Get(); }
    bool ShouldUseSpecialCharSettings() const { return shouldUseSpecialCharSettings; }
    const SpecialCharacterSettings& CharSettings() const { return charSettings; }
    const game::LevelSettings& LevelSettings() const { return settings_; }
    engine::Component* Setup() const { return setup.Get(); }
    bool IsBonus() const { return settings_.levelType == LevelType::Bonus; }
    engine::Transform* CharacterRoot() const { return characterRoot.Get(); }
    void SetCharacterRoot(engine::Transform* root) { characterRoot = root; }
    game::CharacterType CharacterType() const { return characterType; }
    void SetCharacterType(game::CharacterType type) { characterType = type; }
    bool IsInitialized() const { return initialized_; }

    void Initialize(const game::LevelSettings& settings);
    void FinishLevel();
    void DebugFunction_FinishCurrentLevel();
    void Target_OnTargetReached(BoxesTarget* target);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<LevelController>& f) {
        f("gameCamera", &LevelController::gameCamera)("characterItemRoot", &LevelController::characterItemRoot)(
            "setup", &LevelController::setup)("characterType", &LevelController::characterType)(
            "characterRoot", &LevelController::characterRoot)("shouldUseSpecialCharSettings",
                                                              &LevelController::shouldUseSpecialCharSettings)(
            "charSettings", &LevelController::charSettings);
    }

private:
    void SpawnCharacter();
    void PlaceLevelItem();
    void AddItemsController();
    void WireSceneParts();
    void InitializeSceneParts();
    void WatchTargets();
    void ShowIngameScreen();
    void StartHangar();
    void Events_OnNewTargetAppeared(BoxesTarget* target);
    void Watch(LevelBoxesTargetPart* target);
    void CountReached(LevelBoxesTargetPart* target);

    game::LevelSettings settings_;
    SpawnedCharacter character_;
    engine::Ref<engine::Component> playerRef_;
    engine::Ref<engine::Component> movementRef_;
    bool initialized_ = false;
    bool subscribed_ = false;
};

}  // namespace game
