// The hangar tutorial's data asset on the data hub (DataHub.tutorial): the start money of the first
// tutorial, the resource paths of the finger, 3D arrow, floor arrow and speech bubble templates, the
// lines of the two opening dialogues and the header phrase of each step. The floor-arrow path is read
// by the character's arrow pointer, the finger and the phrases also by the hangar screen.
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

    // The first record of `phrases` for `state`, or null when it has none.
    static const TutorialPhraseByState* FindPhrase(const std::vector<TutorialPhraseByState>& phrases,
                                                   HangarQuestState state) {
        for (const TutorialPhraseByState& p : phrases)
            if (p.state == state) return &p;
        return nullptr;
    }
};

class TutorialData : public engine::DataAsset {
public:
    // The money balance the first tutorial starts with.
    int startMoneyAmount = 0;
    // Resource path of the pointing-finger template (carries TutorialFinger).
    std::string tutorialFinger;
    // Resource path of the 3D arrow that marks a step's target.
    std::string tutorialArrow3D;
    // Resource path of the floor-arrow template (an object carrying LandArrowPointer).
    std::string tutorialArrowOnFloor;
    // Resource path of the speech bubble template (carries DialoguePopup).
    std::string ingameDialoguePopup;
    std::vector<std::string> firstDialogueSequence;
    std::vector<std::string> clientDialogueSequence;
    std::vector<TutorialTypes::TutorialPhraseByState> tutorialPhrases;

    // The first phrase record of a step, or null.
    const TutorialTypes::TutorialPhraseByState* FindPhrase(HangarQuestState state) const {
        return TutorialTypes::FindPhrase(tutorialPhrases, state);
    }

    static void Describe(engine::Fields<TutorialData>& f) {
        f("startMoneyAmount", &TutorialData::startMoneyAmount)("tutorialFinger", &TutorialData::tutorialFinger)(
            "tutorialArrow3D", &TutorialData::tutorialArrow3D)("tutorialArrowOnFloor",
                                                               &TutorialData::tutorialArrowOnFloor)(
            "ingameDialoguePopup", &TutorialData::ingameDialoguePopup)("firstDialogueSequence",
                                                                       &TutorialData::firstDialogueSequence)(
            "clientDialogueSequence", &TutorialData::clientDialogueSequence)("tutorialPhrases",
                                                                             &TutorialData::tutorialPhrases);
    }
};

}  // namespace game
