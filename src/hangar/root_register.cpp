#include "hangar/hangar.h"
#include "hangar/register.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterHangarRootComponents() { engine::ComponentRegistry::Register<Hangar>("Hangar"); }

}  // namespace game
