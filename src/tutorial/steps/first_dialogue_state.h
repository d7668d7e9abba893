// The First tutorial's two dialogue steps. Both block world input and play authored lines in a
// speech bubble over the player (each line 3 s, then the bubble's scale-out); past the last line
// input is allowed again, the bubble is destroyed and the step finishes.
//
// FirstDialogueState also empties the hangar for the tutorial: every sensor of the other zones and
// of the tutorial zone's items is hidden, the first unloading bay's truck countdown is paused and
// the zone's trash bins are hidden (the First tutorial's last step gives them back). It announces
// itself at once; the bubble comes 0.5 s later (unscaled).
// ClientApproachState turns the player toward the first client's run point, sends the tutorial
// customer there (it waits as a free customer for the reception bought next) and starts its bubble
// 0.8 s later (unscaled, bound to the controller's object). It announces nothing.
//
// Exiting either step before its dialogue ends cancels the pending bubble, destroys a bubble still
// shown and allows world input again. A missing bubble template is logged and the dialogue is
// skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/game_object.h"
#include "tutorial/base_hangar_state.h"

namespace game {

class DialoguePopup;

class DialogueStepState : public BaseHangarState {
public:
    static constexpr float LineTime = 3.0f;

    void OnStateExit() override;

    bool IsInputBlocked() const { return inputBlocked_; }
    engine::GameObject* Bubble() const { return bubble_.Get(); }

protected:
    void BlockInput();
    void AllowInput();
    // Makes the bubble under the player's popup root and runs the lines from the first.
    void StartDialogue(const std::vector<std::string>* lines);
    void CreateDialoguePhrase(size_t index, DialoguePopup* popup);
    void EndDialogue();

private:
    const std::vector<std::string>* lines_ = nullptr;
    engine::Ref<engine::GameObject> bubble_;
    bool inputBlocked_ = false;
};

class FirstDialogueState : public DialogueStepState {
public:
    static constexpr float BubbleDelay = 0.5f;

    void OnStateEnter(StateData* data) override;
};

class ClientApproachState : public DialogueStepState {
public:
    static constexpr float BubbleDelay = 0.8f;
    static constexpr float TurnDelay = 0.3f;
    static constexpr float TurnTime = 0.5f;

    void OnStateEnter(StateData* data) override;
};

}  // namespace game
