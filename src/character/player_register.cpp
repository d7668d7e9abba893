#include "character/animation_controller.h"
#include "character/camera_controller.h"
#include "character/camera_follower.h"
#include "character/car_movement_controller.h"
#include "character/character_movement_controller.h"
#include "character/character_physics_simulator.h"
#include "character/character_vfx.h"
#include "character/joystick_controller.h"
#include "character/player_character.h"
#include "character/register.h"
#include "framework/level_controller.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"

namespace game {
namespace {

// The level controller's set-up of a freshly instantiated character.
LevelController::SpawnedCharacter InitCharacter(LevelController& level, engine::GameObject* character) {
    PlayerCharacter* player = character ? character->GetComponent<PlayerCharacter>() : nullptr;
    if (!player) {
        engine::Log::Error("PlayerCharacter: the character template '" + (character ? character->name() : "") +
                           "' has no PlayerCharacter on its root");
        return {};
    }
    player->Init();
    MovementControllerBase* movement = player->Movement();
    if (movement) movement->Initialize(ServiceHub::InputManager(), level.GameCamera(), player, engine::Vec3::Zero);
    else engine::Log::Error("PlayerCharacter: the character '" + character->name() + "' has no movement controller");
    player->UpdateCollectSettings(level.LevelSettings().levelType, CharacterType::None);
    if (level.ShouldUseSpecialCharSettings()) player->UpdateSetting(level.CharSettings());
    return {player, player, movement, movement};
}

}  // namespace

void RegisterPlayerComponents() {
    engine::ComponentRegistry::Register<PlayerCharacter>("PlayerCharacter");
    engine::ComponentRegistry::Register<CharacterRoots>("CharacterRoots");
    engine::ComponentRegistry::Register<CharacterMovementController>("CharacterMovementController");
    engine::ComponentRegistry::Register<CarMovementController>("CarMovementController");
    engine::ComponentRegistry::Register<CharacterPhysicsSimulator>("CharacterPhysicsSimulator");
    engine::ComponentRegistry::Register<JoystickController>("JoystickController");
    engine::ComponentRegistry::Register<CameraController>("CameraController");
    engine::ComponentRegistry::Register<CameraFollower>("CameraFollower");
    engine::ComponentRegistry::Register<CharacterVfxController>("CharacterVfxController");
    engine::ComponentRegistry::Register<CharacterVfxSpawner>("CharacterVfxSpawner");
    engine::ComponentRegistry::Register<AnimationController>("AnimationController");
    engine::ComponentRegistry::Register<HangarCustomeAnimationController>("HangarCustomeAnimationController");

    LevelController::subsystems().initCharacter = InitCharacter;
}

}  // namespace game
