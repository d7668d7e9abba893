#include "tutorial/tutorial_data.h"

#include "platform/scene/registry.h"
#include "tutorial/register.h"

namespace game {

void RegisterTutorialCoreComponents() { engine::DataAssetRegistry::Register<TutorialData>("TutorialData"); }

}  // namespace game
