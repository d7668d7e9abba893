/*
 * Gathers the registration functions of the engine and game libraries behind one call, so that a
 * caller needs none of their headers. The calls run one after another, and nothing is kept or
 * returned here.
 */
#include "app/registrations.h"

#include "character/character_services.h"
#include "character/register.h"
#include "facilities/register.h"
#include "framework/register.h"
#include "hangar/hangar_service.h"
#include "hangar/register.h"
#include "levels/register.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics_components.h"
#include "platform/render/register.h"
#include "platform/ui/ui.h"
#include "quests/achievements.h"
#include "tutorial/register.h"

namespace app {

// The six engine calls have all returned before the first game call starts, so game registration
// code may rely on them.
void RegisterAllComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    engine::RegisterAnimComponents();
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    game::RegisterFrameworkComponents();
    game::RegisterCharacterServices();
    game::RegisterCharacterComponents();
    game::RegisterHangarServices();
    game::RegisterHangarComponents();
    game::RegisterFacilitiesComponents();
    game::RegisterQuestsServices();
    game::RegisterTutorialComponents();
    game::RegisterLevelsComponents();
}

}  // namespace app
