// ReceptionFullPopup: the popup of kind ReceptionFull, offering to collect the money of every full
// desk by a rewarded video (free in the second reception-limit tutorial).
//
// Initialize shows the video button, the close button or its inactive stand-in and the two groups
// of looks by what is allowed, and reports the offer to the SDK when a paid video is offered. The
// close button (heard while enabled) calls the collect callback with false and hides the popup; the
// video button's action (after a successful video, or at once when free) calls it with true and
// hides the popup.
#pragma once

#include <functional>
#include <vector>

#include "framework/buttons.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"

namespace game {

class ReceptionFullPopup : public engine::Component {
public:
    static constexpr const char* Placement = "ad_rewarded_collect_receptions";

    engine::Ref<RewardedButton> rwButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> inactiveCloseButton;
    std::vector<engine::Ref<engine::GameObject>> rwTransforms;
    std::vector<engine::Ref<engine::GameObject>> notRwTransforms;
    std::function<void(bool)> collectAction;

    // Targets of the tutorial's pointing finger.
    engine::Transform* RwButtonRoot() const;
    engine::Transform* CloseButtonRoot() const;

    void Initialize(bool isFree, bool canClose, bool canWatchRw, std::function<void(bool)> collectAction);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ReceptionFullPopup>& f) {
        f("rwButton", &ReceptionFullPopup::rwButton)("closeButton", &ReceptionFullPopup::closeButton)(
            "inactiveCloseButton", &ReceptionFullPopup::inactiveCloseButton)(
            "rwTransforms", &ReceptionFullPopup::rwTransforms)("notRwTransforms", &ReceptionFullPopup::notRwTransforms);
    }

private:
    void CloseButton_OnClick();
    void Finish(bool collect);
};

}  // namespace game
