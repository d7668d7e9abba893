// IngameScreen (ScreenType Ingame): the heads-up display of a levels-mode level. The level root
// shows it (ShowScreen(Ingame, true)) and initialises it at once with the level's number, box
// targets, mode and whether it has checkpoints. The hints, the joystick graphic and the shop button
// react to the first touch after the screen is enabled only; the reset button raises
// EventsService.AskForReset, the shop button replaces the screen by the shop (closing it reloads the
// level). The buttons and the touch are wired while the screen is enabled.
#pragma once

#include <vector>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace game {

class ModeUiController;
class TargetPointingController;

class IngameScreen : public engine::Component {
public:
    static constexpr float HintsShowDuration = 0.05f;
    static constexpr float HintsHideDuration = 0.15f;
    static constexpr float JoystickShowDuration = 0.2f;
    static constexpr float ShopButtonHideDuration = 0.5f;

    engine::Ref<engine::Text> levelText;
    std::vector<engine::Ref<engine::CanvasGroup>> tutorial;
    engine::Ref<engine::CanvasGroup> joystick;
    engine::Ref<engine::GameObject> boxesCounter;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<TargetPointingController> targetPointing;
    engine::Ref<engine::Button> shopButton;
    float shopButtonShowDuration = 0.5f;
    engine::AnimationCurve shopButtonShowCurve;
    engine::Ref<engine::CanvasGroup> shopButtonGroup;
    float buttonHideDelay = 1;
    engine::Ref<ModeUiController> modeController;
    engine::Ref<engine::GameObject> bonusAnnouncerRoot;

    void Initialize(int levelNumber, const std::vector<BoxesTarget*>& targets, LevelModeType mode, bool canUseReset);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<IngameScreen>& f);

private:
    void Events_OnTouchStarted(const engine::Vector2& position);
    void ResetButton_OnClick();
    void ShopButton_OnClick();
    void UnsubscribeTouch();
    bool touchSubscribed_ = false;
    bool buttonsWired_ = false;
};

// Slides a panel in from one own width to the right back to where it stands, over `duration` eased
// by `curve`; the tween is bound to the panel.
void SlideInFromRight(engine::RectTransform* panel, float duration, const engine::AnimationCurve& curve);

}  // namespace game
