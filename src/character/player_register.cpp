/*
 * Registers the player-side components and installs the hook that sets up a new character. The
 * level controller reaches that hook through its subsystems table. The hook hands PlayerCharacter
 * a set-up function, which runs at once for an active character and at Start otherwise, and then
 * returns the player with its movement controller.
 */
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
    // A template without the component on its root is logged and yields an empty result.
    if (!player) {
        engine::Log::Error("PlayerCharacter: the character template '" + (character ? character->name() : "") +
                           "' has no PlayerCharacter on its root");
        return {};
    }
    // The set-up may run after this function has returned, so it holds weak references and gives
    // up if the character or the level has gone by then.
    const engine::Ref<PlayerCharacter> ref = player;
    const engine::Ref<LevelController> levelRef = &level;
    player->SetUpWhenCreated([ref, levelRef] {
        PlayerCharacter* p = ref.Get();
        LevelController* l = levelRef.Get();
        if (!p || !l) return;
        // Init must come first: Movement and the settings calls below work on the parts it links.
        p->Init();
        if (MovementControllerBase* movement = p->Movement())
            movement->Initialize(ServiceHub::InputManager(), l->GameCamera(), p, engine::Vec3::Zero);
        else
            engine::Log::Error("PlayerCharacter: the character '" + p->gameObject()->name() +
                               "' has no movement controller");
        // None makes the lookup use the character's own type. The special settings follow, and
        // only when the level asks for them.
        p->UpdateCollectSettings(l->LevelSettings().levelType, CharacterType::None);
        if (l->ShouldUseSpecialCharSettings()) p->UpdateSetting(l->CharSettings());
    });
    // Read after SetUpWhenCreated, which has linked the parts on either path; before that call the
    // reference could still be empty. It is null when the model has no active movement controller.
    MovementControllerBase* movement = player->Movement();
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

    // Replaces whatever hook was set before, so this must run before the level controller sets up
    // its first character.
    LevelController::subsystems().initCharacter = InitCharacter;
}

}  // namespace game
