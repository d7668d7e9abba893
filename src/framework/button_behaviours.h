// Small button components and the settings panel.
//
// ButtonSoundBehaviour plays the click sound and a haptic pulse on every click of its button.
// Modules::UiKit::ButtonScaleBehaviour scales its object on pointer down, and back on pointer up or
// exit, in unscaled time. ToggleButton is an on/off button whose images dim to disableAlphaValue
// while off; it raises OnClick with the new state. SettingsWidget opens a panel with the sound,
// music and haptics toggles (the settings "IsSoundEnabled", "IsMusicEnabled", "TapticEnable") and
// the restart and home buttons, which act only after the yes of the confirmation question.
#pragma once

#include <functional>

#include "framework/haptics.h"
#include "framework/sound_service.h"
#include "platform/anim/animator.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace game {

// Needs a Button on the same object; without one Awake leaves the reference empty and the
// component stays silent.
class ButtonSoundBehaviour : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    bool useSound = true;
    SoundType clickSound = SoundType::Click;
    bool useTaptics = true;
    Taptic::TapticType tapticType = Taptic::TapticType::Selection;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void MakeSound();

    // Binds the authored settings by name. The button is left out because Awake finds it.
    static void Describe(engine::Fields<ButtonSoundBehaviour>& f) {
        f("useSound", &ButtonSoundBehaviour::useSound)("clickSound", &ButtonSoundBehaviour::clickSound)(
            "useTaptics", &ButtonSoundBehaviour::useTaptics)("tapticType", &ButtonSoundBehaviour::tapticType);
    }
};

namespace Modules::UiKit {

// With the defaults a press shrinks the object to 0.9 in 0.1 s, and a release springs it back to 1
// in 0.3 s with an elastic overshoot.
class ButtonScaleBehaviour : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerExitHandler {
public:
    engine::Ease pointerDownEase = engine::Ease::OutSine;
    float pointerDownDuration = 0.1f;
    engine::Vector2 pointerDownScale{0.9f, 0.9f};
    engine::Ease pointerUpEase = engine::Ease::OutElastic;
    float pointerUpDuration = 0.3f;
    // The release goes to this fixed scale, not to the one the object had before the press, so an
    // object that rests at another size needs its own value here.
    engine::Vector2 pointerUpScale{1, 1};

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ButtonScaleBehaviour>& f) {
        f("pointerDownEase", &ButtonScaleBehaviour::pointerDownEase)("pointerDownDuration",
                                                                     &ButtonScaleBehaviour::pointerDownDuration)(
            "pointerDownScale", &ButtonScaleBehaviour::pointerDownScale)("pointerUpEase",
                                                                         &ButtonScaleBehaviour::pointerUpEase)(
            "pointerUpDuration", &ButtonScaleBehaviour::pointerUpDuration)("pointerUpScale",
                                                                           &ButtonScaleBehaviour::pointerUpScale);
    }

private:
    // Replaces the tween running on this transform, so the newest pointer event decides the final
    // scale.
    void ScaleTo(const engine::Vector2& scale, float duration, engine::Ease ease);
};

}  // namespace Modules::UiKit

// Other code may set IsToggle before Start and have it drawn there. After Start, a direct change
// must be followed by UpdateState to become visible.
class ToggleButton : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    float disableAlphaValue = 0.7f;
    // A plain field: writing it neither redraws the images nor raises OnClick. Only a click does
    // both.
    bool IsToggle = true;
    // Raised from OnClickButton alone, after the state has changed, so setting the toggle from
    // code cannot loop back into its listeners.
    engine::Event<bool> OnClick;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> bgImage;
    // Base colours that Start copies from the images. White is just the starting value and stays
    // when the image is missing, in which case it is not drawn.
    engine::Color bgColor = engine::Color::White();
    engine::Color iconColor = engine::Color::White();

    void Start() override;
    void OnDestroy() override;
    void UpdateState();
    void OnClickButton();

    static void Describe(engine::Fields<ToggleButton>& f) {
        f("iconImage", &ToggleButton::iconImage)("disableAlphaValue", &ToggleButton::disableAlphaValue)(
            "IsToggle", &ToggleButton::IsToggle);
    }

private:
    // False until Start has copied the base colours. Without this gate an early UpdateState could
    // paint the default white over an image's authored colour.
    bool started_ = false;
};

// Keeps two separate states: whether the panel is open (IsShowed) and whether the question canvas
// is enabled. Yes and no close both; a press on the widget closes only the panel.
class SettingsWidget : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::Transform> holder;
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<ToggleButton> soundBtn;
    engine::Ref<ToggleButton> musicBtn;
    engine::Ref<ToggleButton> tapticBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Image> background;
    // Holds the confirmation question. Only the canvas is enabled and disabled; its game object
    // stays as it is.
    engine::Ref<engine::Canvas> areYouShure;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    // Taken from the holder's object in Awake. Without a holder or an animator the panel still
    // tracks IsShowed, but nothing animates.
    engine::Ref<engine::Animator> anim;
    // OnClickSettings chooses between opening and closing by this flag, so open and close through
    // ShowSettings and HideSettings, which keep it in step with the animator and the background.
    bool IsShowed = false;
    // Empty until the first back or home click. A no leaves it in place, and the next back or home
    // click overwrites it before yes can be pressed for the new question.
    std::function<void()> currentAction;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& data) override;

    void ShowSettings();
    void HideSettings();
    void OnClickSettings();
    void OnClickSound(bool value);
    void OnClickMusic(bool value);
    void OnClickTactic(bool value);
    void OnClickBack();
    void OnClickHome();
    void OnClickYes();
    void OnClickNo();

    // Binds the authored references only; anim, IsShowed and currentAction are run-time state.
    static void Describe(engine::Fields<SettingsWidget>& f) {
        f("holder", &SettingsWidget::holder)("settingsBtn", &SettingsWidget::settingsBtn)(
            "soundBtn", &SettingsWidget::soundBtn)("musicBtn", &SettingsWidget::musicBtn)(
            "tapticBtn", &SettingsWidget::tapticBtn)("backBtn", &SettingsWidget::backBtn)(
            "homeBtn", &SettingsWidget::homeBtn)("background", &SettingsWidget::background)(
            "areYouShure", &SettingsWidget::areYouShure)("yesBtn", &SettingsWidget::yesBtn)("noBtn",
                                                                                            &SettingsWidget::noBtn);
    }

private:
    void SetQuestionShown(bool shown);
    void SetAnimatorShow(bool show);
};

}  // namespace game
