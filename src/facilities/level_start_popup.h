// LevelStartPopup: the world popup of a mission desk (kind Cabinet): the mission's reward and a play
// button that starts it. The first press turns the button non-interactable, so a mission starts once.
// The desk sends a LevelStartPopupData each time the popup is shown; the popup reads it in
// Initialize only. Main thread only.
#pragma once

#include <functional>

#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "hangar/switchable_popup_base.h"
#include "hangar/switchable_popup_data.h"
#include "platform/ui/button.h"

namespace game {

class LevelStartPopupData : public SwitchablePopupData {
public:
    int reward = 0;
    game::Currency currency = game::Currency::money;
    std::function<void()> onClickAction;
};

class LevelStartPopup : public SwitchablePopupBase {
public:
    engine::Ref<CustomTextCounter> rewardText;
    engine::Ref<engine::Button> playButton;
    std::function<void()> onClick;

    void Initialize(SwitchablePopupData* data) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<LevelStartPopup>& f) {
        f.Inherit<SwitchablePopupBase>();
        f("rewardText", &LevelStartPopup::rewardText)("playButton", &LevelStartPopup::playButton);
    }

private:
    void PlayButton_OnClick();
};

}  // namespace game
