// The game's buttons: CustomizedButton (an amount, a currency, an action and an ad placement) and
// RewardedButton (the action only after a rewarded video of its placement reports success).
//
// A Free button pays on the tap. Any other type shows the video when one is loaded; otherwise the
// button greys out, shows its spinner and blocks timeout interstitials, and polls the SDK every
// frame until a video loads (no time-out). Every finished video, paid or not, is reported with
// EventsService.MarkAdWatched and makes the button usable again. A video that closes after the
// button is gone still pays and reports; only the button's own state is skipped then. Disabling a
// rewarded button ends its wait (spinner off, block released) and, when it was waiting, makes it
// usable again. The optional no-thanks companion appears noThanksShowDelay seconds of real time
// after Initialize (Rw only), fading in over 0.5 s before it takes taps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace game {

class CustomizedButton : public engine::Component {
public:
    enum class ButtonType : int { None = 0, Rw = 1, Free = 2 };
    using Action = std::function<void(int, game::Currency)>;

    std::vector<engine::Ref<CustomTextCounter>> valueText;
    engine::Ref<engine::GameObject> activeRoot;
    engine::Ref<engine::GameObject> inactiveRoot;
    Action onClickAction;
    int value = 0;
    game::Currency currency = game::Currency::money;
    engine::Ref<engine::Button> button;
    std::string buttonPlacement;
    ButtonType buttonType = ButtonType::None;
    engine::Ref<engine::RectTransform> rect;

    engine::Button* Button() const { return button.Get(); }
    engine::RectTransform* Rect() const { return rect.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Initialize(int amount, game::Currency currency, Action onActionPerformed,
                            const std::string& buttonPlacement, ButtonType buttonType);
    virtual void OnButtonClick();

    void UpdateAmount(int amount);
    void UpdateButtonActiveState(bool isActive);

    static void Describe(engine::Fields<CustomizedButton>& f);

protected:
    void ShowValue();

private:
    void Button_OnClick() { OnButtonClick(); }
};
ENGINE_ENUM(CustomizedButton::ButtonType, None, Rw, Free)

class RewardedButton : public CustomizedButton {
public:
    engine::Event<> OnNoThanksButtonClick;
    engine::Ref<engine::GameObject> loadingSign;
    engine::Ref<engine::GameObject> defaultSignSign;
    std::vector<engine::Ref<engine::GameObject>> rwItems;
    std::vector<engine::Ref<engine::GameObject>> freeItems;
    bool shouldUseNoThanks = false;
    engine::Ref<engine::CanvasGroup> noThanksGroup;
    engine::Ref<engine::Button> noThanksButton;
    float noThanksShowDelay = 2;
    bool isWaiting = false;
    engine::Tween buttonShowDelayTween;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Initialize(int amount, game::Currency currency, Action onActionPerformed, const std::string& buttonPlacement,
                    ButtonType buttonType) override;
    void OnButtonClick() override;

    void UpdateLoadingState(bool isLoading);
    void Deinitialize();

    static void Describe(engine::Fields<RewardedButton>& f);

private:
    void ShowRewarded();
    void NoThanksButton_OnClick();
    void BlockTimeoutInter(bool block) const;
};

}  // namespace game
