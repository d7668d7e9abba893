/*
 * Carries a click from the button under activeRoot to the action given to Initialize, at once or
 * after a rewarded video. The base class subscribes to the click and forwards it to the virtual
 * OnButtonClick, which RewardedButton overrides to pay, show a video or start waiting. While
 * isWaiting is set, Update polls for a video and then continues on the same path as a direct
 * click. Awake must run before OnEnable, since it finds the button that OnEnable subscribes to.
 * Deinitialize undoes the wait and the pending no-thanks delay.
 */
#include "framework/buttons.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- CustomizedButton

void CustomizedButton::Describe(engine::Fields<CustomizedButton>& f) {
    f("valueText", &CustomizedButton::valueText)("activeRoot", &CustomizedButton::activeRoot)(
        "inactiveRoot", &CustomizedButton::inactiveRoot);
}

void CustomizedButton::Awake() {
    SetShown(activeRoot, true);
    SetShown(inactiveRoot, false);
    // The button is searched for under activeRoot, so without that root there is no button and
    // clicks reach nothing.
    if (engine::GameObject* root = activeRoot.Get()) button = root->GetComponentInChildren<engine::Button>(true);
    rect = engine::RectTransform::Of(gameObject());
}

void CustomizedButton::OnEnable() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &CustomizedButton::Button_OnClick);
}

void CustomizedButton::OnDisable() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(this, &CustomizedButton::Button_OnClick);
}

void CustomizedButton::Initialize(int amount, game::Currency cur, Action onActionPerformed,
                                  const std::string& placement, ButtonType type) {
    // The new amount must be stored before ShowValue, which reads it from the field.
    value = amount;
    currency = cur;
    onClickAction = std::move(onActionPerformed);
    buttonPlacement = placement;
    buttonType = type;
    ShowValue();
}

void CustomizedButton::ShowValue() {
    for (const auto& text : valueText)
        if (CustomTextCounter* t = text.Get()) t->UpdateValue(value);
}

// Changes what the next click pays as well as what is shown. A video already running keeps the
// amount it started with.
void CustomizedButton::UpdateAmount(int amount) {
    value = amount;
    ShowValue();
}

// Shows one root and hides the other. The clickable button sits under activeRoot, so the inactive
// state also takes it out of reach.
void CustomizedButton::UpdateButtonActiveState(bool isActive) {
    SetShown(activeRoot, isActive);
    SetShown(inactiveRoot, !isActive);
}

void CustomizedButton::OnButtonClick() {
    if (onClickAction) onClickAction(value, currency);
}

// ---------------------------------------------------------------- RewardedButton

void RewardedButton::Describe(engine::Fields<RewardedButton>& f) {
    // Without this the base class's texts and roots would not be bound for a RewardedButton.
    f.Inherit<CustomizedButton>();
    f("loadingSign", &RewardedButton::loadingSign)("defaultSignSign", &RewardedButton::defaultSignSign)(
        "rwItems", &RewardedButton::rwItems)("freeItems", &RewardedButton::freeItems)(
        "shouldUseNoThanks", &RewardedButton::shouldUseNoThanks)("noThanksGroup", &RewardedButton::noThanksGroup)(
        "noThanksButton", &RewardedButton::noThanksButton)("noThanksShowDelay", &RewardedButton::noThanksShowDelay);
}

void RewardedButton::OnEnable() {
    CustomizedButton::OnEnable();
    if (engine::Button* b = noThanksButton.Get(); b && shouldUseNoThanks)
        b->onClick.Subscribe(this, &RewardedButton::NoThanksButton_OnClick);
}

void RewardedButton::OnDisable() {
    CustomizedButton::OnDisable();
    // Tests the same flag as OnEnable, so shouldUseNoThanks must not change while the component is
    // enabled, or the handler would stay subscribed.
    if (engine::Button* b = noThanksButton.Get(); b && shouldUseNoThanks)
        b->onClick.Unsubscribe(this, &RewardedButton::NoThanksButton_OnClick);
    Deinitialize();
}

