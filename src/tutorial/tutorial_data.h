// The hangar tutorial's data asset on the data hub (the finger and floor-arrow templates, the step
// phrases). The floor-arrow path is read by the character's arrow pointer, the finger and the phrases
// by the hangar screen; the other fields come with the tutorial work.
#pragma once

#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

struct TutorialTypes {
    // A step's header phrase; "{}" marks where a money-stashing step's price goes.
    struct TutorialPhraseByState {
        HangarQuestState state = HangarQuestState::None;
        std::string text;
        static void Describe(engine::Fields<TutorialPhraseByState>& f) {
            f("state", &TutorialPhraseByState::state)("text", &TutorialPhraseByState::text);
        }
    };
};

class TutorialData : public engine::DataAsset {
public:
    // Resource path of the floor-arrow template (an object carrying LandArrowPointer).
    std::string tutorialArrowOnFloor;
    // Resource path of the pointing-finger template.
    std::string tutorialFinger;
    std::vector<TutorialTypes::TutorialPhraseByState> tutorialPhrases;

    static void Describe(engine::Fields<TutorialData>& f) {
        f("tutorialArrowOnFloor", &TutorialData::tutorialArrowOnFloor)("tutorialFinger", &TutorialData::tutorialFinger)(
            "tutorialPhrases", &TutorialData::tutorialPhrases);
    }
};

}  // namespace game
