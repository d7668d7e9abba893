// ResultScreen (ScreenType Result): closes a finished level. Shows the reward, lowers the money
// counter to the balance from before the level, and on continue flies the reward back into it,
// waits 1 s (unscaled, bound to the screen), offers the level-start interstitial and runs the close
// action (normally the record's completeAction, which loads the last visited hangar).
//
// Shown with UiManager.ShowScreen(Result, true) and initialised by the caller at once; the continue
// button is wired while the screen is enabled.
#pragma once

#include <functional>

#include "framework/custom_text_counter.h"
#include "framework/level_controller.h"
#include "framework/money_widgets.h"
#include "levels/result_scene_handler.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace game {

class ResultScreen : public engine::Component {
public:
    static constexpr const char* InterstitialPlacement = "ad_interstitial_levelStart";
    static constexpr float CloseDelay = 1.0f;

    engine::Ref<engine::CanvasGroup> buttonGroup;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<CustomTextCounter> moneyAmount;
    engine::Ref<engine::GameObject> defaultEffect;
    engine::Ref<engine::GameObject> bunusEffect;
    engine::Ref<ResultProgressHandler> progressHandler;
    engine::Ref<ManualMoneyWidget> moneyWidget;
    engine::Ref<engine::Transform> moneyRoot;
    engine::Ref<engine::GameObject> icon;
    LevelController::LevelData data;
    std::function<void()> closeAction;

    void Initialize(const LevelController::LevelData& data, std::function<void()> closeCallback);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ResultScreen>& f);

private:
    void ContinueButton_OnClick();
    void Close();
    void RunCloseAction();
    bool wired_ = false;
};

}  // namespace game
