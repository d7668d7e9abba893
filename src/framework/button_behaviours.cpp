/*
 * Turns clicks and pointer events into sounds, haptics, scale tweens and settings changes.
 * Handlers are subscribed and later unsubscribed with the same object and method pair. A
 * ToggleButton click flips and redraws its own state, then raises OnClick; SettingsWidget receives
 * that value and passes it to the SoundService or Taptic, or writes the sound and music flags to
 * PlayerPrefs when there is no sound service. The back and home buttons only store an action and
 * show the question, and the yes button runs what was stored last. References may be empty, so
 * each is checked before use.
 */
#include "framework/button_behaviours.h"

#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace game {

// ---------------------------------------------------------------- ButtonSoundBehaviour

void ButtonSoundBehaviour::Awake() { button = gameObject()->GetComponent<engine::Button>(); }

// Clicks are heard only while the component is enabled. OnDisable removes the same pair, so
// enabling again does not stack a second handler that would play the sound twice per click.
void ButtonSoundBehaviour::OnEnable() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &ButtonSoundBehaviour::MakeSound);
}

void ButtonSoundBehaviour::OnDisable() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(this, &ButtonSoundBehaviour::MakeSound);
}

void ButtonSoundBehaviour::MakeSound() {
    if (useSound)
        if (SoundService* sound = ServiceHub::Sound()) sound->Play(clickSound);
    // Outside the sound check, so the pulse still fires when useSound is off or there is no sound
    // service.
    if (useTaptics) Taptic::Use(tapticType, 0);
}

// ---------------------------------------------------------------- ButtonScaleBehaviour

namespace Modules::UiKit {

void ButtonScaleBehaviour::ScaleTo(const engine::Vector2& scale, float duration, engine::Ease ease) {
    // A quick tap starts the up tween while the down tween may still run; without this both would
    // drive the scale at once.
    engine::Tween::Kill(transform());
    // The z scale repeats x, so the default press goes to (0.9, 0.9, 0.9).
    engine::DOScale(transform(), engine::Vector3(scale.x, scale.y, scale.x), duration)
        .SetEase(ease)
        .SetUpdate(true)
        .SetLink(gameObject());
}

void ButtonScaleBehaviour::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(pointerDownScale, pointerDownDuration, pointerDownEase);
}
void ButtonScaleBehaviour::OnPointerUp(engine::PointerEventData&) {
    ScaleTo(pointerUpScale, pointerUpDuration, pointerUpEase);
}
// A pointer that slides off while pressed restores the size here, without waiting for a release.
// The release may then repeat the same tween, which ends at the same scale.
void ButtonScaleBehaviour::OnPointerExit(engine::PointerEventData&) {
    ScaleTo(pointerUpScale, pointerUpDuration, pointerUpEase);
}
void ButtonScaleBehaviour::OnDestroy() { engine::Tween::Kill(transform()); }

}  // namespace Modules::UiKit

// ---------------------------------------------------------------- ToggleButton

void ToggleButton::Start() {
    button = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &ToggleButton::OnClickButton);
    bgImage = gameObject()->GetComponent<engine::Image>();
    // Both colours must be read before UpdateState below writes a dimmed alpha into the images, or
    // the dimmed colour would become the base for later states.
    if (const engine::Image* bg = bgImage.Get()) bgColor = bg->color();
    if (const engine::Image* icon = iconImage.Get()) iconColor = icon->color();
    started_ = true;
    UpdateState();
}

void ToggleButton::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(this, &ToggleButton::OnClickButton);
}

// Derives both colours from the ones saved in Start and changes only the alpha: 1 while on, 0.7 by
// default while off. A call before Start changes nothing, but Start calls it again, so an IsToggle
// value set earlier is still shown.
void ToggleButton::UpdateState() {
    if (!started_) return;  // the colours are taken at the first frame
    const float alpha = IsToggle ? 1.0f : disableAlphaValue;
    if (engine::Image* bg = bgImage.Get()) bg->SetColor(bgColor.WithAlpha(alpha));
    if (engine::Image* icon = iconImage.Get()) icon->SetColor(iconColor.WithAlpha(alpha));
}

void ToggleButton::OnClickButton() {
    // The flip and the redraw come before the event, so a listener that reads IsToggle sees the
    // same value it is passed.
    IsToggle = !IsToggle;
    UpdateState();
    OnClick.Raise(IsToggle);
}

// ---------------------------------------------------------------- SettingsWidget

namespace {

// A missing key reads as 1, so a setting that was never stored counts as on. Only 1 means on; a
// stored 0 or 2 is off.
bool StoredFlag(const char* key) { return engine::PlayerPrefs::GetInt(key, 1) == 1; }

}  // namespace

