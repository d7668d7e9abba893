/*
 * Initialize stores the callback and sets the looks, and the two ways out, the close button and
 * the video button, meet in Finish, which runs the callback and then hides the popup. Initialize
 * has to run before a button is pressed, because until then collectAction is empty and closing
 * reports nothing.
 */
#include "hangar/reception_full_popup.h"

#include "framework/ui_manager.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

engine::Transform* ReceptionFullPopup::RwButtonRoot() const {
    RewardedButton* b = rwButton.Get();
    return b ? b->transform() : nullptr;
}

engine::Transform* ReceptionFullPopup::CloseButtonRoot() const {
    engine::Button* b = closeButton.Get();
    return b ? b->transform() : nullptr;
}

void ReceptionFullPopup::Initialize(bool isFree, bool canClose, bool canWatchRw, std::function<void(bool)> action) {
    collectAction = std::move(action);
    if (RewardedButton* b = rwButton.Get()) {
        engine::Ref<ReceptionFullPopup> self = this;
        std::function<void(bool)> collect = collectAction;
        // A video that reports after the popup has gone still collects.
        b->Initialize(
            0, Currency::money,
            [self, collect](int, Currency) {
                // While the popup lives the result goes through Finish; afterwards the captured
                // copy of the callback is called directly, as there is nothing left to hide.
                if (ReceptionFullPopup* popup = self.Get()) return popup->Finish(true);
                if (collect) collect(true);
            },
            Placement, isFree ? CustomizedButton::ButtonType::Free : CustomizedButton::ButtonType::Rw);
    }
    SetActive(rwButton.Get(), canWatchRw);
    SetActive(closeButton.Get(), canClose);
    SetActive(inactiveCloseButton.Get(), !canClose);
    for (const auto& root : rwTransforms)
        if (engine::GameObject* go = root.Get()) go->SetActive(canWatchRw);
    for (const auto& root : notRwTransforms)
        if (engine::GameObject* go = root.Get()) go->SetActive(!canWatchRw);
    if (canWatchRw && !isFree) engine::Vantro::trackRewardedOffer(Placement, "");
}

void ReceptionFullPopup::OnEnable() {
    if (engine::Button* b = closeButton.Get()) b->onClick.Subscribe(this, &ReceptionFullPopup::CloseButton_OnClick);
}

void ReceptionFullPopup::OnDisable() {
    if (engine::Button* b = closeButton.Get()) b->onClick.Unsubscribe(this, &ReceptionFullPopup::CloseButton_OnClick);
}

void ReceptionFullPopup::CloseButton_OnClick() { Finish(false); }

void ReceptionFullPopup::Finish(bool collect) {
    // The local copy keeps the callable alive if collectAction is replaced while it runs.
    std::function<void(bool)> action = collectAction;
    if (action) action(collect);
    UiManager* ui = UiManager::Instance();
    // The callback may already have hidden this popup or put up another, so it is hidden here just
    // when it is still the active one.
    if (ui && ui->ActivePopup() == gameObject()) ui->HideCurrentPopup();
}

}  // namespace game
