#include "tutorial/tutorial_data.h"

#include "platform/scene/registry.h"

namespace game {

void RegisterTutorialComponents() { engine::DataAssetRegistry::Register<TutorialData>("TutorialData"); }

}  // namespace game