void RewardedButton::Initialize(int amount, game::Currency cur, Action onActionPerformed, const std::string& placement,
                                ButtonType type) {
    CustomizedButton::Initialize(amount, cur, std::move(onActionPerformed), placement, type);
    if (engine::Button* noThanks = noThanksButton.Get()) {
        // Hidden and untappable for every type; only the delayed call below brings it back, so a
        // Free button never shows it.
        noThanks->SetInteractable(false);
        if (engine::CanvasGroup* group = noThanksGroup.Get()) group->SetAlpha(0);
    }
    if (shouldUseNoThanks && type == ButtonType::Rw) {
        // The delayed call holds a reference it can test instead of a bare this, because the
        // button may be destroyed before the delay ends.
        engine::Ref<RewardedButton> self = this;
        buttonShowDelayTween = engine::Tween::DelayedCall(noThanksShowDelay, [self] {
                                   RewardedButton* b = self.Get();
                                   if (!b) return;
                                   engine::CanvasGroup* group = b->noThanksGroup.Get();
                                   engine::Ref<engine::Button> noThanks = b->noThanksButton;
                                   auto enable = [noThanks] {
                                       if (engine::Button* n = noThanks.Get()) n->SetInteractable(true);
                                   };
                                   // With no group there is nothing to fade, so taps are accepted
                                   // as soon as the delay ends. With one, the default delay of 2 s
                                   // plus the 0.5 s fade means taps count from about 2.5 s.
                                   if (!group) return enable();
                                   engine::Tween fade =
                                       engine::DOFade(group, 1, 0.5f).SetUpdate(true).OnComplete(enable);
                                   if (engine::Button* n = noThanks.Get()) fade.SetLink(n->gameObject());
                               }).SetLink(gameObject());
    }
    UpdateLoadingState(false);
    // A type of None matches neither list, so both sets of items are hidden.
    for (const auto& item : rwItems) SetShown(item, type == ButtonType::Rw);
    for (const auto& item : freeItems) SetShown(item, type == ButtonType::Free);
}

// Keeps the flag and the two signs in step: exactly one sign is meant to show, and Update polls
// only while the flag is set.
void RewardedButton::UpdateLoadingState(bool isLoading) {
    isWaiting = isLoading;
    SetShown(loadingSign, isLoading);
    SetShown(defaultSignSign, !isLoading);
}

void RewardedButton::Deinitialize() {
    // A wait cut short leaves the button usable (the wait had greyed it out).
    if (isWaiting)
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
    // Must follow the check above, because this call clears isWaiting and the button would then
    // stay greyed out.
    UpdateLoadingState(false);
    BlockTimeoutInter(false);
    if (buttonShowDelayTween.IsActive()) {
        buttonShowDelayTween.Pause();
        buttonShowDelayTween.Kill();
    }
    // Drops the finished handle, so a second Deinitialize finds no active tween and can be called
    // at any time.
    buttonShowDelayTween = engine::Tween();
}

// The block is requested in the name of this button, so set and release must come from the same
// object.
void RewardedButton::BlockTimeoutInter(bool block) const {
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().BlockTimeoutInter(this, block);
}

// Takes the first case that fits: Free pays at once, a click during a wait is ignored, a loaded
// video is shown, and otherwise the wait begins and Update takes over.
void RewardedButton::OnButtonClick() {
    if (buttonType == ButtonType::Free) {
        if (onClickAction) onClickAction(value, currency);
        return;
    }
    if (isWaiting) return;
    if (engine::Vantro::isRewardedAvailable(buttonPlacement)) return ShowRewarded();
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    UpdateLoadingState(true);
    BlockTimeoutInter(true);
}

void RewardedButton::Update() {
    if (!isWaiting || !engine::Vantro::isRewardedAvailable(buttonPlacement)) return;
    // The wait ends before the video is shown; if isWaiting stayed set, the next frame would ask
    // for another video.
    UpdateLoadingState(false);
    BlockTimeoutInter(false);
    ShowRewarded();
}

void RewardedButton::ShowRewarded() {
    // Not pressable again until the video has reported back.
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    engine::Ref<RewardedButton> self = this;
    // The action, amount, currency and placement are copied into the callback, so a later change
    // cannot alter a running video. If it starts at 100 and UpdateAmount(200) follows, a watched
    // video still pays 100.
    engine::Vantro::showRewarded(buttonPlacement, [self, action = onClickAction, amount = value, cur = currency,
                                                   placement = buttonPlacement](bool watched) {
        if (watched && action) action(amount, cur);
        // Only this step needs the button itself; the payment above and the report below work from
        // the copies.
        if (RewardedButton* b = self.Get())
            if (engine::Button* clickable = b->button.Get()) clickable->SetInteractable(true);
        if (EventsService* events = ServiceHub::EventsService()) events->MarkAdWatched(placement);
    });
}

void RewardedButton::NoThanksButton_OnClick() {
    // Listeners run before the clean-up, so they still see the button's waiting state.
    OnNoThanksButtonClick.Raise();
    Deinitialize();
}

}  // namespace game
