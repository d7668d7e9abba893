/*
 * Makes the box target and bin components known to the engine's ComponentRegistry by name, and
 * hands LevelController a converter from BoxesTarget to the part of it that levels work with.
 */
#include "character/box_targets.h"
#include "character/boxes_target.h"
#include "character/register.h"
#include "character/utilizer.h"
#include "framework/level_controller.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterTargetComponents() {
    engine::ComponentRegistry::Register<BoxesTargetWithBoxesSorting>("BoxesTargetWithBoxesSorting");
    engine::ComponentRegistry::Register<BoxesTartegWithPointsForBoxes>("BoxesTartegWithPointsForBoxes");
    engine::ComponentRegistry::Register<ShelfBoxesTarget>("ShelfBoxesTarget");
    engine::ComponentRegistry::Register<CustomerBoxesTarget>("CustomerBoxesTarget");
    engine::ComponentRegistry::Register<BoxesTarget>("BoxesTarget");
    engine::ComponentRegistry::Register<Utilizer>("Utilizer");
    engine::ComponentRegistry::Register<Trashbin>("Trashbin");
    // The lambda is a plain derived-to-base conversion, which needs the full BoxesTarget
    // definition included above. A null target converts to null.
    LevelController::subsystems().targetPart = [](BoxesTarget* target) -> LevelBoxesTargetPart* { return target; };
}

}  // namespace game
