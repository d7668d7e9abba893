/*
 * Splits one cash machine record between an embedded mission popup and a rewarded-video button,
 * and passes a watched video back to the record's callback.
 */
#include "facilities/atm_popup.h"

#include "platform/core/log.h"

namespace game {

void ATMPopup::Initialize(SwitchablePopupData* record) {
    SwitchablePopupBase::Initialize(record);
    const auto* atm = dynamic_cast<ATMPopupData*>(record);
    // A null record fails the cast as well; the base has already been initialized by then.
    if (!atm) {
        engine::Log::Error("ATMPopup: the popup record is not an ATMPopupData");
        return;
    }
    // Working from a copy lets the button callback use the data after the caller's record is gone.
    data = *atm;

    if (LevelStartPopup* level = levelPopup.Get()) {
        if (data.isMissionAvailable) {
            LevelStartPopupData levelData;
            levelData.reward = data.reward;
            levelData.onClickAction = data.onClickAction;
            level->Initialize(&levelData);
        } else {
            level->gameObject()->SetActive(false);
        }
    }
    if (CustomTextCounter* text = rwText.Get()) text->UpdateValue(data.rwReward);
    if (RewardedButton* rw = rwButton.Get()) {
        const engine::Ref<ATMPopup> self(this);
        rw->Initialize(
            data.rwReward, data.currency,
            [self](int amount, game::Currency currency) {
                if (ATMPopup* popup = self.Get()) popup->RwButton_OnWatched(amount, currency);
            },
            RwPlacement, CustomizedButton::ButtonType::Rw);
    }
}

void ATMPopup::RwButton_OnWatched(int amount, game::Currency currency) {
    // Calling an empty std::function would throw, so a record without a callback ends here.
    if (!data.rwClickAction) return;
    const engine::Transform* root = flightRoot.Get() ? flightRoot.Get() : transform();
    // The final true marks the position as an interface point.
    data.rwClickAction(amount, currency, root->position(), true);
}

}  // namespace game
