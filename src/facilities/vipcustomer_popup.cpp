/*
 * Runs an emergency popup's offer from showing to closing. Initialize stores the caller's action
 * and arms the buttons; the rewarded video and the close button then both end in CloseSelf, which
 * reports true for the video and false for the button.
 */
#include "facilities/vipcustomer_popup.h"

#include "framework/ui_manager.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

engine::Transform* EmergencyPopupBase::RwButtonRoot() const {
    return rwButton.Get() ? rwButton.Get()->transform() : nullptr;
}

engine::Transform* EmergencyPopupBase::CloseButtonRoot() const {
    return closeButton.Get() ? closeButton.Get()->transform() : nullptr;
}

void EmergencyPopupBase::Initialize(std::function<void(bool)> action) {
    collectAction = std::move(action);
    closed_ = false;
    if (RewardedButton* rw = rwButton.Get()) {
        // The video may finish after the popup is destroyed, so the callback holds a reference it
        // can test instead of a bare this.
        const engine::Ref<EmergencyPopupBase> self(this);
        rw->Initialize(
            0, Currency::money,
            [self](int reward, game::Currency currency) {
                if (EmergencyPopupBase* popup = self.Get()) popup->CollectAllMoney(reward, currency);
            },
            Placement(), CustomizedButton::ButtonType::Rw);
    }
    SetShown(rwButton.Get(), true);
    SetShown(closeButton.Get(), true);
    SetShown(inactiveCloseButton.Get(), false);
    for (const engine::Ref<engine::GameObject>& item : rwTransforms)
        if (engine::GameObject* go = item.Get()) go->SetActive(true);
    for (const engine::Ref<engine::GameObject>& item : notRwTransforms)
        if (engine::GameObject* go = item.Get()) go->SetActive(false);
    // Counted once per Initialize, not each time the object is enabled.
    engine::Vantro::trackRewardedOffer(Placement(), "");
}

// The reward is ignored, 0 being passed above; what is collected is up to the action.
void EmergencyPopupBase::CollectAllMoney(int, game::Currency) { CloseSelf(true); }

void EmergencyPopupBase::Close() { CloseSelf(false); }

void EmergencyPopupBase::CloseSelf(bool autoCollect) {
    // One close per showing: a late video callback after the close button does nothing.
    if (closed_) return;
    // Set before the action runs, so a close triggered from inside it returns at once.
    closed_ = true;
    if (collectAction) collectAction(autoCollect);
    // Names no popup, so it hides whichever is current after the action.
    if (UiManager* ui = UiManager::Instance()) ui->HideCurrentPopup();
}

void EmergencyPopupBase::OnEnable() {
    if (engine::Button* close = closeButton.Get()) close->onClick.Subscribe(this, &EmergencyPopupBase::Close);
}

void EmergencyPopupBase::OnDisable() {
    if (engine::Button* close = closeButton.Get()) close->onClick.Unsubscribe(this, &EmergencyPopupBase::Close);
}

}  // namespace game
