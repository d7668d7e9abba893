// MenuScreen (ScreenType Menu): the levels mode's start menu. Each time it is enabled it shows the
// shop button (once the item-unlock screen has been seen and the remote shop flag is 1), slides the
// button's panel in, and shows the money counter once a regular level has been completed. Play
// loads the next regular level, after the introduction comics the first time ever; the shop
// replaces the menu and its close brings a fresh menu back behind a 0.15 s fade.
#pragma once

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"

namespace game {

class MenuScreen : public engine::Component {
public:
    static constexpr float ShopFadeDuration = 0.15f;

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::GameObject> moneyCounter;
    engine::Ref<engine::Button> shopButton;
    engine::AnimationCurve shopButtonShowCurve;
    float shopButtonShowDuration = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<MenuScreen>& f);

private:
    void PlayButton_OnClick();
    void ShopButton_OnClick();
    bool wired_ = false;
};

}  // namespace game
