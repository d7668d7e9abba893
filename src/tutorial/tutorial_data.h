// The hangar tutorial's data asset on the data hub (the finger and floor-arrow templates, the step
// phrases). Its fields are read by the hangar screen and the pointers and come with the tutorial work.
#pragma once

#include "platform/scene/resources.h"

namespace game {

class TutorialData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<TutorialData>&) {}
};

// Registers the data asset of this library.
void RegisterTutorialComponents();

}  // namespace game
