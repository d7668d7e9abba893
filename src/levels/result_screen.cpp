/*
 * Carries one finished level's record from Initialize to the close action. Initialize fills the
 * widgets and stores the record and the callback, OnEnable and OnDisable wire the continue button,
 * and its click starts the delay that ends in Close. Close either hands the callback to an
 * interstitial or runs it directly. Initialize has to come before the click, because the handlers
 * read data.money and closeAction from the members.
 */
#include "levels/result_screen.h"

#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "platform/sdk/vantro.h"
#include "platform/tween/tween.h"

namespace game {

void ResultScreen::Describe(engine::Fields<ResultScreen>& f) {
    f("buttonGroup", &ResultScreen::buttonGroup)("continueButton", &ResultScreen::continueButton)(
        "moneyAmount", &ResultScreen::moneyAmount)("defaultEffect", &ResultScreen::defaultEffect)(
        "bunusEffect", &ResultScreen::bunusEffect)("progressHandler", &ResultScreen::progressHandler)(
        "moneyWidget", &ResultScreen::moneyWidget)("moneyRoot", &ResultScreen::moneyRoot)("icon", &ResultScreen::icon);
}

void ResultScreen::Initialize(const LevelController::LevelData& levelData, std::function<void()> closeCallback) {
    // The record is copied, so the click handler later adds back the same data.money that is
    // subtracted below, even if the caller's record changes in between.
    data = levelData;
    if (CustomTextCounter* counter = moneyAmount.Get()) counter->UpdateValue(data.money);
    closeAction = std::move(closeCallback);
    engine::GameObject* effect = data.IsBonusLevel ? bunusEffect.Get() : defaultEffect.Get();
    if (effect) effect->SetActive(true);
    // The reward is already in the stored balance: show the balance from before the level.
    if (ManualMoneyWidget* widget = moneyWidget.Get()) widget->UpdateAmount(-data.money, false);
    if (ResultProgressHandler* progress = progressHandler.Get()) progress->Hide();
    if (engine::GameObject* go = icon.Get()) go->SetActive(true);
    if (engine::CanvasGroup* group = buttonGroup.Get()) group->SetAlpha(1);
}

void ResultScreen::OnEnable() {
    if (engine::Button* button = continueButton.Get()) {
        button->onClick.Subscribe(this, &ResultScreen::ContinueButton_OnClick);
        wired_ = true;
    }
}

void ResultScreen::OnDisable() {
    if (engine::Button* button = continueButton.Get(); button && wired_)
        button->onClick.Unsubscribe(this, &ResultScreen::ContinueButton_OnClick);
    wired_ = false;
}

void ResultScreen::ContinueButton_OnClick() {
    engine::Button* button = continueButton.Get();
    if (button && !button->interactable()) return;
    // Switched off before the delay starts, so a second tap can't fly the reward again or schedule
    // another Close.
    if (button) button->SetInteractable(false);
    if (ManualMoneyWidget* widget = moneyWidget.Get()) {
        const engine::Vector3 from =
            moneyRoot ? transform()->InverseTransformPoint(moneyRoot->position()) : engine::Vector3(0, 0, 0);
        widget->UpdateAmountAnimated(from, data.money, nullptr);
    }
    engine::Tween::DelayedCall(CloseDelay, [this] { Close(); }).SetLink(this);
}

void ResultScreen::Close() {
    LevelService* levels = ServiceHub::LevelService();
    // Without a level service the count is 0, so a positive minLevelForAds leads straight to the
    // close action.
    const int passed = levels ? levels->ThroughLevelNumber() : 0;
    if (passed >= VantroGameConfig::Delivered().minLevelForAds &&
        engine::Vantro::isInterstitialAvailable(InterstitialPlacement)) {
        // The callback captures a copy of the action and not this, so it can still run if the
        // screen is gone when the ad ends.
        std::function<void()> action = closeAction;
        engine::Vantro::showInterstitial(InterstitialPlacement, [action] {
            if (action) action();
        });
        if (EventsService* events = ServiceHub::EventsService()) events->MarkAdWatched(InterstitialPlacement);
        return;
    }
    RunCloseAction();
}

void ResultScreen::RunCloseAction() {
    if (closeAction) closeAction();
}

}  // namespace game
