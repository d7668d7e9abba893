// The generic popups: MessagePopup (a message, an OK button and an optional reward row) and RwPopup
// (a video offer that pays its reward in the money order and closes itself a second later).
//
// MessagePopup's OK makes itself not interactable at once (a second tap does nothing), runs the
// stored action and, with auto-close, closes the popup through UiManager.HideCurrentPopup.
// RwPopup reports the offer to the SDK when created; nothing in the game opens it.
#pragma once

#include <functional>
#include <string>

#include "framework/buttons.h"
#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {

class MessagePopup : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> okButton;
    engine::Ref<CustomTextCounter> additionalReward;
    engine::Ref<engine::GameObject> additionalRewardRoot;
    engine::Ref<engine::Transform> rwRoot;
    std::function<void()> onCloseAction;
    bool shouldAutoClose = false;

    void Initialize(const std::string& message, std::function<void()> onClick, int reward, bool autoClose);
    engine::Transform* RwRoot() const { return rwRoot.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<MessagePopup>& f) {
        f("text", &MessagePopup::text)("okButton", &MessagePopup::okButton)("additionalReward",
                                                                            &MessagePopup::additionalReward)(
            "additionalRewardRoot", &MessagePopup::additionalRewardRoot)("rwRoot", &MessagePopup::rwRoot);
    }

private:
    void OkButton_OnClick();
};

class RwPopup : public engine::Component {
public:
    static constexpr const char* PopupText = "WATCH VIDEO TO EARN {} MONEY";
    static constexpr const char* AmountFormat = "{0:0.#}";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<RewardedButton> rwButton;
    engine::Ref<ManualMoneyWidget> widget;
    engine::Ref<engine::Transform> moneyFlightPoint;
    engine::Ref<engine::Text> text;
    engine::Ref<CustomTextCounter> moneyAmount;

    void Initialize(int reward, game::Currency currency);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<RwPopup>& f) {
        f("closeButton", &RwPopup::closeButton)("rwButton", &RwPopup::rwButton)("widget", &RwPopup::widget)(
            "moneyFlightPoint", &RwPopup::moneyFlightPoint)("text", &RwPopup::text)("moneyAmount",
                                                                                    &RwPopup::moneyAmount);
    }

private:
    void CloseButton_OnClick();
    void OnRewardWatched(int reward, game::Currency currency);
};

}  // namespace game
