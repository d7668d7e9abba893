/*
 * Copies a mission's reward and start action into the popup and runs that action when the play
 * button is pressed.
 */
#include "facilities/level_start_popup.h"

namespace game {

void LevelStartPopup::Initialize(SwitchablePopupData* data) {
    SwitchablePopupBase::Initialize(data);
    const auto* record = dynamic_cast<LevelStartPopupData*>(data);
    if (!record) return;
    if (CustomTextCounter* text = rewardText.Get()) text->UpdateValue(record->reward);
    onClick = record->onClickAction;
}

void LevelStartPopup::OnEnable() {
    if (engine::Button* play = playButton.Get()) play->onClick.Subscribe(this, &LevelStartPopup::PlayButton_OnClick);
}

void LevelStartPopup::OnDisable() {
    if (engine::Button* play = playButton.Get()) play->onClick.Unsubscribe(this, &LevelStartPopup::PlayButton_OnClick);
}

void LevelStartPopup::PlayButton_OnClick() {
    engine::Button* play = playButton.Get();
    if (play && !play->interactable()) return;
    // Switched off before the callback, so a press raised during or after onClick stops at the
    // check above.
    if (play) play->SetInteractable(false);
    if (onClick) onClick();
}

}  // namespace game
