/*
 * Gives a test one call that registers the types of whichever libraries its build links. Each HAS_
 * macro guards both an include and the matching call in the function below, so a library that is
 * not linked leaves neither a missing header nor an unresolved symbol. Adding a library means
 * adding both guarded parts under the same macro.
 */
#include "content/register_all.h"

#ifdef HAS_PLATFORM_PHYSICS
#include "platform/physics/physics_components.h"
#endif
#ifdef HAS_PLATFORM_NAV
#include "platform/nav/nav_mesh.h"
#endif
#ifdef HAS_PLATFORM_ANIM
#include "platform/anim/animator.h"
#endif
#ifdef HAS_PLATFORM_UI
#include "platform/ui/ui.h"
#endif
#ifdef HAS_PLATFORM_RENDER
#include "platform/render/register.h"
#endif
#ifdef HAS_PLATFORM_AUDIO
#include "platform/audio/audio.h"
#endif
#ifdef HAS_FRAMEWORK
#include "framework/register.h"
#endif
#ifdef HAS_CHARACTER
#include "character/character_services.h"
#endif
#ifdef HAS_GAME_HANGAR
#include "hangar/hangar_service.h"
#endif
#ifdef HAS_QUESTS
#include "quests/achievements.h"
#endif
#ifdef HAS_TUTORIAL
#include "tutorial/tutorial_data.h"
#endif

namespace content {

// The calls run from the platform libraries to the framework and then the game's own. With no
// macro defined the body is empty and the call does nothing.
void RegisterAll() {
#ifdef HAS_PLATFORM_PHYSICS
    engine::RegisterPhysicsComponents();
#endif
#ifdef HAS_PLATFORM_NAV
    engine::RegisterNavComponents();
#endif
#ifdef HAS_PLATFORM_ANIM
    engine::RegisterAnimComponents();
#endif
#ifdef HAS_PLATFORM_UI
    engine::RegisterUiComponents();
#endif
#ifdef HAS_PLATFORM_RENDER
    engine::RegisterRenderComponents();
#endif
#ifdef HAS_PLATFORM_AUDIO
    engine::RegisterAudioComponents();
#endif
#ifdef HAS_FRAMEWORK
    game::RegisterFrameworkComponents();
#endif
#ifdef HAS_CHARACTER
    game::RegisterCharacterServices();
#endif
#ifdef HAS_GAME_HANGAR
    game::RegisterHangarServices();
#endif
#ifdef HAS_QUESTS
    game::RegisterQuestsServices();
#endif
#ifdef HAS_TUTORIAL
    game::RegisterTutorialComponents();
#endif
}

}  // namespace content
