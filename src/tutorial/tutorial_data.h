// The hangar tutorial's data asset on the data hub (the finger and floor-arrow templates, the step
// phrases). The floor-arrow path is read by the character's arrow pointer; the other fields come with
// the tutorial work.
#pragma once

#include <string>

#include "platform/scene/resources.h"

namespace game {

class TutorialData : public engine::DataAsset {
public:
    // Resource path of the floor-arrow template (an object carrying LandArrowPointer).
    std::string tutorialArrowOnFloor;

    static void Describe(engine::Fields<TutorialData>& f) {
        f("tutorialArrowOnFloor", &TutorialData::tutorialArrowOnFloor);
    }
};

// Registers the data asset of this library.
void RegisterTutorialComponents();

}  // namespace game