// Fills the toggles from the current settings by writing IsToggle directly. That raises no
// OnClick, so nothing is written back to the settings, and it draws nothing either: the toggle's
// own Start shows the value.
void SettingsWidget::Awake() {
    if (engine::Button* b = settingsBtn.Get()) b->onClick.Subscribe(this, &SettingsWidget::OnClickSettings);
    SoundService* sound = ServiceHub::Sound();
    if (ToggleButton* t = soundBtn.Get()) {
        t->OnClick.Subscribe(this, &SettingsWidget::OnClickSound);
        t->IsToggle = sound ? sound->IsSoundEnabled() : StoredFlag("IsSoundEnabled");
    }
    if (ToggleButton* t = musicBtn.Get()) {
        t->OnClick.Subscribe(this, &SettingsWidget::OnClickMusic);
        t->IsToggle = sound ? sound->IsMusicEnabled() : StoredFlag("IsMusicEnabled");
    }
    if (ToggleButton* t = tapticBtn.Get()) {
        t->OnClick.Subscribe(this, &SettingsWidget::OnClickTactic);
        t->IsToggle = Taptic::IsEnable();
    }
    if (engine::Button* b = backBtn.Get()) b->onClick.Subscribe(this, &SettingsWidget::OnClickBack);
    if (engine::Button* b = homeBtn.Get()) b->onClick.Subscribe(this, &SettingsWidget::OnClickHome);
    if (engine::Button* b = yesBtn.Get()) b->onClick.Subscribe(this, &SettingsWidget::OnClickYes);
    if (engine::Button* b = noBtn.Get()) b->onClick.Subscribe(this, &SettingsWidget::OnClickNo);
    if (engine::Transform* h = holder.Get()) anim = h->gameObject()->GetComponent<engine::Animator>();
    SetQuestionShown(false);
}

void SettingsWidget::OnDestroy() {
    if (engine::Button* b = settingsBtn.Get()) b->onClick.Unsubscribe(this, &SettingsWidget::OnClickSettings);
    if (ToggleButton* t = soundBtn.Get()) t->OnClick.Unsubscribe(this, &SettingsWidget::OnClickSound);
    if (ToggleButton* t = musicBtn.Get()) t->OnClick.Unsubscribe(this, &SettingsWidget::OnClickMusic);
    if (ToggleButton* t = tapticBtn.Get()) t->OnClick.Unsubscribe(this, &SettingsWidget::OnClickTactic);
    if (engine::Button* b = backBtn.Get()) b->onClick.Unsubscribe(this, &SettingsWidget::OnClickBack);
    if (engine::Button* b = homeBtn.Get()) b->onClick.Unsubscribe(this, &SettingsWidget::OnClickHome);
    if (engine::Button* b = yesBtn.Get()) b->onClick.Unsubscribe(this, &SettingsWidget::OnClickYes);
    if (engine::Button* b = noBtn.Get()) b->onClick.Unsubscribe(this, &SettingsWidget::OnClickNo);
}

// Closes the panel only; a question that is already open stays open, since HideSettings does not
// touch it.
void SettingsWidget::OnPointerDown(engine::PointerEventData&) { HideSettings(); }

void SettingsWidget::SetQuestionShown(bool shown) {
    if (engine::Canvas* question = areYouShure.Get()) question->SetEnabled(shown);
}

void SettingsWidget::SetAnimatorShow(bool show) {
    if (engine::Animator* a = anim.Get()) a->SetBool("Show", show);
}

void SettingsWidget::ShowSettings() {
    IsShowed = true;
    SetAnimatorShow(true);
    // While the panel is open the background catches pointer presses; HideSettings turns this off
    // again so that it does not block what lies behind it.
    if (engine::Image* bg = background.Get()) bg->SetRaycastTarget(true);
}

void SettingsWidget::HideSettings() {
    IsShowed = false;
    SetAnimatorShow(false);
    if (engine::Image* bg = background.Get()) bg->SetRaycastTarget(false);
}

void SettingsWidget::OnClickSettings() {
    // Decided by the flag, which changes at once, so a second click during the opening animation
    // already closes the panel.
    if (IsShowed) HideSettings();
    else ShowSettings();
}

// The fallback writes the key that Awake reads through StoredFlag, so the choice survives even
// without a sound service.
void SettingsWidget::OnClickSound(bool value) {
    if (SoundService* sound = ServiceHub::Sound()) sound->ChangeSoundAvailability(value);
    else engine::PlayerPrefs::SetInt("IsSoundEnabled", value ? 1 : 0);
}

void SettingsWidget::OnClickMusic(bool value) {
    if (SoundService* sound = ServiceHub::Sound()) sound->ChangeMusicAvailability(value);
    else engine::PlayerPrefs::SetInt("IsMusicEnabled", value ? 1 : 0);
}

void SettingsWidget::OnClickTactic(bool value) { Taptic::SetIsEnable(value); }

void SettingsWidget::OnClickBack() {
    SetQuestionShown(true);
    // Replaces any action stored before, so the latest of back and home is what yes runs. The
    // service is looked up when the action runs, not when the button is clicked.
    currentAction = [] {
        if (LevelService* level = ServiceHub::LevelService()) level->ReloadLevel();
    };
}

void SettingsWidget::OnClickHome() {
    SetQuestionShown(true);
    currentAction = [] {
        const ServiceHub::Factories& f = ServiceHub::factories();
        // The loader is called only when it is set and a hangar exists; otherwise a yes just
        // closes the panel.
        if (f.loadLastVisitedHangar && ServiceHub::Hangar()) f.loadLastVisitedHangar(ServiceHub::Hangar());
    };
}

void SettingsWidget::OnClickYes() {
    HideSettings();
    SetQuestionShown(false);
    // Runs a local copy, because the action may reload the level and destroy this widget or
    // replace currentAction while it is still executing. With nothing stored the copy is empty and
    // no call is made.
    if (std::function<void()> action = currentAction) action();
}

void SettingsWidget::OnClickNo() {
    HideSettings();
    SetQuestionShown(false);
}

}  // namespace game
